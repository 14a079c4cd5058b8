#!/usr/bin/env bash
# The Windows program under Wine in an X server of its own, driven as a user
# drives it: keys typed with xdotool, words with letters beyond ASCII pasted
# as from another Windows program, both views read through F1 / F2 and the
# clipboard that Wine shares with X. Then what a user meets around the window: a missing list (the error
# dialog with the system's text), a second start that hands its word over,
# and --print.
#
# Usage: window.sh <folder of the built lumarko.exe> <clipboard helper>
set -euo pipefail

name=windows_window
source "$(dirname "$0")/../lib/whole-program.sh"
source "$(dirname "$0")/../lib/wine.sh"

expect_arguments "<folder of the built lumarko.exe> <clipboard helper>" 2 2 "$@"
bin=$(realpath "$1")
clipboard_helper=$(realpath "$2")
need Xvfb xdotool xclip

source "$(dirname "$0")/../lib/window-journey.sh"

start_xvfb
start_wine
step "X server on $DISPLAY, Wine prefix $WINEPREFIX"

journey_with_both_lists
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

start_without_german_list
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
answer_error_dialog
close_window "$window"
expect_exit_zero "Alt+F4 after the error dialog"

step "passed"
