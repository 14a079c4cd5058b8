#!/usr/bin/env bash
# The program on Wayland: Qt's wayland platform plugin under weston, with a
# runtime folder and socket of the test's own. The compositor's scene graph
# must show the program's top-level surface with its caption and application
# id; the program must stay up, and end with exit code 0 when the user closes
# its window.
#
# Weston 10 offers no way to ask a client to close (no shell sends
# xdg_toplevel.close) and its headless backend has no input devices, so the
# close is a click on the window's close button: weston runs on its X11
# backend inside an Xvfb, which turns the click into Wayland pointer input.
#
# Usage: wayland.sh <lumarko executable> <application id>
set -euo pipefail

name=wayland
source "$(dirname "$0")/desktop.sh"

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <lumarko executable> <application id>" >&2
    exit 2
fi
program=$(realpath "$1")
app_id=$2

need Xvfb xdotool weston weston-debug
[[ -n $(find /usr/lib /usr/local/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' 2>/dev/null) ]] ||
    fail "Qt's wayland platform plugin is not installed (package qt6-wayland)"

start_xvfb
step "X server on $DISPLAY"

# Wayland sockets live in XDG_RUNTIME_DIR, which must belong to the user alone.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=lumarko-test
# No panel: the program's maximized window then starts at the output's top edge.
printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
# --debug opens the scene graph to weston-debug.
weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman \
    --width=1024 --height=640 --socket="$socket" --idle-time=0 --debug \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
cleanup_pids=("$weston_pid" "${cleanup_pids[@]}")
for i in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended at start: $(cat "$work/weston.log")"
    sleep 0.1
done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || fail "weston opened no socket: $(cat "$work/weston.log")"
step "weston on socket $socket"

scene_graph() {
    WAYLAND_DISPLAY=$socket timeout 5 weston-debug scene-graph 2>/dev/null || true
}

# The program sees only the compositor: no X display to fall back to.
(unset DISPLAY && cd "$work" && WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland exec "$program") \
    >"$work/program.log" 2>&1 &
app_pid=$!

# weston labels an xdg toplevel "top-level window '<title>' of <app id>".
toplevel="top-level window '$caption' of $app_id"
view=
for i in $(seq 100); do
    view=$(scene_graph | grep -F -A1 "$toplevel" || true)
    [[ -n $view ]] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start: $(cat "$work/program.log")"
    sleep 0.2
done
[[ -n $view ]] || fail "no surface \"$toplevel\" in weston's scene graph:
$(scene_graph | grep -F 'top-level' || echo 'no top-level window at all')
program output: $(cat "$work/program.log")"
step "surface shown with caption and app id $app_id"

sleep 2
kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself: $(cat "$work/program.log")"
step "still running after 2 s"

# The view's rectangle, "position: (x0, y0) -> (x1, y1)", locates the close
# button that Qt draws at the right end of the title bar.
read -r x1 y0 < <(sed -n 's/.*position: ([0-9-]*, \([0-9-]*\)) -> (\([0-9-]*\), [0-9-]*).*/\2 \1/p' <<<"$view")
[[ -n ${x1:-} && -n ${y0:-} ]] || fail "cannot read the window's position from: $view"
close_x=$((x1 - 20))
close_y=$((y0 + 15))
# On a busy machine the compositor may not have the pointer over the button
# yet when the first click arrives; the user would simply click again.
for attempt in 1 2 3; do
    xdotool mousemove "$((close_x - 1))" "$close_y" sleep 0.2 mousemove "$close_x" "$close_y" sleep 0.3 click 1
    for i in $(seq 30); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null || break
done
expect_exit_zero "a click on the close button at ($close_x, $close_y)"
step "passed"
