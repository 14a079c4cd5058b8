# Sourced after whole-program.sh by the tests of the Windows build: the program
# under Wine in the test's own X server, as a Windows user runs it.
#
# Wine runs in the build tree's prefix (WINEPREFIX, set by the test), with a
# Wine server of the test's own: the server is ended before the test and after
# it, so that Wine's desktop process, which serves the clipboard, talks to this
# test's X server and no other. LUMARKO_WINEDEBUG, when set, takes the place
# of WINEDEBUG=-all to trace a test (for example +timestamp,+pid,+clipboard).

need_wine() {
    wine=${LUMARKO_WINE:-}
    [[ -n $wine && -x $wine ]] || fail "no Wine program in LUMARKO_WINE (scripts/install-deps.sh --windows installs wine64)"
    wineserver=$(dirname "$(realpath "$wine")")/wineserver
    [[ -x $wineserver ]] || wineserver=$(command -v wineserver) || fail "no wineserver beside $wine"
    [[ -n ${WINEPREFIX:-} ]] || fail "WINEPREFIX is not set"
    export WINEDEBUG=${LUMARKO_WINEDEBUG:--all} WINEDLLOVERRIDES='mscoree,mshtml='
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

# Puts the built program with its DLLs and plugins into the folder: $bin,
# the build's bin folder, holds them beside it.
install_program() {
    local folder=$1
    mkdir -p "$folder"
    cp "$bin"/lumarko.exe "$bin"/lumarko.com "$bin"/*.dll "$folder/"
    cp -r "$bin/platforms" "$bin/styles" "$folder/"
    rm -f "$folder/Qt6Test.dll" "$folder/platforms/qoffscreen.dll"
}
start_program_from() {
    local folder=$1
    shift
    start_program "$wine" "$folder/lumarko.exe" "$@"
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

# The test's texts reach the clipboard from the Windows side, through the
# helper program $clipboard_helper (tests/windows/clipboard.cpp), and never
# from an X client: Wine's clipboard manager takes an X client's text into the
# Windows clipboard a while after the client took the X selection, and if the
# program copies meanwhile, that late import empties the clipboard and the
# program's copy is lost.
set_clipboard() {
    local text=$1 code=0
    printf '%s' "$text" >"$work/clipboard"
    (cd "$work" && timeout "$wait_seconds" "$wine" "$clipboard_helper" set <"$work/clipboard") \
        2>"$work/clipboard.err" || code=$?
    [[ $code -eq 0 ]] || fail "the clipboard helper ended with $code, without putting '$text' there: $(cat "$work/clipboard.err")"
    # Read through Wine's clipboard manager, which serves X clients the
    # Windows clipboard as it is at each request: from now on a read shows
    # this text or a later copy.
    poll clipboard_is "$text" || fail "the clipboard did not take '$text'"
}

# Text that xdotool cannot type into a Wine window (letters beyond ASCII)
# goes there through the clipboard, as a user pastes it from another Windows
# program. The helper renders the text only when the program asks for it and
# ends then: until it has, the program may still be about to read the
# clipboard, and the next copy's marker would be what it pastes.
paste_text() {
    local text=$1 offer code=0
    printf '%s' "$text" >"$work/paste"
    (cd "$work" && exec "$wine" "$clipboard_helper" offer <"$work/paste") >"$work/offer.out" 2>"$work/offer.err" &
    offer=$!
    cleanup_pids=("$offer" "${cleanup_pids[@]}")
    poll offered "$offer" || fail "the clipboard did not take the offer of '$text': $(cat "$work/offer.err")"
    xdotool key --clearmodifiers ctrl+v
    poll process_ended "$offer" || fail "ctrl+v did not take '$text' from the clipboard within ${wait_seconds}s"
    wait "$offer" || code=$?
    cleanup_pids=("${cleanup_pids[@]:1}")
    [[ $code -eq 0 ]] || fail "ctrl+v did not take '$text': the clipboard helper ended with $code: $(cat "$work/offer.err")"
    expect_search_text "$text"
}
offered() {
    grep -q '^offered' "$work/offer.out" && return
    process_running "$1" || fail "the clipboard helper ended without an offer: $(cat "$work/offer.err")"
    return 1
}
