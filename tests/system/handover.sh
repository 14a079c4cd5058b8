#!/usr/bin/env bash
# The program from the command line and the hand-over between two starts, in
# an X server and on a session bus of the script's own: a first start with a
# word shows its entries, a second start with a word hands it to the running
# window and ends with exit code 0, a start without a word opens no window.
#
# Usage: handover.sh <lumarko executable> <closewindow helper>
set -euo pipefail

# A bus that ends with the script.
if [[ -z ${LUMARKO_HANDOVER_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || { echo "handover: dbus-run-session is not installed" >&2; exit 1; }
    LUMARKO_HANDOVER_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../lib/whole-program.sh"

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <lumarko executable> <closewindow helper>" >&2
    exit 2
fi
program=$(realpath "$1")
closewindow=$(realpath "$2")
need Xvfb xdotool xclip dbus-send

folder=$work/program
mkdir -p "$folder"
cp "$program" "$folder/lumarko"
printf 'Haus ;domo\nBaum ;arbo\nApfel ;pomo\nSchiff ;ŝipo\n' >"$folder/deutsch.txt"
printf 'domo ;Haus\narbo ;Baum\npomo ;Apfel\nŝipo ;Schiff\n' >"$folder/esperanto.txt"
unset XDG_ACTIVATION_TOKEN

start_xvfb
step "X server on $DISPLAY, session bus at $DBUS_SESSION_BUS_ADDRESS"

name_has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.lumarko.Lumarko 2>/dev/null | grep -q 'boolean true'
}
windows_shown() {
    xdotool search --all --onlyvisible --name 'Deutsch-Esperanto' 2>/dev/null | wc -l
}
second_start() {
    local code=0
    timeout "$wait_seconds" "$folder/lumarko" "$@" >"$work/second.log" 2>&1 || code=$?
    [[ $code -eq 0 ]] || fail "a second start ($*) ended with $code: $(cat "$work/second.log")"
    [[ $(windows_shown) -eq 1 ]] || fail "a second start ($*) opened a window"
}

start_program "$folder/lumarko" domo
window=$(find_window 'Deutsch-Esperanto' "the main window")
focus "$window"
expect_views "a first start with a word" 'domo = Haus' 'Haus = domo'
expect_search_text domo
poll name_has_owner || fail "the running program does not own org.lumarko.Lumarko"

second_start sxipo
# The search ran before the call returned: no delay to wait for.
expect_search_text sxipo
expect_views "a second start's word, handed over" 'ŝipo = Schiff' 'Schiff = ŝipo'

second_start
expect_views "a second start without a word" 'ŝipo = Schiff' 'Schiff = ŝipo'

close_window "$window"
expect_exit_zero "closing the window"
name_has_owner && fail "the bus name outlived the program"
step "passed"
