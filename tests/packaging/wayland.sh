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

expect_arguments "<lumarko executable> <application id>" 2 2 "$@"
program=$(realpath "$1")
app_id=$2

source "$(dirname "$0")/../lib/sway-session.sh"
start_sway
run_on_wayland >"$work/program.log" 2>&1 &
app_pid=$!

program_views() {
    views_of "$app_pid"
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
