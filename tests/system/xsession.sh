# Shared by the whole-program scripts (sourced): an X server of their own and
# the start, wait and close of the program as a user drives it. The caller sets
# $work (a temporary folder) and $closewindow, and calls xsession_cleanup on exit.

fail() {
    echo "${0##*/}: FAIL: $*" >&2
    exit 1
}
step() {
    echo "${0##*/}: $*"
}

xvfb_pid=
app_pid=
xsession_cleanup() {
    if [[ -n $app_pid ]]; then kill "$app_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}

# True once display $1 is served by our Xvfb: the server writes its pid into
# the lock file, so a server another test started on the same number at the
# same moment is never taken for ours.
xvfb_is_ours() {
    [[ -S /tmp/.X11-unix/X$1 && -r /tmp/.X$1-lock ]] &&
        [[ $(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null) == "$xvfb_pid" ]]
}

# Starts Xvfb on the first free display from $1 on and exports DISPLAY.
start_xvfb() {
    local first=$1 n i
    for n in $(seq "$first" $((first + 99))); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for i in $(seq 200); do
            if xvfb_is_ours "$n"; then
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
    fail "found no free X display from :$first on"
}

# Prints the id of the program's main window once it is shown.
wait_for_window() {
    local timeout=$1 id
    id=$(timeout "$timeout" xdotool search --sync --onlyvisible --pid "$app_pid" --name 'Deutsch-Esperanto' | head -n 1) ||
        fail "the window did not appear (program output: $(cat "$work/program.log"))"
    [[ -n $id ]] || fail "the window did not appear"
    echo "$id"
}

# Closes the window as a window manager does and waits for the program's end;
# sets exit_code (not a subshell: only this shell can wait for the program).
close_and_wait() {
    local window=$1 timeout=$2
    "$closewindow" "$window" || fail "could not send the close request"
    for _ in $(seq $((timeout * 10))); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end when its window was closed"
    exit_code=0
    wait "$app_pid" || exit_code=$?
    app_pid=
}
