# A headless sway of the test's own for the Wayland whole-program tests, sourced
# after whole-program.sh: no X server anywhere, and every step waits on the
# compositor's own state through its IPC socket, so nothing depends on pixels
# or on the pointer.

need sway swaymsg jq setpriv
[[ -n $(find /usr/lib /usr/local/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' 2>/dev/null) ]] ||
    fail "Qt's wayland platform plugin is not installed (package qt6-wayland)"

# poll with a limit of its own: on a busy machine a sanitized program may take
# long to start, but it is never timed.
within() {
    local seconds=$1
    shift
    wait_seconds=$seconds poll "$@"
}

# Starts sway and sets wayland_socket. sway refuses to start as root, so root
# runs it as nobody; its runtime folder (sockets) must belong to the user that
# runs it, and to no one else.
start_sway() {
    local compositor=()
    sway_runtime=$work/sway
    mkdir -m 700 "$sway_runtime"
    if [[ $EUID -eq 0 ]]; then
        compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        chown nobody:nogroup "$sway_runtime"
        chmod 711 "$work"
    fi
    # No bar, no X server, no key bindings: only the tree and the IPC socket.
    printf 'xwayland disable\n' >"$work/sway.conf"
    chmod 644 "$work/sway.conf"
    (cd "$sway_runtime" && XDG_RUNTIME_DIR=$sway_runtime HOME=$sway_runtime WLR_BACKENDS=headless \
        WLR_RENDERER=pixman exec "${compositor[@]}" sway --config "$work/sway.conf") >"$work/sway.log" 2>&1 &
    sway_pid=$!
    cleanup_pids=("$sway_pid" "${cleanup_pids[@]}")
    within 60 sway_ready || fail "sway answered no IPC request with an active output: $(cat "$work/sway.log")"
    wayland_socket=$(compgen -G "$sway_runtime/wayland-[0-9]" || true)
    [[ -S $wayland_socket ]] || fail "sway opened no Wayland socket: $(ls -l "$sway_runtime")"
    # The program's runtime folder is its own: sway's belongs to another user when root runs it.
    program_runtime=$work/program-runtime
    mkdir -m 700 "$program_runtime"
    step "sway on $(basename "$wayland_socket"), headless output active"
}
sway_ipc() {
    SWAYSOCK=$ipc_socket timeout 10 swaymsg "$@"
}
sway_ready() {
    kill -0 "$sway_pid" 2>/dev/null || fail "sway ended at start: $(cat "$work/sway.log")"
    ipc_socket=$(compgen -G "$sway_runtime/sway-ipc.*.sock") &&
        sway_ipc -t get_outputs 2>/dev/null | jq -e 'any(.[]; .active)' >/dev/null
}

# Replaces the calling (sub)shell by the program, with the given arguments, on
# the compositor alone: no X display to fall back to. Run it with & (then $! is
# the program) or inside ( ).
run_on_wayland() {
    cd "$work" && exec env -u DISPLAY XDG_RUNTIME_DIR="$program_runtime" WAYLAND_DISPLAY="$wayland_socket" \
        QT_QPA_PLATFORM=wayland "$program" "$@"
}

# The views of process $1 in sway's tree, one JSON object a line.
views_of() {
    sway_ipc -t get_tree | jq -c --argjson pid "$1" \
        '[recurse(.nodes[]?, .floating_nodes[]?) | select(.pid == $pid)] | .[]
         | {shell, app_id, name, visible, focused}'
}
