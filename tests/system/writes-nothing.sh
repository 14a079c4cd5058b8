#!/usr/bin/env bash
# The program writes nothing: run it in its own Xvfb with a fresh, empty HOME,
# XDG folders, TMPDIR and working directory, from a program folder of its own;
# search, copy with F1 and close the window as a user does. Afterwards the
# program folder must be byte-for-byte as before and every other folder empty.
#
# Usage: writes-nothing.sh <lumarko executable> <closewindow helper>
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <lumarko executable> <closewindow helper>" >&2
    exit 2
fi
program=$(realpath "$1")
closewindow=$(realpath "$2")

for tool in Xvfb xdotool sha256sum; do
    command -v "$tool" >/dev/null || { echo "writes-nothing: $tool is not installed" >&2; exit 1; }
done
[[ -x $program ]] || { echo "writes-nothing: no program at $program" >&2; exit 1; }

work=$(mktemp -d)
source "$(dirname "$0")/xsession.sh"
trap 'xsession_cleanup; rm -rf "$work"' EXIT

# Every file and folder below $1 with its type, size and checksum.
snapshot() {
    (cd "$1" && find . -mindepth 1 -printf '%y %s %p\n' | LC_ALL=C sort &&
        find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

folder="$work/Wörter buch"
mkdir -p "$folder"
cp "$program" "$folder/lumarko"
printf 'Haus ;domo\nBaum ;arbo\nApfel ;pomo\n' >"$folder/deutsch.txt"
printf 'domo ;Haus\narbo ;Baum\npomo ;Apfel\n' >"$folder/esperanto.txt"

# The only folders the program could write to besides its own: all empty.
fresh=$work/fresh
for name in home config data cache state runtime tmp cwd; do
    mkdir -p "$fresh/$name"
done
chmod 0700 "$fresh/runtime"

before=$(snapshot "$folder")

start_xvfb 200
step "X server on $DISPLAY"

# Nothing of the caller's session: only what a desktop start provides, all of
# it pointing into the fresh folders. Sanitizer settings pass through so that
# a sanitized build reports what it finds.
environment=(
    PATH=/usr/bin:/bin DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
    HOME="$fresh/home" XDG_CONFIG_HOME="$fresh/config" XDG_DATA_HOME="$fresh/data"
    XDG_CACHE_HOME="$fresh/cache" XDG_STATE_HOME="$fresh/state"
    XDG_RUNTIME_DIR="$fresh/runtime" TMPDIR="$fresh/tmp"
)
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [[ -n ${!name:-} ]] && environment+=("$name=${!name}")
done
(cd "$fresh/cwd" && exec env -i "${environment[@]}" "$folder/lumarko" >"$work/program.log" 2>&1) &
app_pid=$!

window=$(wait_for_window 30)
xdotool windowfocus --sync "$window"
xdotool type --delay 50 baum
sleep 0.5
xdotool key F1
xdotool key ctrl+c
sleep 0.2
step "searched and copied"

close_and_wait "$window" 15
[[ $exit_code -eq 0 ]] || fail "the program ended with exit code $exit_code (output: $(cat "$work/program.log"))"
step "window closed, exit code 0"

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
