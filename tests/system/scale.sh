#!/usr/bin/env bash
# The program at scale: two generated dictionaries of LINES lines each (1M by
# default) beside it. Starts it, searches, pages and closes it in an Xvfb of its
# own, and reports the time to the shown window, the time from the last typed
# key to the found entries (the 250 ms search delay included), the time for a
# burst of paging keys, and the peak memory from /usr/bin/time -v. A measurement,
# not a CTest test.
#
# Usage: scale.sh <lumarko executable> <closewindow helper> <lumarko-gendict> [LINES]
set -euo pipefail

# A million-line start takes a while on a slow machine; the times are read
# to the hundredth of a second.
wait_seconds=${wait_seconds:-120}
poll_interval=${poll_interval:-0.01}
source "$(dirname "$0")/../lib/whole-program.sh"
expect_arguments "<lumarko executable> <closewindow helper> <lumarko-gendict> [LINES]" 3 4 "$@"
program=$(realpath "$1")
closewindow=$(realpath "$2")
gendict=$(realpath "$3")
lines=${4:-1000000}
need Xvfb xdotool xclip /usr/bin/time

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }

folder=$(make_folder program)
"$gendict" --lines "$lines" --seed 1 --direction de >"$folder/deutsch.txt"
"$gendict" --lines "$lines" --seed 2 --direction eo >"$folder/esperanto.txt"
step "dictionaries: deutsch.txt $(stat -c %s "$folder/deutsch.txt") bytes, esperanto.txt $(stat -c %s "$folder/esperanto.txt") bytes, $lines lines each"

start_xvfb
# Drop the files from no cache: the second start of a day is the common one,
# and the generator has just written them.
cat "$folder"/*.txt >/dev/null

# The upper view's text, read through F1 and the clipboard.
upper_view() {
    copy_with F1
    text=$copied
}
upper_view_is() {
    upper_view
    [[ $text == "$1" ]]
}
# /usr/bin/time is the child; the program is its child, which owns the window.
time_child_started() {
    child_pid=$(ps -o pid= --ppid "$app_pid" | tr -d ' ')
    [[ -n $child_pid ]]
}

started=$(now)
start_program /usr/bin/time -v -o "$work/time.txt" "$folder/lumarko"
poll time_child_started || fail "/usr/bin/time started no program"
# Stopped by its id too: ending time does not end its child.
cleanup_pids=("$child_pid" "${cleanup_pids[@]}")
window=$(find_window 'Deutsch-Esperanto' "the main window" "$child_pid")
shown=$(since "$started")
focus "$window"
upper_view
first=$text
step "window shown after ${shown}s, first entry: $first"

# What the search for the whole word shows, from the console lookup of the
# same folder: earlier searches for h, ha, hau may show something else first.
found=$("$folder/lumarko" --print haus | head -n 1)
xdotool type --delay 30 haus
typed=$(now)
poll upper_view_is "$found" || fail "the search did not show '$found' within ${wait_seconds}s"
step "search for 'haus': '$text' after $(since "$typed")s from the last key (250 ms delay included)"

paging=$(now)
xdotool key --delay 0 Next Next Next Next Next ctrl+Next ctrl+Next ctrl+Next ctrl+End ctrl+Prior ctrl+Prior Prior ctrl+Home ctrl+End
upper_view
step "14 paging keys and a copy: $(since "$paging")s, ending on '$text'"

close_window "$window"
poll program_ended || fail "the program did not end within ${wait_seconds}s after its window was closed"
exit_code=0
wait "$app_pid" || exit_code=$?
app_pid=
[[ $exit_code -eq 0 ]] || fail "the program ended with exit code $exit_code"
rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
total=$(($(stat -c %s "$folder/deutsch.txt") + $(stat -c %s "$folder/esperanto.txt")))
step "peak memory (max RSS): $((rss_kb / 1024)) MiB for $((total / 1024 / 1024)) MiB of dictionaries ($(awk -v r="$rss_kb" -v t="$total" 'BEGIN { printf "%.2f", r * 1024 / t }')x)"
step "user $(sed -n 's/.*User time (seconds): //p' "$work/time.txt")s, system $(sed -n 's/.*System time (seconds): //p' "$work/time.txt")s, wall $(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$work/time.txt")"
