#!/usr/bin/env bash
# The program on Wayland: Qt's wayland platform plugin under a sway of the
# test's own, headless, with no X server anywhere. The compositor's tree must
# show the program's one top-level surface, focused, with its caption and
# application id; the program must stay up, and end with exit code 0 when the
# compositor asks it to close (xdg_toplevel.close), as the user's close
# shortcut does.
#
# Every step waits on the compositor's own state through its IPC socket; no
# pixel is clicked, so nothing depends on where the pointer is.
#
# Usage: wayland.sh <lumarko executable> <application id>
set -euo pipefail

name=wayland
source "$(dirname "$0")/../lib/whole-program.sh"

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <lumarko executable> <application id>" >&2
    exit 2
fi
program=$(realpath "$1")
app_id=$2

need sway swaymsg jq setpriv
[[ -n $(find /usr/lib /usr/local/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' 2>/dev/null) ]] ||
    fail "Qt's wayland platform plugin is not installed (package qt6-wayland)"

# Polls until the command succeeds or the seconds run out; on a busy machine
# a sanitized program may take long to start, but it is never timed.
within() {
    local seconds=$1 deadline
    shift
    deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# sway refuses to start as root, so root runs it as nobody. Its runtime folder
# (sockets) must belong to the user that runs it, and to no one else.
compositor=()
runtime=$work/sway
mkdir -m 700 "$runtime"
if [[ $EUID -eq 0 ]]; then
    compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown nobody:nogroup "$runtime"
    chmod 711 "$work"
fi
# No bar, no X server, no key bindings: only the tree and the IPC socket.
printf 'xwayland disable\n' >"$work/sway.conf"
chmod 644 "$work/sway.conf"
(cd "$runtime" && XDG_RUNTIME_DIR=$runtime HOME=$runtime WLR_BACKENDS=headless WLR_RENDERER=pixman \
    exec "${compositor[@]}" sway --config "$work/sway.conf") >"$work/sway.log" 2>&1 &
sway_pid=$!
cleanup_pids=("$sway_pid" "${cleanup_pids[@]}")

sway_ipc() {
    SWAYSOCK=$ipc_socket timeout 10 swaymsg "$@"
}
sway_ready() {
    kill -0 "$sway_pid" 2>/dev/null || fail "sway ended at start: $(cat "$work/sway.log")"
    ipc_socket=$(compgen -G "$runtime/sway-ipc.*.sock") &&
        sway_ipc -t get_outputs 2>/dev/null | jq -e 'any(.[]; .active)' >/dev/null
}
within 60 sway_ready || fail "sway answered no IPC request with an active output: $(cat "$work/sway.log")"
wayland_socket=$(compgen -G "$runtime/wayland-[0-9]" || true)
[[ -S $wayland_socket ]] || fail "sway opened no Wayland socket: $(ls -l "$runtime")"
step "sway on $(basename "$wayland_socket"), headless output active"

# The program sees only the compositor: no X display to fall back to, and a
# runtime folder of its own (sway's belongs to another user when root runs it).
program_runtime=$work/program-runtime
mkdir -m 700 "$program_runtime"
(unset DISPLAY && cd "$work" &&
    XDG_RUNTIME_DIR=$program_runtime WAYLAND_DISPLAY=$wayland_socket QT_QPA_PLATFORM=wayland exec "$program") \
    >"$work/program.log" 2>&1 &
app_pid=$!

# The program's views in sway's tree, one JSON object a line.
program_views() {
    sway_ipc -t get_tree | jq -c --argjson pid "$app_pid" \
        '[recurse(.nodes[]?, .floating_nodes[]?) | select(.pid == $pid)] | .[]
         | {shell, app_id, name, visible, focused}'
}
# A second view would be an error dialog; an X11 surface would mean the
# program did not speak Wayland itself. sway focuses a view when it maps it.
expected=$(jq -nc --arg app_id "$app_id" --arg caption "$caption" \
    '{shell: "xdg_shell", app_id: $app_id, name: $caption, visible: true, focused: true}')
shown() {
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself: $(cat "$work/program.log")"
    views=$(program_views)
    [[ $views == "$expected" ]]
}
views=
within 120 shown || fail "the program's surfaces are ${views:-none}, expected $expected
program output: $(cat "$work/program.log")"
step "xdg toplevel shown and focused, with caption and app id $app_id"

# Nothing in the program is timed to end it, so a fixed wait proves nothing
# more than this: the same view is still there and the program still runs
# after the compositor has answered another full request.
shown || fail "the program's view changed to ${views:-none} after it was shown"
step "still running with its one view"

# xdg_toplevel.close, as the user's close shortcut sends it.
sway_ipc "[pid=$app_pid app_id=\"$app_id\"] kill" >/dev/null || fail "sway found no window of the program to close"
ended() {
    ! kill -0 "$app_pid" 2>/dev/null
}
within 120 ended || fail "the program did not end within 120 s of the compositor's close request"
code=0
wait "$app_pid" || code=$?
app_pid=
[[ $code -eq 0 ]] || fail "the program ended with exit code $code after the compositor's close request; its output:
$(cat "$work/program.log")"
step "the compositor's close request: the program ended with exit code 0"
step "passed"
