#!/usr/bin/env bash
# Leak check of a whole run under valgrind memcheck: start, a search, paging,
# copies and the close, in an Xvfb of its own, with the end-to-end test's
# fixture dictionaries beside a copy of the program. Prints memcheck's summaries and
# fails on any definite or indirect loss and any invalid access, except the
# few reports inside system libraries listed in valgrind.supp. Takes a while:
# not a CTest test.
#
# Usage: leak-check.sh <lumarko executable> <closewindow helper>
set -euo pipefail

# Under memcheck the program starts and answers many times slower.
wait_seconds=${wait_seconds:-300}
source "$(dirname "$0")/../lib/whole-program.sh"
expect_arguments "<lumarko executable> <closewindow helper>" 2 2 "$@"
closewindow=$(realpath "$2")
need valgrind Xvfb xdotool xclip

program=$(realpath "$1")
folder=$(make_folder program deutsch.txt esperanto.txt)
program=$folder/lumarko

start_xvfb
step "X server on $DISPLAY"

# valgrind runs the program in its own process: the window carries its id.
start_program valgrind --tool=memcheck --leak-check=full \
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect --num-callers=40 \
    --suppressions="$(dirname "$(realpath "$0")")/valgrind.supp" \
    --log-file="$work/memcheck.%p.log" "$program"

window=$(find_window 'Deutsch-Esperanto' "the main window")
step "window shown"
focus "$window"
expect_views "first entries" 'akvo = Wasser' 'Apfel = pomo'
xdotool type --delay 150 haus
expect_search_text haus
# Every shorter prefix finds Hauch in the German list, so Haus shows only once
# the search for the whole word has run: no search is left to undo the keys.
expect_views "search for haus" 'katalogo = Katalog' 'Haus = domo, *tier dombesto'
xdotool key Next Next ctrl+Next ctrl+End ctrl+Home
expect_views "paging and Ctrl+Home" 'akvo = Wasser' 'Apfel = pomo'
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
