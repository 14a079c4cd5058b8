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

if [[ $# -lt 3 ]]; then
    echo "usage: $0 <lumarko executable> <closewindow helper> <lumarko-gendict> [LINES]" >&2
    exit 2
fi
program=$(realpath "$1")
closewindow=$(realpath "$2")
gendict=$(realpath "$3")
lines=${4:-1000000}
for tool in Xvfb xdotool xclip /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "scale: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
source "$(dirname "$0")/xsession.sh"
trap 'xsession_cleanup; rm -rf "$work"' EXIT

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }

folder=$work/program
mkdir -p "$folder"
cp "$program" "$folder/lumarko"
"$gendict" --lines "$lines" --seed 1 --direction de >"$folder/deutsch.txt"
"$gendict" --lines "$lines" --seed 2 --direction eo >"$folder/esperanto.txt"
step "dictionaries: deutsch.txt $(stat -c %s "$folder/deutsch.txt") bytes, esperanto.txt $(stat -c %s "$folder/esperanto.txt") bytes, $lines lines each"

start_xvfb 390
# Drop the files from no cache: the second start of a day is the common one,
# and the generator has just written them.
cat "$folder"/*.txt >/dev/null

# The upper view's text, read through F1 and the clipboard.
upper_view() {
    local marker="scale-marker-$RANDOM" text
    printf '%s' "$marker" | xclip -selection clipboard -i >/dev/null 2>&1
    xdotool key F1
    for _ in $(seq 200); do
        text=$(xclip -selection clipboard -o 2>/dev/null) || text=$marker
        [[ $text != "$marker" ]] && { printf '%s' "$text"; return; }
        sleep 0.01
    done
    fail "F1 put nothing on the clipboard"
}

started=$(now)
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 /usr/bin/time -v -o "$work/time.txt" "$folder/lumarko" >"$work/program.log" 2>&1 &
app_pid=$!
# /usr/bin/time is the child; the program is its child. Wait for the window of either.
window=
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name 'Deutsch-Esperanto' 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    sleep 0.05
done
[[ -n $window ]] || fail "the window did not appear (output: $(cat "$work/program.log"))"
shown=$(since "$started")
xdotool windowfocus --sync "$window"
first=$(upper_view)
step "window shown after ${shown}s, first entry: $first"

xdotool type --delay 30 haus
typed=$(now)
while :; do
    text=$(upper_view)
    [[ $text != "$first" ]] && break
    [[ $(since "$typed" | cut -d. -f1) -ge 20 ]] && fail "the search changed nothing within 20 s"
done
step "search for 'haus': '$text' after $(since "$typed")s from the last key (250 ms delay included)"

paging=$(now)
xdotool key --delay 0 Next Next Next Next Next ctrl+Next ctrl+Next ctrl+Next ctrl+End ctrl+Prior ctrl+Prior Prior ctrl+Home ctrl+End
text=$(upper_view)
step "14 paging keys and a copy: $(since "$paging")s, ending on '$text'"

close_and_wait "$window" 60
[[ $exit_code -eq 0 ]] || fail "the program ended with exit code $exit_code"
rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
total=$(($(stat -c %s "$folder/deutsch.txt") + $(stat -c %s "$folder/esperanto.txt")))
step "peak memory (max RSS): $((rss_kb / 1024)) MiB for $((total / 1024 / 1024)) MiB of dictionaries ($(awk -v r="$rss_kb" -v t="$total" 'BEGIN { printf "%.2f", r * 1024 / t }')x)"
step "user $(sed -n 's/.*User time (seconds): //p' "$work/time.txt")s, system $(sed -n 's/.*System time (seconds): //p' "$work/time.txt")s, wall $(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$work/time.txt")"
