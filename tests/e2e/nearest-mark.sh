#!/usr/bin/env bash
# The mark of a text that only the nearest entries answer, as the user and
# assistive tools meet it in the running program: a text that neither list
# explains tints the search box and gives it an accessible description (read
# through the accessibility bus, as a screen reader reads it), and a text a
# list holds takes both back, whether typed or handed over by a second start.
#
# Usage: nearest-mark.sh <lumarko executable> <closewindow helper> <search box probe>
set -euo pipefail

name=e2e_nearest_mark
source "$(dirname "$0")/../lib/session-bus.sh"
own_session_bus "$0" "$@"
source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<lumarko executable> <closewindow helper> <search box probe>" 3 3 "$@"
program=$(realpath "$1")
closewindow=$(realpath "$2")
probe=$(realpath "$3")

need Xvfb xdotool xclip dbus-run-session
# The session bus starts the accessibility bus on demand, from at-spi2-core.
[[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ]] || fail "at-spi2-core is not installed"
[[ -x $program ]] || fail "no program at $program"

# The probe waits until the box shows what it is asked for.
expect_box() {
    "$probe" "$1" "$wait_seconds" >"$work/probe.out" 2>&1 ||
        fail "$2: the search box is not $1 within ${wait_seconds}s: $(cat "$work/probe.out")"
}

start_xvfb
step "X server on $DISPLAY"
# Qt speaks to assistive tools when the desktop says one listens, or when told to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

step "a text that neither list explains"
folder=$(make_folder both deutsch.txt esperanto.txt)
start_program_from "$folder" qqxyzq
window=$(find_window 'Deutsch-Esperanto' "the main window")
focus "$window"
expect_views "the nearest entries of qqxyzq" 'pomo = Apfel' 'Wasser = akvo, *fall akvofalo'
expect_box marked "qqxyzq"

step "a headword typed"
xdotool key ctrl+a
xdotool type --delay 50 haus
expect_search_text haus
expect_views "search for haus" 'katalogo = Katalog' 'Haus = domo, *tier dombesto'
expect_box plain "haus"

step "a second start hands over a text that neither list explains"
code=0
(cd "$work" && "$folder/lumarko" zzqqx) >"$work/second.log" 2>&1 || code=$?
[[ $code -eq 0 ]] || fail "the second start ended with $code: $(cat "$work/second.log")"
expect_search_text zzqqx
expect_box marked "zzqqx"

close_window "$window"
expect_exit_zero "closing the window"
step "passed"
