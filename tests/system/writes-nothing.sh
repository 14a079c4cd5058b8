#!/usr/bin/env bash
# The program writes nothing: run it in its own Xvfb with a fresh, empty HOME,
# XDG folders, TMPDIR and working directory, from a program folder of its own;
# search, copy both views and the search text, and close the window as a user
# does, each checked by its effect. Afterwards the program folder must be
# byte-for-byte as before and every other folder empty.
#
# Usage: writes-nothing.sh <lumarko executable> <closewindow helper>
set -euo pipefail

source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<lumarko executable> <closewindow helper>" 2 2 "$@"
program=$(realpath "$1")
closewindow=$(realpath "$2")

need Xvfb xdotool xclip sha256sum
[[ -x $program ]] || fail "no program at $program"

# Every file and folder below $1 with its type, size and checksum.
snapshot() {
    (cd "$1" && find . -mindepth 1 -printf '%y %s %p\n' | LC_ALL=C sort &&
        find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

folder=$(make_folder "Wörter buch" deutsch.txt esperanto.txt)

# The only folders the program could write to besides its own: all empty.
fresh=$work/fresh
for dir in home config data cache state runtime tmp cwd; do
    mkdir -p "$fresh/$dir"
done
chmod 0700 "$fresh/runtime"

before=$(snapshot "$folder")

start_xvfb
step "X server on $DISPLAY"

# Nothing of the caller's session: only what a desktop start provides, all of
# it pointing into the fresh folders. Sanitizer settings pass through so that
# a sanitized build reports what it finds.
environment=(
    PATH=/usr/bin:/bin DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
    HOME="$fresh/home" XDG_CONFIG_HOME="$fresh/config" XDG_DATA_HOME="$fresh/data"
    XDG_CACHE_HOME="$fresh/cache" XDG_STATE_HOME="$fresh/state"
    XDG_RUNTIME_DIR="$fresh/runtime" TMPDIR="$fresh/tmp" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
)
for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS; do
    [[ -n ${!variable:-} ]] && environment+=("$variable=${!variable}")
done
start_program_in "$fresh/cwd" env -i "${environment[@]}" "$folder/lumarko"

window=$(find_window 'Deutsch-Esperanto' "the main window")
focus "$window"
# The search must move both views off their first entries.
expect_views "first entries" 'akvo = Wasser' 'Apfel = pomo'
xdotool type --delay 50 haus
expect_search_text haus
expect_views "search for haus, copied with F1 and F2" 'katalogo = Katalog' 'Haus = domo, *tier dombesto'

close_window "$window"
expect_exit_zero "closing the window"

after=$(snapshot "$folder")
if [[ $before != "$after" ]]; then
    diff <(echo "$before") <(echo "$after") >&2 || true
    fail "the program folder changed"
fi
created=$(cd "$fresh" && find . -mindepth 2 -printf '%y %p\n' | LC_ALL=C sort)
if [[ -n $created ]]; then
    echo "$created" >&2
    fail "the program created files or folders"
fi
step "passed: the program folder is unchanged and nothing was created"
