#!/usr/bin/env bash
# Installs the build into a temporary root, as a package build does, and checks
# the layout that desktops and the program rely on: the program with its
# dictionaries in one folder, a relative launcher link in bin/, and the desktop
# file, icons and metainfo named by the application id and valid to Debian's
# validators.
#
# Usage: install-tree.sh <cmake> <build dir> <application id>
set -euo pipefail

name=install-tree
source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<cmake> <build dir> <application id>" 3 3 "$@"
cmake=$1
build=$2
app_id=$3
need desktop-file-validate appstreamcli

root=$work/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"
usr=$root/usr

for file in lib/lumarko/lumarko lib/lumarko/deutsch.txt lib/lumarko/esperanto.txt; do
    [[ -f $usr/$file && ! -L $usr/$file ]] || fail "$file is not installed as a file"
done
[[ -x $usr/lib/lumarko/lumarko ]] || fail "lib/lumarko/lumarko is not executable"

# A relative link keeps working wherever the tree is unpacked.
[[ -L $usr/bin/lumarko ]] || fail "bin/lumarko is not a symbolic link"
target=$(readlink "$usr/bin/lumarko")
[[ $target == ../lib/lumarko/lumarko ]] || fail "bin/lumarko points to '$target', expected '../lib/lumarko/lumarko'"
[[ $(realpath "$usr/bin/lumarko") == "$(realpath "$usr/lib/lumarko/lumarko")" ]] ||
    fail "bin/lumarko does not reach the program"
step "program, dictionaries and launcher link in place"

desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
[[ -f $desktop ]] || fail "no desktop file at share/applications/$app_id.desktop"
[[ -f $metainfo ]] || fail "no metainfo at share/metainfo/$app_id.metainfo.xml"

desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/desktop.log")"
# It passes files with warnings and hints (a missing main category is only a
# hint): the entry is kept free of all of them.
if [[ -s $work/desktop.log ]]; then
    fail "desktop-file-validate: $(cat "$work/desktop.log")"
fi
appstreamcli validate --no-net --explain "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
# Infos pass too but show in software centres; only pedantic notes (such as the
# capital letter in the id) are let through.
if grep -q '^[EWI]:' "$work/appstream.log"; then
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
fi
step "desktop file and metainfo validate"

# The keys that tie the entry to the program, its icon and its windows.
desktop_key() {
    sed -n "s/^$1=//p" "$desktop" | head -n 1
}
[[ $(desktop_key Icon) == "$app_id" ]] || fail "Icon= is '$(desktop_key Icon)', expected '$app_id'"
[[ $(desktop_key Exec) == lumarko ]] || fail "Exec= is '$(desktop_key Exec)', expected 'lumarko' (the launcher in bin/)"
# Qt names the X11 window class after the application name.
[[ $(desktop_key StartupWMClass) == "$app_id" ]] ||
    fail "StartupWMClass= is '$(desktop_key StartupWMClass)', expected '$app_id'"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"

# Width and height from a PNG's header (big-endian, at bytes 16 and 20).
png_size() {
    local width height
    width=$(od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    height=$(od -An -tu1 -j20 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    echo "${width}x$height"
}
icons=$usr/share/icons/hicolor
grep -q '<svg' "$icons/scalable/apps/$app_id.svg" 2>/dev/null || fail "no scalable icon $app_id.svg"
for size in 16 22 24 32 48 64 128 256; do
    icon=$icons/${size}x$size/apps/$app_id.png
    [[ -f $icon ]] || fail "no ${size}x$size icon"
    [[ $(png_size "$icon") == "${size}x$size" ]] ||
        fail "the ${size}x$size icon is $(png_size "$icon") pixels"
done
step "icons in the hicolor theme at every size, named $app_id"

step "passed"
