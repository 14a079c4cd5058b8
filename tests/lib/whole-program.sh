# Sourced by every whole-program test: messages and failure, a work folder and
# the processes it started removed on exit, an X server of its own, the program
# started, its windows found and closed, and its views read through the
# clipboard.
#
# Every wait polls a state (a window shown, a process ended, the clipboard
# holding a text) and gives up after $wait_seconds, one generous limit that a
# script may set before sourcing this file; nothing assumes a fast machine.
#
# The sourcing script may set `name` (the prefix of its messages) first.

name=${name:-$(basename "$0" .sh)}
wait_seconds=${wait_seconds:-60}
poll_interval=${poll_interval:-0.05}
# The application title is the name and the project's major and minor version,
# read from the one place that states the version.
project_version=$(sed -n 's/^ *VERSION \([0-9]*\)\.\([0-9]*\)\..*/\1.\2/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt" | head -n 1)
[[ -n $project_version ]] || { echo "$name: cannot read the project version" >&2; exit 1; }
readonly title="Lumarko V$project_version"
readonly caption="$title  -  Deutsch-Esperanto-Wörterbuch"
# The error dialog's caption, exactly: nothing may be appended to it.
readonly dialog_title="^${title//./\\.}\$"

work=$(mktemp -d)
# The program, then these in order (a server last, so nothing outlives it).
app_pid=
cleanup_pids=()
# The process that serves the test's text on the clipboard (set_clipboard).
clipboard_owner=

# The program's output goes with every failure: it tells why a window never came.
fail() {
    echo "$name: FAIL: $*" >&2
    if [[ -s $work/program.log ]]; then
        echo "$name: program output:" >&2
        sed 's/^/    /' "$work/program.log" >&2
    fi
    exit 1
}
step() {
    echo "$name: $*"
}
# Ends the script with exit code 2 and its usage line unless it was given at
# least $2 and at most $3 arguments (the rest of the call: "$@").
expect_arguments() {
    local usage=$1 least=$2 most=$3
    shift 3
    if (($# < least || $# > most)); then
        echo "usage: $0 $usage" >&2
        exit 2
    fi
}
# Every tool a test uses comes from the package list: a missing one is a failure.
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
    done
}

# True while the process runs; a zombie has ended (only its exit code is left).
process_running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}
process_ended() {
    ! process_running "$1"
}

# Runs the command every $poll_interval seconds until it succeeds; false once
# $wait_seconds have passed.
poll() {
    local end=$((SECONDS + wait_seconds))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep "$poll_interval"
    done
}

# Ends the process by its id: a polite request, then a kill if it lingers.
stop_process() {
    local pid=$1
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
        process_running "$pid" || break
        sleep 0.05
    done
    if process_running "$pid"; then kill -KILL "$pid" 2>/dev/null || true; fi
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    local pid
    if [[ -n $app_pid ]]; then stop_process "$app_pid"; fi
    stop_clipboard_owner
    for pid in "${cleanup_pids[@]}"; do
        stop_process "$pid"
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The program must reach only the server the test starts, whatever the
# caller's session is, and collate as the expected orders assume.
unset WAYLAND_DISPLAY DISPLAY QT_QPA_PLATFORM XAUTHORITY QT_SCALE_FACTOR QT_STYLE_OVERRIDE
export LC_ALL=C.UTF-8
# Nor the caller's session bus, where a running window would take the test's
# words: a test without a bus of its own (session-bus.sh) gets an address where
# none listens, so every start opens its own window, as without a bus. With no
# address at all, libdbus (which the toolkit's accessibility bridge uses)
# forks to autolaunch a bus under X11, and in a sanitized build the forked
# child can hang on an allocator lock that another thread held at the fork.
if [[ -z ${LUMARKO_OWN_SESSION_BUS:-} ]]; then
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
fi

# Starts Xvfb on a display it picks itself and exports DISPLAY. The server
# writes the number to the pipe once it accepts connections, so no other
# test's server is ever taken for ours.
start_xvfb() {
    need Xvfb
    local pipe=$work/xvfb.display number='' pid
    mkfifo "$pipe"
    # -noreset: by default the server resets when its last client leaves, and
    # a program started during the reset cannot connect (a test that closes a
    # window and starts the next program met it on a busy machine).
    Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$pipe" >"$work/xvfb.log" 2>&1 &
    pid=$!
    cleanup_pids+=("$pid")
    read -r -t "$wait_seconds" number <"$pipe" || true
    [[ $number =~ ^[0-9]+$ ]] || fail "Xvfb reported no display within ${wait_seconds}s: $(cat "$work/xvfb.log")"
    export DISPLAY=:$number
    # Programs on this server use it, not a Wayland compositor the session may offer.
    export QT_QPA_PLATFORM=xcb
}

# The lists of the end-to-end fixtures, sorted:
#   esperanto.txt: akvo, arbo, ĉevalo, domo, kato, pomo   (upper view, F1)
#   deutsch.txt:   Apfel, Baum, Fuß, Haus, Katze, Wasser  (lower view, F2)
fixtures=$(cd "$(dirname "${BASH_SOURCE[0]}")/../e2e/fixtures" && pwd)

# Makes $work/NAME a program folder of its own, with the program under test
# and the named lists of the fixtures, and prints its path: the program reads
# its lists beside itself, never from the current directory.
make_folder() {
    local folder=$work/$1 list
    shift
    mkdir -p "$folder"
    install_program "$folder"
    for list in "$@"; do
        cp "$fixtures/$list" "$folder/"
    done
    echo "$folder"
}

# Puts a copy of the built program $program into the folder as lumarko, with
# the window module beside it where the build makes one: the program loads it
# from its own folder first, and a sanitizer build's dlopen, which ASan
# intercepts, does not search the program's run path.
install_program() {
    local folder=$1 module
    cp "$program" "$folder/lumarko"
    module=$(dirname "$program")/lumarko-window.so
    if [[ -f $module ]]; then
        cp "$module" "$folder/"
    fi
}

# Starts the program of a folder that make_folder made, with the arguments.
start_program_from() {
    local folder=$1
    shift
    start_program "$folder/lumarko" "$@"
}

# Starts the program (any command that ends in it) in a folder that is not
# its own, so that only its own folder can supply the dictionaries.
start_program() {
    start_program_in "$work" "$@"
}
start_program_in() {
    local folder=$1
    shift
    (cd "$folder" && exec "$@") >"$work/program.log" 2>&1 &
    app_pid=$!
}

# Prints the id of a visible window whose name matches, owned by the program
# (or by the process $3). Fails at once if the program ends instead.
find_window() {
    local pattern=$1 what=$2 owner=${3:-$app_pid}
    found_window=
    poll window_shown "$pattern" "$owner" || fail "$what did not appear within ${wait_seconds}s"
    echo "$found_window"
}
window_shown() {
    process_running "$app_pid" || fail "the program ended before a window \"$1\" appeared"
    found_window=$(xdotool search --all --onlyvisible --pid "$2" --name "$1" 2>/dev/null | head -n 1)
    [[ -n $found_window ]]
}
window_gone() {
    ! xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" >/dev/null 2>&1
}

# No window manager runs, so the test gives the focus itself.
focus() {
    timeout "$wait_seconds" xdotool windowfocus --sync "$1" || fail "window $1 did not take the focus"
}

# Asks the window to close as a window manager does ($closewindow is the
# helper program that sends WM_DELETE_WINDOW).
close_window() {
    "$closewindow" "$1" || fail "could not send the close request to window $1"
}

# Waits for the program to end (its window was closed) and expects exit code 0.
expect_exit_zero() {
    local how=$1 code=0
    poll program_ended || fail "the program did not end within ${wait_seconds}s after $how"
    wait "$app_pid" || code=$?
    app_pid=
    [[ $code -eq 0 ]] || fail "the program ended with exit code $code after $how, expected 0"
    step "$how: the program ended with exit code 0"
}
program_ended() {
    process_ended "$app_pid"
}

# The clipboard's text in $clipboard; false while nobody offers text. An owner
# that never answers counts as none.
read_clipboard() {
    clipboard=$(timeout 5 xclip -selection clipboard -o 2>/dev/null)
}
clipboard_is() {
    read_clipboard && [[ $clipboard == "$1" ]]
}
clipboard_is_not() {
    read_clipboard && [[ $clipboard != "$1" ]]
}

# Puts the text on the clipboard and waits until the clipboard holds it: an
# xclip of the test's own serves it until another client takes the clipboard.
set_clipboard() {
    local text=$1
    stop_clipboard_owner
    printf '%s' "$text" >"$work/clipboard"
    xclip -quiet -selection clipboard -i "$work/clipboard" >/dev/null 2>&1 &
    clipboard_owner=$!
    poll clipboard_is "$text" || fail "the clipboard did not take '$text'"
}
stop_clipboard_owner() {
    if [[ -n $clipboard_owner ]]; then stop_process "$clipboard_owner"; fi
    clipboard_owner=
}

# Presses the keys and sets $copied to the text they put on the clipboard. A
# marker goes there first and must be gone afterwards, so an old copy never
# passes for a new one. Only the clipboard counts, never the primary selection.
copy_with() {
    local keys=$1 marker="marker-$RANDOM$RANDOM"
    set_clipboard "$marker"
    xdotool key --clearmodifiers "$keys"
    poll clipboard_is_not "$marker" || fail "$keys put nothing on the clipboard within ${wait_seconds}s"
    copied=$clipboard
    stop_clipboard_owner
}

# Reads both views through F1 (upper) and F2 (lower) until they show the
# expected texts: the search runs a while after the last key.
expect_views() {
    local label=$1 upper=$2 lower=$3
    poll views_are "$upper" "$lower" ||
        fail "$label: the views show '$shown_upper' / '$shown_lower', expected '$upper' / '$lower'"
    step "$label: '$shown_upper' / '$shown_lower'"
}
views_are() {
    copy_with F1
    shown_upper=$copied
    copy_with F2
    shown_lower=$copied
    [[ $shown_upper == "$1" && $shown_lower == "$2" ]]
}

# The search box's text, read through Ctrl+C. The keys typed before it are
# handled before it, so this also shows that they all arrived.
expect_search_text() {
    copy_with ctrl+c
    [[ $copied == "$1" ]] || fail "the search box holds '$copied', expected '$1'"
}

