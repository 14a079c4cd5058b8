#!/usr/bin/env bash
# The hand-over between starts, in an X server and on a session bus of the
# script's own. One window runs; later starts hand it their words and end
# with exit code 0: words after "--" that look like options (Qt's among
# them), text with line breaks (its first line), a start from the launcher
# (its startup notification ended, its launch time used to raise the
# window). A stopped window costs a start the 2 s limit: the start names the
# window's process, ends with 1, opens no window, and the window, woken up,
# does not carry out that start's words. A window whose error dialog is open
# takes words too and shows them once the dialog is answered.
#
# Usage: handover.sh <lumarko executable> <closewindow helper> <x11events helper>
set -euo pipefail

source "$(dirname "$0")/../lib/session-bus.sh"
own_session_bus "$0" "$@"
source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<lumarko executable> <closewindow helper> <x11events helper>" 3 3 "$@"
program=$(realpath "$1")
closewindow=$(realpath "$2")
x11events=$(realpath "$3")
need Xvfb xdotool xclip dbus-send

# Lists of the test's own, with an affix in each: the German one, and the
# Esperanto one unless the folder is to lack it.
write_lists() {
    local folder=$1 lists=$2
    printf 'Haus ;domo\nBaum ;arbo\nApfel ;pomo\nSchiff ;ŝipo\n-heit ;-eco\n' >"$folder/deutsch.txt"
    if [[ $lists == both ]]; then
        printf 'domo ;Haus\narbo ;Baum\npomo ;Apfel\nŝipo ;Schiff\n-ujo ;Behälter\n' >"$folder/esperanto.txt"
    fi
}
folder=$(make_folder program)
write_lists "$folder" both
unset XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID

start_xvfb
step "X server on $DISPLAY, session bus at $DBUS_SESSION_BUS_ADDRESS"

# What clients announce on the root window: startup messages, activations.
"$x11events" >"$work/x11events.log" 2>&1 &
cleanup_pids+=("$!")
x11events_ready() {
    grep -qx ready "$work/x11events.log"
}
poll x11events_ready || fail "the X11 event listener did not start: $(cat "$work/x11events.log")"
announced() {
    grep -qxF "$1" "$work/x11events.log"
}

windows_shown() {
    xdotool search --all --onlyvisible --name "$1" 2>/dev/null | wc -l
}
# Runs a later start to its end; its exit code in $code, its output in
# $work/second.out and $work/second.err.
later_start() {
    code=0
    (cd "$work" && exec timeout "$wait_seconds" "$@") >"$work/second.out" 2>"$work/second.err" || code=$?
}
# A later start that hands over: exit code 0, no window of its own, no output.
hand_over() {
    later_start "$folder/lumarko" "$@"
    [[ $code -eq 0 ]] || fail "a later start ($*) ended with $code: $(cat "$work/second.err")"
    [[ ! -s $work/second.out ]] || fail "a later start ($*) printed: $(cat "$work/second.out")"
    [[ $(windows_shown 'Deutsch-Esperanto') -eq 1 ]] || fail "a later start ($*) opened a window"
}

# Qt would take "-platform offscreen" for its own option and open no window
# on this X server; after "--" it is the search text.
start_program "$folder/lumarko" -- -platform offscreen
window=$(find_window 'Deutsch-Esperanto' "the main window of a start with -- -platform offscreen")
focus "$window"
expect_search_text '-platform offscreen'
poll name_has_owner || fail "the running program does not own $bus_name"
[[ $(name_owner_pid) == "$app_pid" ]] || fail "$bus_name belongs to process $(name_owner_pid), not to the window"
step "first start: words after -- reached the search box, not Qt"

hand_over -- -ujo
# The window searches in the same turn of its event loop as it answers the
# call, before any later event reaches it: no delay to wait for.
expect_search_text -ujo
expect_views "an affix after --, handed over" '-ujo = Behälter' 'Apfel = pomo'

hand_over -- -p
expect_search_text -p
step "-p after -- handed over as a word"

hand_over $'Baum\nHaus'
expect_search_text Baum
expect_views "two lines handed over: the first" 'domo = Haus' 'Baum = arbo'

DESKTOP_STARTUP_ID=lumarko-test-1_TIME4242 hand_over sxipo
expect_search_text sxipo
expect_views "a start from the launcher" 'ŝipo = Schiff' 'Schiff = ŝipo'
poll announced 'startup remove: ID=lumarko-test-1_TIME4242' ||
    fail "the start that handed over left its startup notification open: $(cat "$work/x11events.log")"
poll announced "activate $window 4242" ||
    fail "the window was not activated as of the launch time: $(cat "$work/x11events.log")"
step "startup notification ended, window activated as of the launch time"

hand_over
expect_views "a later start without a word" 'ŝipo = Schiff' 'Schiff = ŝipo'

# A window that cannot answer: the start waits 2 s, names it, opens nothing.
kill -STOP "$app_pid"
DESKTOP_STARTUP_ID=lumarko-test-2_TIME5151 later_start "$folder/lumarko" pomo
kill -CONT "$app_pid"
[[ $code -eq 1 ]] || fail "a start facing a stopped window ended with $code: $(cat "$work/second.err")"
grep -q "process $app_pid" "$work/second.err" ||
    fail "the start did not name the stopped window's process $app_pid: $(cat "$work/second.err")"
[[ $(windows_shown 'Deutsch-Esperanto') -eq 1 ]] || fail "a start facing a stopped window opened a window"
poll announced 'startup remove: ID=lumarko-test-2_TIME5151' ||
    fail "the start that gave up left its startup notification open: $(cat "$work/x11events.log")"
step "a stopped window: the start said '$(cat "$work/second.err")'"
# Woken up, the window carries out what reached it, in order: once it has
# answered this call, the given-up word would have been carried out.
call_window Activate string: || fail "the window did not answer after it was woken up"
expect_views "the woken window, after the start gave up" 'ŝipo = Schiff' 'Schiff = ŝipo'
expect_search_text sxipo

close_window "$window"
expect_exit_zero "closing the window"
poll name_has_no_owner || fail "the bus name outlived the program"

# An error dialog before the window: a later start hands over all the same.
folder=$(make_folder missing-list)
write_lists "$folder" german-only
start_program "$folder/lumarko" domo
dialog=$(find_window "$dialog_title" "the error dialog for the missing esperanto.txt")
poll name_has_owner || fail "a start with its error dialog open does not own $bus_name"
later_start "$folder/lumarko" arbo
[[ $code -eq 0 ]] || fail "a later start during the error dialog ended with $code: $(cat "$work/second.err")"
[[ $(windows_shown "$dialog_title") -eq 1 ]] || fail "a later start during the error dialog opened another dialog"
[[ $(windows_shown 'Deutsch-Esperanto') -eq 0 ]] || fail "a window opened while the error dialog was open"
focus "$dialog"
xdotool key Return
poll window_gone "$dialog_title" || fail "Return did not close the error dialog"
window=$(find_window 'Deutsch-Esperanto' "the main window after the error dialog")
focus "$window"
expect_search_text arbo
expect_views "the word handed over during the error dialog" '' 'Baum = arbo'
close_window "$window"
expect_exit_zero "closing the window after the error dialog"
step "passed"
