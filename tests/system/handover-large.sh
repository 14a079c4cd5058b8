#!/usr/bin/env bash
# A start that hands over reads no list: in an X server and on a session bus
# of the script's own, a window runs from one folder, and starts from a
# second folder whose lists have a million lines each hand over and end with
# exit code 0, while inotify sees neither list of theirs opened. (Time is no
# proof on a busy machine: a start that loaded those lists would open them.)
#
# Usage: handover-large.sh <lumarko executable> <closewindow helper> <openwatch helper> <lumarko-gendict>
set -euo pipefail

source "$(dirname "$0")/../lib/session-bus.sh"
own_session_bus "$0" "$@"
source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<lumarko executable> <closewindow helper> <openwatch helper> <lumarko-gendict>" 4 4 "$@"
program=$(realpath "$1")
closewindow=$(realpath "$2")
openwatch=$(realpath "$3")
gendict=$(realpath "$4")
need Xvfb xdotool xclip dbus-send

small=$(make_folder small deutsch.txt esperanto.txt)
large=$(make_folder large)
"$gendict" --lines 1000000 --seed 1 --direction de >"$large/deutsch.txt" || fail "could not generate the German list"
"$gendict" --lines 1000000 --seed 2 --direction eo >"$large/esperanto.txt" || fail "could not generate the Esperanto list"
step "lists of $(wc -l <"$large/deutsch.txt") and $(wc -l <"$large/esperanto.txt") lines"
unset XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID

start_xvfb
step "X server on $DISPLAY, session bus at $DBUS_SESSION_BUS_ADDRESS"

start_program "$small/lumarko" domo
window=$(find_window 'Deutsch-Esperanto' "the main window")
focus "$window"
expect_search_text domo
poll name_has_owner || fail "the running program does not own $bus_name"

"$openwatch" "$large/deutsch.txt" "$large/esperanto.txt" >"$work/opened.log" 2>&1 &
watcher=$!
cleanup_pids+=("$watcher")
watching() {
    grep -qx ready "$work/opened.log"
}
poll watching || fail "the file watcher did not start: $(cat "$work/opened.log")"

for words in arbo ""; do
    code=0
    # shellcheck disable=SC2086 # no word at all for the empty one
    (cd "$work" && exec timeout "$wait_seconds" "$large/lumarko" $words) >"$work/second.log" 2>&1 || code=$?
    [[ $code -eq 0 ]] || fail "a start beside the large lists (words: '$words') ended with $code: $(cat "$work/second.log")"
done
expect_search_text arbo
expect_views "the word from beside the large lists" 'arbo = Baum' 'Baum = arbo'
[[ $(xdotool search --all --onlyvisible --name 'Deutsch-Esperanto' | wc -l) -eq 1 ]] ||
    fail "a start beside the large lists opened a window"
grep -v -x ready "$work/opened.log" && fail "a start that handed over opened its lists"

# The watcher does see an opening: a reader that opens one list.
head -c 1 "$large/deutsch.txt" >/dev/null
seen_opened() {
    grep -q "^opened $large/deutsch.txt\$" "$work/opened.log"
}
poll seen_opened || fail "the file watcher saw no opening at all: $(cat "$work/opened.log")"
step "the starts that handed over opened neither large list"

close_window "$window"
expect_exit_zero "closing the window"
step "passed"
