#!/usr/bin/env bash
# The built program in a real X server, driven as a user drives it: its own
# Xvfb, a program folder with small fixture dictionaries, keys typed with
# xdotool and both views read through F1 / F2 and the clipboard.
#
# Usage: e2e.sh <lumarko executable> <closewindow helper>
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <lumarko executable> <closewindow helper>" >&2
    exit 2
fi
program=$(realpath "$1")
closewindow=$(realpath "$2")
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)

readonly caption='Lumarko V2.0  -  Deutsch-Esperanto-Wörterbuch'
# The error dialog's caption, exactly: nothing may be appended to it.
readonly dialog_title='^Lumarko V2\.0$'

fail() {
    echo "e2e: FAIL: $*" >&2
    exit 1
}
step() {
    echo "e2e: $*"
}

for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done
[[ -x $program ]] || fail "no program at $program"

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    if [[ -n $app_pid ]]; then kill "$app_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The program must reach the X server and nothing else, whatever the caller's
# session is, and collate as the expected orders assume.
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY
export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8

# True once the server on display n is ours and accepts connections: its lock
# file names our process. Another server that took the number first keeps the
# lock, and ours exits.
xvfb_ready() {
    local n=$1 owner=
    [[ -S /tmp/.X11-unix/X$n && -r /tmp/.X$n-lock ]] || return 1
    read -r owner </tmp/.X$n-lock || true
    [[ $owner == "$xvfb_pid" ]]
}

start_xvfb() {
    local n i
    for n in $(seq 90 189); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for i in $(seq 200); do
            if xvfb_ready "$n"; then
                export DISPLAY=":$n"
                return
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    fail "found no free X display between :90 and :189"
}

# A program folder of its own: the program reads its dictionaries beside
# itself, never from the current directory.
make_folder() {
    local folder=$work/$1
    shift
    mkdir -p "$folder"
    cp "$program" "$folder/lumarko"
    local file
    for file in "$@"; do
        cp "$fixtures/$file" "$folder/"
    done
    echo "$folder"
}

start_program() {
    cd "$work"
    "$1/lumarko" >"$work/program.log" 2>&1 &
    app_pid=$!
}

# Waits for a visible window of the program whose name matches.
find_window() {
    local pattern=$1 what=$2 id
    id=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$app_pid" --name "$pattern" | head -n 1) ||
        fail "$what did not appear (program output: $(cat "$work/program.log"))"
    [[ -n $id ]] || fail "$what did not appear"
    echo "$id"
}

# No window manager runs, so the test gives the focus itself.
focus() {
    xdotool windowfocus --sync "$1"
}

# Puts a marker on the clipboard, presses the keys and returns the text they
# put there. Only the clipboard counts, never the primary selection.
copied_by() {
    local marker="e2e-marker-$RANDOM$RANDOM" text i
    printf '%s' "$marker" | xclip -selection clipboard -i >/dev/null 2>&1
    xdotool key --clearmodifiers "$1"
    for i in $(seq 50); do
        text=$(xclip -selection clipboard -o 2>/dev/null) || text=$marker
        if [[ $text != "$marker" ]]; then
            printf '%s' "$text"
            return
        fi
        sleep 0.1
    done
    fail "$1 put nothing on the clipboard"
}

# Compares both views; the search runs a quarter second after the last key, so
# the views are read again for a while until they match.
expect_views() {
    local label=$1 upper=$2 lower=$3 shown_upper shown_lower i
    for i in $(seq 20); do
        shown_upper=$(copied_by F1)
        shown_lower=$(copied_by F2)
        [[ $shown_upper == "$upper" && $shown_lower == "$lower" ]] && {
            step "$label: '$shown_upper' / '$shown_lower'"
            return
        }
        sleep 0.1
    done
    fail "$label: the views show '$shown_upper' / '$shown_lower', expected '$upper' / '$lower'"
}

expect_search_text() {
    local shown
    shown=$(copied_by ctrl+c)
    [[ $shown == "$1" ]] || fail "the search box holds '$shown', expected '$1'"
}

expect_no_error_dialog() {
    if xdotool search --all --onlyvisible --pid "$app_pid" --name "$dialog_title" >/dev/null 2>&1; then
        fail "$1: an error dialog is open"
    fi
}

# Closes the window as a user does and expects the program to end with code 0.
close_and_expect_exit_zero() {
    "$closewindow" "$1" || fail "could not send the close request"
    local i code
    for i in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end when its window was closed"
    code=0
    wait "$app_pid" || code=$?
    app_pid=
    [[ $code -eq 0 ]] || fail "the program ended with exit code $code, expected 0"
    step "window closed, exit code 0"
}

start_xvfb
step "X server on $DISPLAY"

# Sorted, the fixtures are
#   esperanto.txt: akvo, arbo, ĉevalo, domo, kato, pomo   (upper view, F1)
#   deutsch.txt:   Apfel, Baum, Fuß, Haus, Katze, Wasser  (lower view, F2)
step "run with both dictionaries"
start_program "$(make_folder both deutsch.txt esperanto.txt)"
window=$(find_window 'Deutsch-Esperanto' "the main window")
name=$(xdotool getwindowname "$window")
[[ $name == "$caption" ]] || fail "the window is titled '$name', expected '$caption'"
focus "$window"

expect_views "first entries" 'akvo = Wasser' 'Apfel = pomo'

xdotool type --delay 50 haus
sleep 0.4
expect_search_text haus
expect_views "search for haus" 'kato = Katze' 'Haus = domo, *tier dombesto'

xdotool key Next
expect_views "Page Down" 'pomo = Apfel' 'Katze = kato'

xdotool key Escape
expect_views "Escape" 'akvo = Wasser' 'Apfel = pomo'
expect_search_text ''
# The emptied box searches once more after the quiet period: the same entries.
sleep 0.4
expect_views "search for the emptied box" 'akvo = Wasser' 'Apfel = pomo'

xdotool type --delay 50 domo
sleep 0.4
expect_views "search for domo" 'domo = Haus, *ego Palast' 'Fuß = piedo'

expect_no_error_dialog "run with both dictionaries"
close_and_expect_exit_zero "$window"

step "run without deutsch.txt"
start_program "$(make_folder esperanto-only esperanto.txt)"
dialog=$(find_window "$dialog_title" "the error dialog for the missing deutsch.txt")
focus "$dialog"
xdotool key Return
window=$(find_window 'Deutsch-Esperanto' "the main window after the error dialog")
focus "$window"
expect_no_error_dialog "after OK"

# The German list acts as an empty list: an empty lower view, no placeholder
# text, and no error on later keys or searches.
expect_views "first entries without deutsch.txt" 'akvo = Wasser' ''
xdotool type --delay 50 kato
sleep 0.4
expect_views "search for kato without deutsch.txt" 'kato = Katze' ''
xdotool key Next
expect_views "Page Down without deutsch.txt" 'pomo = Apfel' ''
expect_no_error_dialog "keys without deutsch.txt"
close_and_expect_exit_zero "$window"

step "passed"
