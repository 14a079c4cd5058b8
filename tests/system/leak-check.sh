#!/usr/bin/env bash
# Leak check of a whole run under valgrind memcheck: start, a search, paging,
# copies and the close, in an Xvfb of its own. Prints memcheck's summaries and
# fails on any definite or indirect loss and any invalid access, except the
# few reports inside system libraries listed in valgrind.supp. Takes a while:
# not a CTest test.
#
# Usage: leak-check.sh <lumarko executable> <closewindow helper>
set -euo pipefail

# Under memcheck the program starts and answers many times slower.
wait_seconds=${wait_seconds:-300}
search_wait=${search_wait:-5}
source "$(dirname "$0")/../lib/whole-program.sh"

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <lumarko executable> <closewindow helper>" >&2
    exit 2
fi
program=$(realpath "$1")
closewindow=$(realpath "$2")
need valgrind Xvfb xdotool xclip

start_xvfb
step "X server on $DISPLAY"

# valgrind runs the program in its own process: the window carries its id.
start_program valgrind --tool=memcheck --leak-check=full \
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect --num-callers=40 \
    --suppressions="$(dirname "$(realpath "$0")")/valgrind.supp" \
    --log-file="$work/memcheck.%p.log" "$program"

upper_view_is() {
    copy_with F1
    [[ $copied == "$1" ]]
}
upper_view_is_not() {
    copy_with F1
    [[ $copied != "$1" ]]
}

window=$(find_window 'Deutsch-Esperanto' "the main window")
step "window shown"
focus "$window"
copy_with F1
first=$copied
xdotool type --delay 150 haus
expect_search_text haus
poll upper_view_is_not "$first" || fail "the search for haus left the upper view on '$first'"
step "search for haus: '$copied'"
let_search_run
xdotool key Next Next ctrl+Next ctrl+End ctrl+Home
poll upper_view_is "$first" || fail "paging and Ctrl+Home end on '$copied', expected '$first'"
copy_with F2
xdotool key Escape
expect_search_text ''
step "paged, copied both views and cleared the search"
close_window "$window"
poll program_ended || fail "the program did not end within ${wait_seconds}s after its window was closed"
exit_code=0
wait "$app_pid" || exit_code=$?
app_pid=
step "window closed, exit code $exit_code"
# The program's own log (forked children that exec something else write theirs too).
log=$(grep -l "Command: $program" "$work"/memcheck.*.log | head -n 1)
sed -n '/HEAP SUMMARY/,$p' "$log"
errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -1)
[[ $exit_code -eq 0 ]] || fail "the program ended with exit code $exit_code"
[[ $errors == 0 ]] || { sed -n '1,/HEAP SUMMARY/p' "$log" | tail -n 120 >&2; fail "memcheck reports $errors errors"; }
step "passed: nothing lost, no invalid access"
