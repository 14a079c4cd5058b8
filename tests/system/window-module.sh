#!/usr/bin/env bash
# The window as a module of its own (LUMARKO_WINDOW_MODULE): the console's
# commands load none of the window's libraries, and a start without the
# module beside the program says so and ends with the exit code of a missing
# library.
#
# Usage: window-module.sh <lumarko executable>
set -euo pipefail

source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<lumarko executable>" 1 1 "$@"
program=$(realpath "$1")
[[ -x $program ]] || fail "no program at $program"

folder=$(make_folder program)
[[ -f $folder/lumarko-window.so ]] || fail "no lumarko-window.so beside $program"
printf 'Hund ;hundo\n' >"$folder/deutsch.txt"
printf 'hundo ;Hund\n' >"$folder/esperanto.txt"

# Every library the dynamic loader opens, whether linked or loaded later.
for command in "--print Hund" --help --version; do
    # shellcheck disable=SC2086 # the command's words
    LD_DEBUG=files "$folder/lumarko" $command >"$work/out.txt" 2>"$work/loader.txt" ||
        fail "lumarko $command ended with an error"
    if grep -E 'file=[^ ]*(libQt6Gui|libQt6Widgets|libQt6DBus|lumarko-window)' "$work/loader.txt" >"$work/gui.txt"; then
        fail "lumarko $command loads the window's libraries: $(sed 's/^ *[0-9]*: *//' "$work/gui.txt" | head -n 3)"
    fi
    grep -q 'file=[^ ]*libQt6Core' "$work/loader.txt" || fail "LD_DEBUG showed no library at all for lumarko $command"
    step "lumarko $command: no GUI library"
done

rm "$folder/lumarko-window.so"
exit_code=0
"$folder/lumarko" >"$work/out.txt" 2>"$work/err.txt" || exit_code=$?
[[ $exit_code -eq 127 ]] || fail "without its module the window's start ended with $exit_code, not 127"
grep -q '^lumarko: the window cannot be opened: .*lumarko-window\.so' "$work/err.txt" ||
    fail "without its module the start said: $(cat "$work/err.txt")"
step "without lumarko-window.so: exit code 127, $(cat "$work/err.txt")"
step "passed"
