#!/usr/bin/env bash
# The Windows packages as a user takes them: the portable zip unpacked in a
# folder of its own, and the installer run silently for all users and for the
# current user, then the uninstaller. Each installed program prints entries and
# opens its window under Wine, with word lists of the test's own in place of
# the shipped ones.
#
# Usage: packages.sh <cmake> <build dir> <clipboard helper>
set -euo pipefail

name=windows_packages
source "$(dirname "$0")/../lib/whole-program.sh"
source "$(dirname "$0")/../lib/wine.sh"

expect_arguments "<cmake> <build dir> <clipboard helper>" 3 3 "$@"
cmake=$1
build=$(realpath "$2")
clipboard_helper=$(realpath "$3")
need Xvfb xdotool

step "making the packages"
"$cmake" --build "$build" --target windows_packages >"$work/packages.log" 2>&1 ||
    fail "the packages were not made: $(tail -n 20 "$work/packages.log")"
zips=("$build"/packages/lumarko-*-windows-x64.zip)
installers=("$build"/packages/lumarko-*-windows-x64-setup.exe)
[[ ${#zips[@]} -eq 1 && -f ${zips[0]} ]] || fail "no single zip in $build/packages"
[[ ${#installers[@]} -eq 1 && -f ${installers[0]} ]] || fail "no single installer in $build/packages"

start_xvfb
# A Wine prefix of the test's own, as on a machine where Lumarko was never
# installed: the installer takes its mode from the registry entry of an
# earlier installation, so an entry that another run left behind would choose
# where this one goes.
need_wine
export WINEPREFIX=$work/wineprefix
(cd "$work" && DISPLAY='' timeout "$wait_seconds" "$wine" wineboot --init) >"$work/wineboot.log" 2>&1 ||
    fail "wineboot made no Wine prefix: $(tail -n 20 "$work/wineboot.log")"
start_wine

# The program in FOLDER, with the fixture lists, prints an entry and shows its
# window; the window closes with Alt+F4 and the program ends with 0.
expect_program_works() {
    local folder=$1 what=$2 code=0
    [[ -f $folder/lumarko.exe ]] || fail "$what: no lumarko.exe in $folder"
    [[ -s $folder/deutsch.txt && -s $folder/esperanto.txt ]] || fail "$what: the word lists are missing"
    [[ -s $folder/COPYING.txt ]] || fail "$what: the terms (COPYING.txt) are missing"
    cp "$fixtures/deutsch.txt" "$fixtures/esperanto.txt" "$folder/"
    (cd "$work" && timeout "$wait_seconds" "$wine" "$folder/lumarko.exe" --print kato) \
        >"$work/print.out" 2>"$work/print.err" || code=$?
    [[ $code -eq 0 ]] || fail "$what: --print ended with $code: $(cat "$work/print.err")"
    [[ $(tr -d '\r' <"$work/print.out") == $'kato = Katze\nKatze = kato' ]] ||
        fail "$what: --print kato printed '$(cat "$work/print.out")'"
    start_program_from "$folder" Baum
    local window
    window=$(find_window 'Deutsch-Esperanto' "$what: the main window")
    focus "$window"
    expect_views "$what: the window" 'ĉevalo = Pferd' 'Baum = arbo'
    close_window "$window"
    expect_exit_zero "$what: Alt+F4"
}

step "the portable zip, unpacked into a folder of the user's"
unpacked="$work/Mein Wörterbuch"
mkdir -p "$unpacked"
(cd "$unpacked" && "$cmake" -E tar xf "${zips[0]}") || fail "the zip did not unpack"
folders=("$unpacked"/*)
[[ ${#folders[@]} -eq 1 && -d ${folders[0]} ]] || fail "the zip holds more than one folder"
[[ -f ${folders[0]}/platforms/qwindows.dll ]] || fail "the zip lacks platforms/qwindows.dll"
expect_program_works "${folders[0]}" "the unpacked zip"

drive_c=$WINEPREFIX/drive_c
# Runs the installer or an uninstaller with its arguments and waits for it.
run_setup() {
    local code=0
    (cd "$work" && timeout "$wait_seconds" "$wine" "$@") >"$work/setup.log" 2>&1 || code=$?
    [[ $code -eq 0 ]] || fail "$* ended with $code: $(cat "$work/setup.log")"
}
# The entry that Settings, Apps lists, in the registry of HKLM (all users) or
# HKCU (the current user): reg answers 0 when it finds it, 1 when it does not.
apps_entry() {
    local code=0
    (cd "$work" && timeout "$wait_seconds" "$wine" reg query \
        "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\org.lumarko.Lumarko") >/dev/null 2>&1 || code=$?
    [[ $code -le 1 ]] || fail "reg query $1 ended with $code"
    return "$code"
}
# The uninstaller runs from a copy of itself and returns at once; it is done
# when the program and its entry in Apps are gone (the entry goes last).
uninstalled() {
    local folder=$1 root=$2
    [[ ! -e $folder/lumarko.exe ]] && ! apps_entry "$root"
}

step "the installer for all users, silently"
installed="$drive_c/Program Files/Lumarko"
run_setup "${installers[0]}" /S
expect_program_works "$installed" "installed for all users"
[[ -f "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Lumarko.lnk" ]] ||
    fail "no Start-menu entry for all users"
[[ -f $installed/uninstall.exe ]] || fail "no uninstaller in $installed"
apps_entry HKLM || fail "no entry in Apps for all users"
run_setup "$installed/uninstall.exe" /S
poll uninstalled "$installed" HKLM || fail "the uninstaller left $installed/lumarko.exe or the entry in Apps"
[[ ! -e "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Lumarko.lnk" ]] ||
    fail "the uninstaller left the Start-menu entry"

step "the installer for the current user, silently"
run_setup "${installers[0]}" /S /CurrentUser
installed=$(find "$drive_c/users" -path '*/AppData/Local/Programs/Lumarko' -type d | head -n 1)
[[ -n $installed ]] || fail "nothing installed under the user's AppData\\Local\\Programs"
expect_program_works "$installed" "installed for the current user"
apps_entry HKCU || fail "no entry in Apps for the current user"
run_setup "$installed/uninstall.exe" /S
poll uninstalled "$installed" HKCU || fail "the uninstaller left $installed/lumarko.exe or the entry in Apps"

step "passed"
