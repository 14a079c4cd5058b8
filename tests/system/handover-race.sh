#!/usr/bin/env bash
# Two starts close together, in an X server and on a session bus of the
# script's own: in every trial exactly one becomes the window, the other
# hands its word over and ends with exit code 0, and the window ends up
# showing that word. The starts follow each other at once or a few
# milliseconds apart; in some trials a list is missing, so that the window's
# start shows its error dialog first, and still one dialog and one window.
#
# Usage: handover-race.sh <lumarko executable> <closewindow helper> [trials]
set -euo pipefail

source "$(dirname "$0")/../lib/session-bus.sh"
own_session_bus "$0" "$@"
source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<lumarko executable> <closewindow helper> [trials]" 2 3 "$@"
program=$(realpath "$1")
closewindow=$(realpath "$2")
trials=${3:-16}
need Xvfb xdotool xclip dbus-send

complete=$(make_folder complete deutsch.txt esperanto.txt)
broken=$(make_folder broken deutsch.txt)
unset XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID

start_xvfb
step "X server on $DISPLAY, session bus at $DBUS_SESSION_BUS_ADDRESS"

windows_shown() {
    xdotool search --all --onlyvisible --name "$1" 2>/dev/null | wc -l
}
one_ended() {
    ! process_running "$pid_a" || ! process_running "$pid_b"
}

# Gaps between the two starts, in seconds: none, and a few milliseconds.
gaps=(0 0 0.002 0.005 0.01 0.02 0.03 0.05)
for ((trial = 1; trial <= trials; ++trial)); do
    gap=${gaps[$(((trial - 1) % ${#gaps[@]}))]}
    # Every fourth trial with its error dialog.
    folder=$complete
    ((trial % 4 == 0)) && folder=$broken

    (cd "$work" && exec "$folder/lumarko" domo) >"$work/a.log" 2>&1 &
    pid_a=$!
    [[ $gap == 0 ]] || sleep "$gap"
    (cd "$work" && exec "$folder/lumarko" arbo) >"$work/b.log" 2>&1 &
    pid_b=$!
    cleanup_pids+=("$pid_a" "$pid_b")

    poll one_ended || fail "trial $trial: neither start ended: two windows?"
    if process_running "$pid_a"; then
        app_pid=$pid_a handed_over=arbo ended=$pid_b ended_log=$work/b.log window_log=$work/a.log
    else
        app_pid=$pid_b handed_over=domo ended=$pid_a ended_log=$work/a.log window_log=$work/b.log
    fi
    # A failure shows the window's output.
    ln -sf "$window_log" "$work/program.log"
    code=0
    wait "$ended" || code=$?
    [[ $code -eq 0 ]] || fail "trial $trial (gap ${gap}s): the start that ended had exit code $code: $(cat "$ended_log")"

    if [[ $folder == "$broken" ]]; then
        dialog=$(find_window "$dialog_title" "trial $trial: the error dialog")
        [[ $(windows_shown "$dialog_title") -eq 1 ]] || fail "trial $trial: two error dialogs"
        focus "$dialog"
        xdotool key Return
        poll window_gone "$dialog_title" || fail "trial $trial: Return did not close the error dialog"
    fi
    window=$(find_window 'Deutsch-Esperanto' "trial $trial: the window")
    focus "$window"
    # The window's own word came first, the handed-over one after it.
    expect_search_text "$handed_over"
    [[ $(windows_shown 'Deutsch-Esperanto') -eq 1 ]] || fail "trial $trial (gap ${gap}s): two windows"
    [[ $(windows_shown "$dialog_title") -eq 0 ]] || fail "trial $trial: an error dialog besides the window"
    close_window "$window"
    expect_exit_zero "trial $trial (gap ${gap}s$([[ $folder == "$broken" ]] && echo ', error dialog'))"
    poll name_has_no_owner || fail "trial $trial: the bus name outlived the program"
    cleanup_pids=("${cleanup_pids[@]:0:${#cleanup_pids[@]}-2}")
done
step "passed: $trials trials, one window each, the other start handed over with exit code 0"
