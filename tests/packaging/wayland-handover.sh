#!/usr/bin/env bash
# The hand-over between two starts on Wayland: under weston, with a session
# bus of the test's own, a first start with a word shows its window, and a
# second start with a word and one without a word end with exit code 0 while
# the compositor still shows exactly one window of the program. (The X11
# whole-program test reads what the views show; this one checks the platform.)
#
# Usage: wayland-handover.sh <lumarko executable> <application id>
set -euo pipefail

name=wayland-handover
if [[ -z ${LUMARKO_HANDOVER_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || { echo "$name: FAIL: dbus-run-session is not installed" >&2; exit 1; }
    LUMARKO_HANDOVER_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/desktop.sh"

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <lumarko executable> <application id>" >&2
    exit 2
fi
program=$(realpath "$1")
app_id=$2

need Xvfb weston weston-debug dbus-send
[[ -n $(find /usr/lib /usr/local/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' 2>/dev/null) ]] ||
    fail "Qt's wayland platform plugin is not installed (package qt6-wayland)"

start_xvfb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=lumarko-handover
weston --backend=x11-backend.so --use-pixman --width=1024 --height=640 --socket="$socket" \
    --idle-time=0 --debug >"$work/weston.log" 2>&1 &
cleanup_pids=("$!" "${cleanup_pids[@]}")
for i in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
    sleep 0.1
done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || fail "weston opened no socket: $(cat "$work/weston.log")"
step "weston on socket $socket, session bus at $DBUS_SESSION_BUS_ADDRESS"

toplevels() {
    WAYLAND_DISPLAY=$socket timeout 5 weston-debug scene-graph 2>/dev/null |
        grep -cF "top-level window '$caption' of $app_id" || true
}
name_has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.lumarko.Lumarko 2>/dev/null | grep -q 'boolean true'
}
run_on_wayland() {
    (unset DISPLAY && cd "$work" && WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland exec "$program" "$@")
}

run_on_wayland domo >"$work/program.log" 2>&1 &
app_pid=$!
for i in $(seq 150); do
    [[ $(toplevels) -ge 1 ]] && name_has_owner && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start: $(cat "$work/program.log")"
    sleep 0.2
done
[[ $(toplevels) -eq 1 ]] || fail "the first start shows no window"
name_has_owner || fail "the running program does not own org.lumarko.Lumarko"
step "first start shown, owning the bus name"

for words in sxipo ""; do
    code=0
    # shellcheck disable=SC2086 # no word at all for the empty one
    timeout 30 env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$program" $words \
        >"$work/second.log" 2>&1 || code=$?
    [[ $code -eq 0 ]] || fail "a second start (words: '$words') ended with $code: $(cat "$work/second.log")"
    [[ $(toplevels) -eq 1 ]] || fail "a second start (words: '$words') opened a window of its own"
    kill -0 "$app_pid" 2>/dev/null || fail "the running program ended: $(cat "$work/program.log")"
done
step "passed: second starts handed over and ended with 0, one window throughout"
