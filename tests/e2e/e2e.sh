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
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)

need Xvfb xdotool xclip
[[ -x $program ]] || fail "no program at $program"

# A program folder of its own: the program reads its dictionaries beside
# itself, never from the current directory.
make_folder() {
    local folder=$work/$1
    shift
    mkdir -p "$folder"
    copy_program "$program" "$folder"
    local file
    for file in "$@"; do
        cp "$fixtures/$file" "$folder/"
    done
    echo "$folder"
}

expect_no_error_dialog() {
    window_gone "$dialog_title" || fail "$1: an error dialog is open"
}

# Starts the program of the folder $1, answers its error dialog for $2 with
# OK (Return) and sets $window to the main window that opens after it.
start_through_error_dialog() {
    local folder=$1 what=$2 dialog
    start_program "$folder/lumarko"
    dialog=$(find_window "$dialog_title" "the error dialog for $what")
    focus "$dialog"
    xdotool key Return
    poll window_gone "$dialog_title" || fail "Return did not close the error dialog for $what"
    window=$(find_window 'Deutsch-Esperanto' "the main window after the error dialog for $what")
    focus "$window"
    expect_no_error_dialog "after OK to the error dialog for $what"
}

# Closes the window as a user does and expects the program to end with code 0.
close_and_expect_exit_zero() {
    close_window "$1"
    expect_exit_zero "closing the window"
}

start_xvfb
step "X server on $DISPLAY"

# Sorted, the fixtures are
#   esperanto.txt: akvo, arbo, ĉevalo, domo, kato, pomo   (upper view, F1)
#   deutsch.txt:   Apfel, Baum, Fuß, Haus, Katze, Wasser  (lower view, F2)
step "run with both dictionaries"
start_program "$(make_folder both deutsch.txt esperanto.txt)/lumarko"
window=$(find_window 'Deutsch-Esperanto' "the main window")
shown=$(xdotool getwindowname "$window")
[[ $shown == "$caption" ]] || fail "the window is titled '$shown', expected '$caption'"
focus "$window"

expect_views "first entries" 'akvo = Wasser' 'Apfel = pomo'

xdotool type --delay 50 haus
expect_search_text haus
# Every shorter prefix finds Hauch in the German list, so Haus shows only once
# the search for the whole word has run: no search is left to undo the next key.
expect_views "search for haus" 'katalogo = Katalog' 'Haus = domo, *tier dombesto'

xdotool key Next
expect_views "Page Down" 'kato = Katze' 'Katze = kato'

xdotool key Escape
expect_views "Escape" 'akvo = Wasser' 'Apfel = pomo'
expect_search_text ''
# The emptied box's own delayed search, if still pending, merges with the typing below.

xdotool type --delay 50 domo
expect_search_text domo
expect_views "search for domo" 'domo = Haus, *ego Palast' 'Fuß = piedo'

expect_no_error_dialog "run with both dictionaries"
close_and_expect_exit_zero "$window"

step "run without deutsch.txt"
start_through_error_dialog "$(make_folder esperanto-only esperanto.txt)" "the missing deutsch.txt"

# The German list acts as an empty list: an empty lower view, no placeholder
# text, and no error on later keys or searches.
expect_views "first entries without deutsch.txt" 'akvo = Wasser' ''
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
start_through_error_dialog "$folder" "the unreadable deutsch.txt"
expect_views "first entries without a readable deutsch.txt" 'akvo = Wasser' ''
close_and_expect_exit_zero "$window"

step "passed"
