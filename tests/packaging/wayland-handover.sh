#!/usr/bin/env bash
# The hand-over between two starts on Wayland: under a headless sway, with a
# session bus of the test's own, a first start with a word shows its window,
# and a second start with a word and one without a word end with exit code 0
# while the compositor still shows exactly one window of the program. (The X11
# whole-program test reads what the views show; this one checks the platform.)
#
# Usage: wayland-handover.sh <lumarko executable> <application id>
set -euo pipefail

name=wayland-handover
source "$(dirname "$0")/../lib/session-bus.sh"
own_session_bus "$0" "$@"
source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<lumarko executable> <application id>" 2 2 "$@"
program=$(realpath "$1")
app_id=$2

need dbus-send
source "$(dirname "$0")/../lib/sway-session.sh"
start_sway
step "session bus at $DBUS_SESSION_BUS_ADDRESS"

# The program's windows in sway's tree, whichever process shows them.
toplevels() {
    sway_ipc -t get_tree | jq --arg app_id "$app_id" --arg caption "$caption" \
        '[recurse(.nodes[]?, .floating_nodes[]?) | select(.app_id == $app_id and .name == $caption)] | length'
}
first_start_ready() {
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start: $(cat "$work/program.log")"
    [[ $(toplevels) -eq 1 ]] && name_has_owner
}

run_on_wayland domo >"$work/program.log" 2>&1 &
app_pid=$!
within 120 first_start_ready || fail "the first start shows $(toplevels) windows and owns the bus name: $(name_has_owner && echo yes || echo no)
program output: $(cat "$work/program.log")"
step "first start shown, owning the bus name"

for words in sxipo ""; do
    # shellcheck disable=SC2086 # no word at all for the empty one
    run_on_wayland $words >"$work/second.log" 2>&1 &
    second_pid=$!
    second_ended() {
        ! kill -0 "$second_pid" 2>/dev/null
    }
    within 120 second_ended || fail "a second start (words: '$words') did not end: $(cat "$work/second.log")"
    code=0
    wait "$second_pid" || code=$?
    [[ $code -eq 0 ]] || fail "a second start (words: '$words') ended with $code: $(cat "$work/second.log")"
    [[ $(toplevels) -eq 1 ]] || fail "a second start (words: '$words') opened a window of its own"
    kill -0 "$app_pid" 2>/dev/null || fail "the running program ended: $(cat "$work/program.log")"
done
step "passed: second starts handed over and ended with 0, one window throughout"
