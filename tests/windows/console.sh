#!/usr/bin/env bash
# The Windows program in a console, as a user types it there: Wine gives a
# program started on a terminal a console of its own, so its text goes through
# the console's Unicode output. lumarko.com (what the console runs for
# "lumarko") prints the entries and passes on lumarko.exe's exit code;
# lumarko.exe, a GUI program, attaches to the console for --version.
#
# Usage: console.sh <folder of the built lumarko.exe>
set -euo pipefail

name=windows_console
source "$(dirname "$0")/../lib/whole-program.sh"
source "$(dirname "$0")/../lib/wine.sh"

expect_arguments "<folder of the built lumarko.exe>" 1 1 "$@"
bin=$(realpath "$1")
need script perl
need_wine
end_wine_server
cleanup_wine_server=1

# Runs the command on a terminal of its own; what the terminal shows, without
# its control sequences and carriage returns, in $shown, the exit code in $code.
on_terminal() {
    local command
    printf -v command '%q ' "$@"
    code=0
    (cd "$work" && timeout "$wait_seconds" script -qec "$command" /dev/null) >"$work/terminal" 2>&1 || code=$?
    # The console moves the cursor over a blank rather than writing it.
    shown=$(perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' "$work/terminal")
}

folder=$(make_folder program deutsch.txt esperanto.txt)

on_terminal "$wine" "$folder/lumarko.com" --print Fuß
[[ $code -eq 0 ]] || fail "lumarko --print Fuß ended with $code: $shown"
[[ $shown == $'katalogo = Katalog\nFuß = piedo' ]] || fail "lumarko --print Fuß showed '$shown'"
step "lumarko --print Fuß: '$shown'"

on_terminal "$wine" "$folder/lumarko.com" --print cxevalo
[[ $shown == $'ĉevalo = Pferd\nFuß = piedo' ]] || fail "lumarko --print cxevalo showed '$shown'"

on_terminal "$wine" "$folder/lumarko.exe" --version
[[ $code -eq 0 && $shown == *"Reta Vortaro"* ]] || fail "lumarko.exe --version ended with $code, showing '$shown'"
step "lumarko.exe --version attaches to the console"

rm "$folder/deutsch.txt"
on_terminal "$wine" "$folder/lumarko.com" --print kato
[[ $code -eq 1 ]] || fail "lumarko --print without deutsch.txt ended with $code, expected 1: $shown"
[[ $shown == *deutsch.txt* && $shown == *"kato = Katze"* ]] || fail "lumarko --print without deutsch.txt showed '$shown'"
step "a missing list: exit code 1 through lumarko.com"

step "passed"
