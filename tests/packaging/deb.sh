#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks its control fields,
# unpacks it into a temporary root, checks that it carries the build's
# dictionaries and names their licence beside the program's in its copyright
# file, and starts the unpacked program through its bin/ launcher under an
# Xvfb of its own: the window must show the first entries of the packaged
# dictionaries (as the packaged program's console lookup prints them), carry
# the window class its desktop entry names, and end with exit code 0 when
# closed.
#
# Usage: deb.sh <cpack> <build dir> <closewindow helper>
set -euo pipefail

name=deb
source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<cpack> <build dir> <closewindow helper>" 3 3 "$@"
cpack=$1
build=$(realpath "$2")
closewindow=$(realpath "$3")

need dpkg-deb Xvfb xdotool xclip xprop cmp

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/package/lumarko_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single lumarko_*.deb: $(ls "$work/package")"
deb=${debs[0]}
step "built $(basename "$deb")"

field() {
    dpkg-deb --field "$deb" "$1"
}
[[ $(field Package) == lumarko ]] || fail "the package is named '$(field Package)'"
[[ -n $(field Maintainer) ]] || fail "the package names no maintainer"
[[ -n $(field Section) ]] || fail "the package has no section"
# Every library the program links must be a dependency, or an installed
# package may start without Qt's widgets or the collation.
depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 'libicu[0-9]+' libstdc\\+\\+6 libc6; do
    [[ $depends =~ (^|, )$library( |,|$) ]] || fail "Depends lacks $library: '$depends'"
done
[[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: '$(field Recommends)'"
# Without the German Hunspell dictionary inflected German words find fewer base forms.
[[ $(field Recommends) == *hunspell-de-de* ]] || fail "Recommends lacks hunspell-de-de: '$(field Recommends)'"
step "depends on: $depends"

root=$work/root
dpkg-deb -x "$deb" "$root"
launcher=$root/usr/bin/lumarko
[[ -L $launcher ]] || fail "the package has no launcher link usr/bin/lumarko"
desktop=$(echo "$root"/usr/share/applications/*.desktop)
[[ -f $desktop ]] || fail "the package has no desktop file"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")

# The word lists beside the program are the build's, and the copyright file
# gives them their own licence by file.
for list in deutsch.txt esperanto.txt; do
    cmp -s "$root/usr/lib/lumarko/$list" "$build/bin/$list" ||
        fail "the package's lib/lumarko/$list differs from the build's"
done
copyright=$root/usr/share/doc/lumarko/copyright
[[ -f $copyright ]] || fail "the package has no usr/share/doc/lumarko/copyright"
# The license of each Files paragraph, as "files: license" lines.
licenses=$(awk '/^Files:/ { files = substr($0, 8) } /^License:/ && files { print files ": " substr($0, 10); files = "" }' \
    "$copyright")
[[ $licenses == "*: MIT"$'\n'"data/deutsch.txt data/esperanto.txt: GPL-2.0-only" ]] ||
    fail "the copyright file gives the files these licenses: $licenses"
for license in MIT GPL-2.0-only; do
    awk -v license="License: $license" 'named && /^ ./ { text = 1 } { named = ($0 == license) } END { exit !text }' \
        "$copyright" || fail "the copyright file has no text for the $license license"
done
step "dictionaries and their GPL-2.0-only licence in place"

# The first entries of the packaged dictionaries, whatever they hold.
first=$("$launcher" --print) || fail "the packaged program's --print failed: $first"
first_upper=$(sed -n 1p <<<"$first")
first_lower=$(sed -n 2p <<<"$first")

start_xvfb
step "X server on $DISPLAY"
start_program "$launcher"
window=$(find_window 'Deutsch-Esperanto' "the main window")
shown=$(xdotool getwindowname "$window")
[[ $shown == "$caption" ]] || fail "the window is titled '$shown', expected '$caption'"

# Docks match StartupWMClass against the window's class, the second string.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[[ $class == "$wm_class" ]] || fail "the window's class is '$class', the desktop entry names '$wm_class'"
step "window class '$class' matches StartupWMClass"

focus "$window"
expect_views "first entries" "$first_upper" "$first_lower"

close_window "$window"
expect_exit_zero "closing the window"
step "passed"
