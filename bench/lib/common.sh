# shellcheck shell=bash
# shellcheck disable=SC2154 # root, build and say() come from the sourcing script
# Shared by the bench scripts, sourced once root (the source tree) is set;
# the functions that build or install also use build (LUMARKO_BUILD_DIR or
# build/release) and say().

# Builds the given targets: with the release preset when no build folder was
# given, else in that folder as a Release build.
build_targets() {
    say "building $*"
    if [[ -z ${LUMARKO_BUILD_DIR:-} ]]; then
        (cd "$root" && cmake --preset release && cmake --build --preset release --target "$@") >&2
    else
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
        cmake --build "$build" --target "$@" >&2
    fi
}

# The locale the program is measured in: LUMARKO_LOCALE, else the German one
# most users have where it is installed, else C.UTF-8.
program_locale() {
    if [[ -n ${LUMARKO_LOCALE:-} ]]; then
        echo "$LUMARKO_LOCALE"
    elif locale -a 2>/dev/null | grep -qixE 'de_DE\.utf-?8'; then
        echo de_DE.UTF-8
    else
        echo C.UTF-8
    fi
}

# Sets program to the build's program as installed into WORK/install (cmake
# --install), unless LUMARKO_PROGRAM names one: a built program carries a run
# path to the build's folder, which an installed one does not search.
install_program() {
    local work=$1
    [[ -z ${LUMARKO_PROGRAM:-} ]] || return 0
    cmake --install "$build" --prefix "$work/install" >"$work/install.log" ||
        { say "cmake --install failed: $(cat "$work/install.log")"; exit 1; }
    program=$work/install/lib/lumarko/lumarko
}

# Copies the program into FOLDER as FOLDER/lumarko, with lumarko-window.so
# beside it where the program has one.
copy_program() {
    local folder=$1 module
    module=$(dirname "$program")/lumarko-window.so
    cp "$program" "$folder/lumarko"
    if [[ -f $module ]]; then
        cp "$module" "$folder/"
    fi
}

# For the scripts that look words up with `lumarko --print`, given their
# arguments [PROGRAM] DICTIONARY_FOLDER: sets the program's locale and copies
# the program (default the release build's) beside the folder's two lists
# into $work, removed at exit, as the program reads its lists from its own
# folder.
program_beside_lists() {
    local program dictionaries
    if (($# == 2)); then
        program=$1
        dictionaries=$2
    elif (($# == 1)); then
        program=$root/build/release/bin/lumarko
        dictionaries=$1
    else
        echo "usage: $0 [PROGRAM] DICTIONARY_FOLDER" >&2
        exit 2
    fi
    LC_ALL=$(program_locale)
    export LC_ALL
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp "$program" "$work/lumarko"
    cp "$dictionaries/deutsch.txt" "$dictionaries/esperanto.txt" "$work/"
}
