# Sourced after whole-program.sh by the tests of the Windows build: the program
# under Wine in the test's own X server, as a Windows user runs it.
#
# Wine runs in the build tree's prefix (WINEPREFIX, set by the test), with a
# Wine server of the test's own: the server is ended before the test and after
# it, so that Wine's desktop process, which serves the clipboard, talks to this
# test's X server and no other.

need_wine() {
    wine=${LUMARKO_WINE:-}
    [[ -n $wine && -x $wine ]] || fail "no Wine program in LUMARKO_WINE (scripts/install-deps.sh --windows installs wine64)"
    wineserver=$(dirname "$(realpath "$wine")")/wineserver
    [[ -x $wineserver ]] || wineserver=$(command -v wineserver) || fail "no wineserver beside $wine"
    [[ -n ${WINEPREFIX:-} ]] || fail "WINEPREFIX is not set"
    export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
}

end_wine_server() {
    "$wineserver" --kill 2>/dev/null || true
    "$wineserver" --wait 2>/dev/null || true
}

# Call after start_xvfb.
start_wine() {
    need_wine
    end_wine_server
    cleanup_wine_server=1
}
cleanup_with_wine() {
    if [[ -n ${cleanup_wine_server:-} ]]; then
        if [[ -n $app_pid ]]; then stop_process "$app_pid"; app_pid=; fi
        end_wine_server
    fi
    cleanup
}
trap cleanup_with_wine EXIT

# Puts the built program with its DLLs and plugins (the build's bin folder
# holds them beside it) into FOLDER.
copy_windows_program() {
    local bin=$1 folder=$2
    mkdir -p "$folder"
    cp "$bin"/lumarko.exe "$bin"/lumarko.com "$bin"/*.dll "$folder/"
    cp -r "$bin/platforms" "$bin/styles" "$folder/"
    rm -f "$folder/Qt6Test.dll" "$folder/platforms/qoffscreen.dll"
}

# Windows windows carry no process id Xvfb could match to ours: the test's X
# server shows only the program's windows, so a window is found by its name.
window_shown() {
    process_running "$app_pid" || fail "the program ended before a window \"$1\" appeared"
    found_window=$(xdotool search --all --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [[ -n $found_window ]]
}
window_gone() {
    ! xdotool search --all --onlyvisible --name "$1" >/dev/null 2>&1
}
windows_shown() {
    xdotool search --all --onlyvisible --name "$1" 2>/dev/null | wc -l
}

# Closes the window as a Windows user does, with Alt+F4.
close_window() {
    focus "$1"
    xdotool key --clearmodifiers alt+F4
}

# Text that xdotool cannot type into a Wine window (letters beyond ASCII)
# goes there through the clipboard, as a user pastes it.
paste_text() {
    local text=$1 owner
    printf '%s' "$text" >"$work/paste"
    xclip -quiet -selection clipboard -i "$work/paste" >/dev/null 2>&1 &
    owner=$!
    cleanup_pids=("$owner" "${cleanup_pids[@]}")
    poll clipboard_is "$text" || fail "the clipboard did not take '$text'"
    xdotool key --clearmodifiers ctrl+v
    expect_search_text "$text"
    stop_process "$owner"
    cleanup_pids=("${cleanup_pids[@]:1}")
}
