#!/usr/bin/env bash
# The Windows program under Wine in an X server of its own, driven as a user
# drives it: keys typed with xdotool, words with letters beyond ASCII pasted
# as from another Windows program, both views read through F1 / F2 and the
# clipboard that Wine shares with X. Then what a user meets around the window: a missing list (the error
# dialog with the system's text), a second start that hands its word over,
# and --print.
#
# Usage: window.sh <folder of the built lumarko.exe> <fixtures folder> <clipboard helper>
set -euo pipefail

name=windows_window
source "$(dirname "$0")/../lib/whole-program.sh"
source "$(dirname "$0")/../lib/wine.sh"

expect_arguments "<folder of the built lumarko.exe> <fixtures folder> <clipboard helper>" 3 3 "$@"
bin=$(realpath "$1")
fixtures=$(realpath "$2")
clipboard_helper=$(realpath "$3")
need Xvfb xdotool xclip

# A program folder of its own with the named fixture lists.
make_folder() {
    local folder=$work/$1
    shift
    copy_windows_program "$bin" "$folder"
    local file
    for file in "$@"; do
        cp "$fixtures/$file" "$folder/"
    done
    echo "$folder"
}

start_xvfb
start_wine
step "X server on $DISPLAY, Wine prefix $WINEPREFIX"

# Sorted, the fixtures are
#   esperanto.txt: akvo, arbo, ĉevalo, domo, kato, pomo   (upper view, F1)
#   deutsch.txt:   Apfel, Baum, Fuß, Haus, Katze, Wasser  (lower view, F2)
step "run with both dictionaries"
folder=$(make_folder both deutsch.txt esperanto.txt)
start_program "$wine" "$folder/lumarko.exe"
window=$(find_window 'Deutsch-Esperanto' "the main window")
shown=$(xdotool getwindowname "$window")
[[ $shown == "$caption" ]] || fail "the window is titled '$shown', expected '$caption'"
focus "$window"

expect_views "first entries" 'akvo = Wasser' 'Apfel = pomo'

xdotool type --delay 50 haus
expect_search_text haus
expect_views "search for a German word" 'katalogo = Katalog' 'Haus = domo, *tier dombesto'

xdotool key Next
expect_views "Page Down" 'kato = Katze' 'Katze = kato'
xdotool key ctrl+Home
expect_views "Ctrl+Home" 'akvo = Wasser' 'Apfel = pomo'

xdotool key Escape
expect_search_text ''
expect_views "Escape" 'akvo = Wasser' 'Apfel = pomo'

xdotool type --delay 50 domo
expect_search_text domo
expect_views "search for an Esperanto word" 'domo = Haus, *ego Palast' 'Fuß = piedo'

xdotool key Escape
paste_text 'ĉevalo'
expect_views "an Esperanto word with ĉ, pasted" 'ĉevalo = Pferd' 'Fuß = piedo'
xdotool key Escape
paste_text 'Fuß'
expect_views "a German word with ß, pasted" 'katalogo = Katalog' 'Fuß = piedo'
xdotool key Escape
xdotool type --delay 50 cxevalo
expect_views "the x-system" 'ĉevalo = Pferd' 'Fuß = piedo'
import -window root "$work/window.png" 2>/dev/null && cp "$work/window.png" "${LUMARKO_SCREENSHOT:-/dev/null}" 2>/dev/null || true

step "a second start hands its word over"
code=0
(cd "$work" && timeout "$wait_seconds" "$wine" "$folder/lumarko.exe" kato) >"$work/second.out" 2>"$work/second.err" || code=$?
[[ $code -eq 0 ]] || fail "the second start ended with $code: $(cat "$work/second.err")"
expect_views "the handed-over word" 'kato = Katze' 'Katze = kato'
expect_search_text kato
[[ $(windows_shown 'Deutsch-Esperanto') -eq 1 ]] || fail "the second start opened a window of its own"

# lumarko.com, the console command, runs lumarko.exe and passes on what it prints.
step "--print beside the running window"
code=0
(cd "$work" && timeout "$wait_seconds" "$wine" "$folder/lumarko.com" --print Fuß) >"$work/print.out" 2>"$work/print.err" || code=$?
[[ $code -eq 0 ]] || fail "--print ended with $code: $(cat "$work/print.err")"
[[ $(tr -d '\r' <"$work/print.out") == $'katalogo = Katalog\nFuß = piedo' ]] ||
    fail "--print Fuß printed '$(cat -A "$work/print.out")'"

close_window "$window"
expect_exit_zero "Alt+F4"

step "run without deutsch.txt"
folder=$(make_folder esperanto-only esperanto.txt)
start_program "$wine" "$folder/lumarko.exe"
dialog=$(find_window "$dialog_title" "the error dialog for the missing deutsch.txt")
focus "$dialog"
# The console lookup reports the same failure, with exit code 1.
code=0
(cd "$work" && timeout "$wait_seconds" "$wine" "$folder/lumarko.com" --print kato) >"$work/print.out" 2>"$work/print.err" || code=$?
[[ $code -eq 1 ]] || fail "--print without deutsch.txt ended with $code, expected 1"
reason=$(tr -d '\r' <"$work/print.err" | sed -n 's/.*deutsch\.txt": //p' | head -n 1)
[[ -n $reason ]] || fail "--print without deutsch.txt gave no reason: '$(cat "$work/print.err")'"
# A message box copies its text with Ctrl+C: the system's reason, as --print gave it.
copy_with ctrl+c
[[ $copied == *deutsch.txt*"$reason"* ]] || fail "the error dialog does not say '$reason' of deutsch.txt: '$copied'"
step "the error dialog says: $(tr '\r\n' '  ' <<<"$copied")"
xdotool key Return
poll window_gone "$dialog_title" || fail "Return did not close the error dialog"
window=$(find_window 'Deutsch-Esperanto' "the main window after the error dialog")
focus "$window"
expect_views "first entries without deutsch.txt" 'akvo = Wasser' ''
close_window "$window"
expect_exit_zero "Alt+F4 after the error dialog"

step "passed"
