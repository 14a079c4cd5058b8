#!/usr/bin/env bash
# The built program in a real X server, driven as a user drives it: its own
# Xvfb, a program folder with small fixture dictionaries, keys typed with
# xdotool and both views read through F1 / F2 and the clipboard.
#
# Usage: e2e.sh <lumarko executable> <closewindow helper>
set -euo pipefail

name=e2e
source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<lumarko executable> <closewindow helper>" 2 2 "$@"
program=$(realpath "$1")
closewindow=$(realpath "$2")

need Xvfb xdotool xclip
[[ -x $program ]] || fail "no program at $program"
source "$(dirname "$0")/../lib/window-journey.sh"

expect_no_error_dialog() {
    window_gone "$dialog_title" || fail "$1: an error dialog is open"
}

# Closes the window as a user does and expects the program to end with code 0.
close_and_expect_exit_zero() {
    close_window "$1"
    expect_exit_zero "closing the window"
}

start_xvfb
step "X server on $DISPLAY"

journey_with_both_lists
expect_no_error_dialog "run with both dictionaries"
close_and_expect_exit_zero "$window"

start_without_german_list
answer_error_dialog
expect_no_error_dialog "after OK"

# The German list acts as an empty list: an empty lower view, no placeholder
# text, and no error on later keys or searches.
xdotool type --delay 50 kato
expect_search_text kato
# Every shorter prefix finds katalogo: kato shows once the last search has run.
expect_views "search for kato without deutsch.txt" 'kato = Katze' ''
xdotool key Next
expect_views "Page Down without deutsch.txt" 'pomo = Apfel' ''
expect_no_error_dialog "keys without deutsch.txt"
close_and_expect_exit_zero "$window"

# A list that opens but cannot be read: /proc/self/mem opens and reports a
# regular file in any process, and reading it from its start fails with EIO.
step "run with a deutsch.txt that opens but cannot be read"
folder=$(make_folder unreadable esperanto.txt)
ln -s /proc/self/mem "$folder/deutsch.txt"
# The console lookup meets the read error the window reports.
code=0
(cd "$work" && "$folder/lumarko" --print kato) >"$work/print.out" 2>"$work/print.err" || code=$?
[[ $code -eq 1 && $(cat "$work/print.err") == *"$folder/deutsch.txt"*"Input/output error"* ]] ||
    fail "--print with the unreadable deutsch.txt ended with $code: '$(cat "$work/print.err")'"
start_program_from "$folder"
dialog=$(find_window "$dialog_title" "the error dialog for the unreadable deutsch.txt")
focus "$dialog"
answer_error_dialog
expect_no_error_dialog "after OK to the error dialog for the unreadable deutsch.txt"
close_and_expect_exit_zero "$window"

step "passed"
