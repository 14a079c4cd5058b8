# Sourced by the hand-over tests: a session bus of the test's own, and what
# the bus knows about the program's name, org.lumarko.Lumarko.
#
# Source it first and call own_session_bus "$0" "$@" before whole-program.sh:
# the script then runs again inside dbus-run-session, on a bus that ends with
# it, before it has made anything that would need cleaning up.

readonly bus_name=org.lumarko.Lumarko

own_session_bus() {
    [[ -n ${LUMARKO_OWN_SESSION_BUS:-} ]] && return
    command -v dbus-run-session >/dev/null || {
        echo "${name:-$(basename "$1" .sh)}: FAIL: dbus-run-session is not installed" >&2
        exit 1
    }
    LUMARKO_OWN_SESSION_BUS=1 exec dbus-run-session -- bash "$@"
}

bus_daemon() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "org.freedesktop.DBus.$1" \
        "string:$bus_name" 2>/dev/null
}
name_has_owner() {
    bus_daemon NameHasOwner | grep -q 'boolean true'
}
name_has_no_owner() {
    ! name_has_owner
}
# The process id of the name's owner; empty without one.
name_owner_pid() {
    bus_daemon GetConnectionUnixProcessID | sed -n 's/^ *uint32 //p'
}

# Calls a method of the running window (Search, Activate ...) with dbus-send
# arguments and waits for the reply. The window replies once it has carried
# the call out, so everything that reached it before has been carried out too.
call_window() {
    local method=$1
    shift
    timeout "$wait_seconds" dbus-send --session --print-reply --reply-timeout=$((wait_seconds * 1000)) \
        --dest="$bus_name" /org/lumarko/Lumarko "$bus_name.$method" "$@" >/dev/null
}
