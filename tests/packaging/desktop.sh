# Helpers for running the whole program in a display server of the test's own,
# sourced by the packaging tests: failure and skip, a work folder removed on
# exit, an Xvfb on a free display, and reading the views through the clipboard.
#
# The sourcing script sets `name` (the prefix of its messages) first.

# CTest reports this exit code as a skip (SKIP_RETURN_CODE).
readonly skip_code=77
readonly caption='Lumarko V2.0  -  Deutsch-Esperanto-Wörterbuch'

fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}
skip() {
    echo "$name: SKIPPED: $*"
    exit "$skip_code"
}
step() {
    echo "$name: $*"
}
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
    done
}

work=$(mktemp -d)
# Processes to end on exit, the program first so that it never outlives its server.
cleanup_pids=()
app_pid=
cleanup() {
    local pid
    if [[ -n $app_pid ]]; then kill "$app_pid" 2>/dev/null || true; fi
    for pid in "${cleanup_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The program must reach only the server the test starts, whatever the
# caller's session is, and collate as the expected orders assume.
unset WAYLAND_DISPLAY DISPLAY QT_QPA_PLATFORM XAUTHORITY QT_SCALE_FACTOR QT_STYLE_OVERRIDE
export LC_ALL=C.UTF-8

# True once the server on display n is the one we started: its lock file names
# our process. Another server that took the number first keeps the lock.
xvfb_ready() {
    local n=$1 pid=$2 owner=
    [[ -S /tmp/.X11-unix/X$n && -r /tmp/.X$n-lock ]] || return 1
    read -r owner </tmp/.X$n-lock || true
    [[ $owner == "$pid" ]]
}

# Starts Xvfb on a free display and exports DISPLAY.
start_xvfb() {
    local n i pid
    for n in $(seq 190 289); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        pid=$!
        for i in $(seq 200); do
            if xvfb_ready "$n" "$pid"; then
                cleanup_pids+=("$pid")
                export DISPLAY=":$n"
                return
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    fail "found no free X display between :190 and :289"
}

# Starts the program from a folder that is not its own, so that only its
# own folder can supply the dictionaries.
start_program() {
    (cd "$work" && exec "$@") >"$work/program.log" 2>&1 &
    app_pid=$!
}

# Waits for a visible X11 window of the program whose name matches.
find_window() {
    local pattern=$1 what=$2 id
    id=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$app_pid" --name "$pattern" | head -n 1) ||
        fail "$what did not appear (program output: $(cat "$work/program.log"))"
    [[ -n $id ]] || fail "$what did not appear"
    echo "$id"
}

# Puts a marker on the clipboard, presses the keys and returns the text they
# put there.
copied_by() {
    local marker="marker-$RANDOM$RANDOM" text i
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

# Compares both views, read through F1 (upper) and F2 (lower).
expect_views() {
    local label=$1 upper=$2 lower=$3 shown_upper shown_lower i
    for i in $(seq 20); do
        shown_upper=$(copied_by F1)
        shown_lower=$(copied_by F2)
        if [[ $shown_upper == "$upper" && $shown_lower == "$lower" ]]; then
            step "$label: '$shown_upper' / '$shown_lower'"
            return
        fi
        sleep 0.1
    done
    fail "$label: the views show '$shown_upper' / '$shown_lower', expected '$upper' / '$lower'"
}

# Waits for the program to end after its window was closed, and expects exit code 0.
expect_exit_zero() {
    local how=$1 i code
    for i in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after $how"
    code=0
    wait "$app_pid" || code=$?
    app_pid=
    [[ $code -eq 0 ]] || fail "the program ended with exit code $code after $how, expected 0"
    step "$how: the program ended with exit code 0"
}
