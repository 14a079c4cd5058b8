#!/usr/bin/env bash
# Leak check of a whole run under valgrind memcheck: start, a search, paging,
# copies and the close, in an Xvfb of its own. Prints memcheck's summaries and
# fails on any definite or indirect loss and any invalid access, except the
# few reports inside system libraries listed in valgrind.supp. Takes a while:
# not a CTest test.
#
# Usage: leak-check.sh <lumarko executable> <closewindow helper>
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <lumarko executable> <closewindow helper>" >&2
    exit 2
fi
program=$(realpath "$1")
closewindow=$(realpath "$2")
command -v valgrind >/dev/null || { echo "leak-check: valgrind is not installed" >&2; exit 1; }

work=$(mktemp -d)
source "$(dirname "$0")/xsession.sh"
trap 'xsession_cleanup; rm -rf "$work"' EXIT

start_xvfb 290
step "X server on $DISPLAY"

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 valgrind --tool=memcheck --leak-check=full \
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect --num-callers=40 \
    --suppressions="$(dirname "$0")/valgrind.supp" \
    --log-file="$work/memcheck.%p.log" "$program" >"$work/program.log" 2>&1 &
app_pid=$!

window=$(wait_for_window 180)
step "window shown"
xdotool windowfocus --sync "$window"
xdotool type --delay 150 haus
sleep 3
xdotool key Next Next ctrl+Next ctrl+End ctrl+Home F1 F2 Escape
sleep 3
close_and_wait "$window" 120
step "window closed, exit code $exit_code"

# The program's own log (forked children that exec something else write theirs too).
log=$(grep -l "Command: $program" "$work"/memcheck.*.log | head -n 1)
sed -n '/HEAP SUMMARY/,$p' "$log"
errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -1)
[[ $exit_code -eq 0 ]] || fail "the program ended with exit code $exit_code"
[[ $errors == 0 ]] || { sed -n '1,/HEAP SUMMARY/p' "$log" | tail -n 120 >&2; fail "memcheck reports $errors errors"; }
step "passed: nothing lost, no invalid access"
