#!/usr/bin/env bash
# Builds Qt's base modules for 64-bit Windows with Debian's MinGW-w64, from
# the source of Debian's own qt6-base package (the version of the host's Qt,
# whose moc, rcc and uic the cross build runs), and installs them into a cache
# outside the work tree. The cache is keyed by Qt's Debian version, the
# compiler, the configure options and our patches, so a second run, or a run
# from another clone, reuses it at once. Prints the Qt prefix as its last line.
#
# Nothing is downloaded but from the Debian archive this machine installs
# qt6-base-dev from; apt's own configuration is left untouched (the source
# entry and its index live in the cache).
#
# Environment: LUMARKO_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/lumarko),
# LUMARKO_JOBS (default: all cores).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")

cache=${LUMARKO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumarko}
triplet=x86_64-w64-mingw32
cxx=$triplet-g++-posix
jobs=${LUMARKO_JOBS:-$(nproc)}

die() { echo "windows-qt: $*" >&2; exit 1; }

command -v "$cxx" >/dev/null || die "$cxx is missing (scripts/install-deps.sh --windows installs it)"
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) ||
    die "qt6-base-dev is not installed: the cross build needs the host's Qt of the same version"
[[ -n $qt_version ]] || die "qt6-base-dev is not installed"

# Only what the program uses: widgets, the network module for the hand-over's
# named pipe (QLocalServer, QLocalSocket), and the test library for the suites
# under Wine. Fonts and shaping come with Qt (FreeType, HarfBuzz); collation is
# the system's, so no ICU.
# - The +dfsg source lacks wintab, which tablet events need.
# - Qt 6.4's qwindows.dll fails to link with DirectWrite 3 but without Direct 2D;
#   the program needs neither.
configure_options=(
    -release -shared -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests -nomake benchmarks
    -no-opengl -no-feature-vulkan -no-dbus -no-icu -no-openssl
    -no-feature-sql -no-feature-printsupport -no-feature-xml
    -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3
    -no-libjpeg -no-gif
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
)

shopt -s nullglob
patches=("$here"/windows-qt/*.patch)
compiler_version=$("$cxx" -dumpfullversion)
key_input=$(printf '%s\n' "$qt_version" "$compiler_version" "${configure_options[@]}"
            cat "$here/windows-qt/toolchain.cmake" "${patches[@]}")
key=$(sha256sum <<<"$key_input" | cut -c1-12)
prefix=$cache/qt-mingw/${qt_version//[^A-Za-z0-9.+-]/_}-gcc$compiler_version-$key

if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache/qt-mingw"
exec 9>"$cache/qt-mingw/.lock"
flock 9
if [[ -f $prefix/.complete ]]; then   # built by a run we waited for
    echo "$prefix"
    exit 0
fi

work=$cache/qt-mingw/work-$key
mkdir -p "$work"

# --- the source, from the archive that gave the host its qt6-base-dev
fetch_source() {
    local origin uri suite component apt_dir
    origin=$(apt-cache policy qt6-base-dev | awk -v v="$qt_version" '
        $1 == "***" { here = ($2 == v); next }
        NF == 2 && $2 ~ /^[0-9]+$/ { here = ($1 == v); next }
        here && $2 ~ /^(https?|file):/ && $NF == "Packages" { print $2, $3; exit }')
    [[ -n $origin ]] || die "cannot tell which archive qt6-base-dev $qt_version comes from (apt-cache policy)"
    read -r uri suite <<<"$origin"
    component=${suite#*/}
    suite=${suite%%/*}
    apt_dir=$work/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
    echo "deb-src $uri $suite $component" >"$apt_dir/sources.list"
    local apt_options=(
        -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir"
        -o APT::Sandbox::User=root -q)
    echo "windows-qt: fetching qt6-base $qt_version source from $uri $suite" >&2
    apt-get "${apt_options[@]}" update >&2
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$qt_version" >&2)
    rm -rf "$work/src"
    dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$work/src" >&2
    for patch in "${patches[@]}"; do
        patch -d "$work/src" -p1 --forward <"$patch" >&2
    done
    touch "$work/src/.unpacked"
}
[[ -f $work/src/.unpacked ]] || fetch_source

# --- configure, build and install, with ccache so that an interrupted build
# resumes in minutes (Qt's precompiled headers need the sloppiness)
export CCACHE_DIR=${CCACHE_DIR:-$cache/ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

started=$(date +%s)
rm -rf "$work/build" "$prefix"
mkdir -p "$work/build"
echo "windows-qt: building Qt $qt_version for Windows into $prefix (about 25 CPU-minutes the first time)" >&2
(cd "$work/build" && "$work/src/configure" -prefix "$prefix" "${configure_options[@]}" -- \
    -DCMAKE_TOOLCHAIN_FILE="$here/windows-qt/toolchain.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${launcher[@]}") >"$work/configure.log" 2>&1 ||
    { tail -40 "$work/configure.log" >&2; die "configure failed; the whole log is $work/configure.log"; }
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
    { grep -m20 -B2 -A10 -E 'error|FAILED' "$work/build.log" >&2 || tail -40 "$work/build.log" >&2
      die "the build failed; the whole log is $work/build.log"; }
cmake --install "$work/build" --strip >"$work/install.log" 2>&1 ||
    { tail -20 "$work/install.log" >&2; die "install failed; see $work/install.log"; }

touch "$prefix/.complete"
rm -rf "$work"
echo "windows-qt: Qt for Windows built in $(( ($(date +%s) - started) / 60 )) minutes" >&2
echo "$prefix"
