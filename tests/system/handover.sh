#!/usr/bin/env bash
# The program from the command line and the hand-over between two starts, in
# an X server and on a session bus of the script's own: a first start with a
# word shows its entries, a second start with a word hands it to the running
# window and ends with exit code 0, a start without a word only raises it.
# The views are read through F1 and the clipboard.
#
# Usage: handover.sh <lumarko executable> <closewindow helper>
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <lumarko executable> <closewindow helper>" >&2
    exit 2
fi
# A bus that ends with the script.
if [[ -z ${LUMARKO_HANDOVER_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || { echo "handover: dbus-run-session is not installed" >&2; exit 1; }
    LUMARKO_HANDOVER_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
program=$(realpath "$1")
closewindow=$(realpath "$2")

for tool in Xvfb xdotool xclip dbus-send; do
    command -v "$tool" >/dev/null || { echo "handover: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
source "$(dirname "$0")/xsession.sh"
trap 'xsession_cleanup; rm -rf "$work"' EXIT

folder=$work/program
mkdir -p "$folder"
cp "$program" "$folder/lumarko"
printf 'Haus ;domo\nBaum ;arbo\nApfel ;pomo\nSchiff ;ŝipo\n' >"$folder/deutsch.txt"
printf 'domo ;Haus\narbo ;Baum\npomo ;Apfel\nŝipo ;Schiff\n' >"$folder/esperanto.txt"

unset WAYLAND_DISPLAY XDG_ACTIVATION_TOKEN
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
start_xvfb 300
step "X server on $DISPLAY, session bus at $DBUS_SESSION_BUS_ADDRESS"

name_has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.lumarko.Lumarko 2>/dev/null | grep -q 'boolean true'
}

# Presses a copy key until the clipboard holds the expected text: F1 copies
# the upper view, Ctrl+C the search box.
expect_copied() {
    local window=$1 key=$2 expected=$3 copied=
    for _ in $(seq 100); do
        xdotool windowfocus --sync "$window" key "$key"
        copied=$(xclip -o -selection clipboard 2>/dev/null || true)
        [[ $copied == "$expected" ]] && return
        sleep 0.1
    done
    fail "$key copied \"$copied\", not \"$expected\""
}

visible_windows() {
    xdotool search --onlyvisible --name 'Deutsch-Esperanto' 2>/dev/null | wc -l
}

"$folder/lumarko" domo >"$work/program.log" 2>&1 &
app_pid=$!
window=$(wait_for_window 30)
expect_copied "$window" F1 "domo = Haus"
step "a first start with a word shows its entries"

for _ in $(seq 100); do
    name_has_owner && break
    sleep 0.1
done
name_has_owner || fail "the running program does not own org.lumarko.Lumarko"

second_code=0
timeout 30 "$folder/lumarko" sxipo >"$work/second.log" 2>&1 || second_code=$?
[[ $second_code -eq 0 ]] || fail "the second start ended with $second_code: $(cat "$work/second.log")"
expect_copied "$window" F1 "ŝipo = Schiff"
# The search box holds the words as given.
expect_copied "$window" ctrl+c sxipo
[[ $(visible_windows) -eq 1 ]] || fail "a second window opened"
step "a second start hands its word over and ends with 0"

second_code=0
timeout 30 "$folder/lumarko" >"$work/second.log" 2>&1 || second_code=$?
[[ $second_code -eq 0 ]] || fail "a second start without a word ended with $second_code"
[[ $(visible_windows) -eq 1 ]] || fail "a second window opened"
expect_copied "$window" F1 "ŝipo = Schiff"
step "a second start without a word opens no window and changes nothing"

close_and_wait "$window" 15
[[ $exit_code -eq 0 ]] || fail "the program ended with exit code $exit_code"
name_has_owner && fail "the name outlived the program"
step "passed"
