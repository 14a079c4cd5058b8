#!/usr/bin/env bash
# Load+order of a generated 1M-line dictionary by the program's core
# (lumarko-loadsort) against GNU sort -f, both in the German locale, measured
# alternately in one run so that both see the same machine load.
# Prints both medians and, as the last line, the median of the paired ratios
# ours/sort as "ratio=0.23".
#
# Environment: LUMARKO_BUILD_DIR (default build/release, built with the release
# preset), RUNS (default 5), DICT_LINES (default 1000000).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LUMARKO_BUILD_DIR:-$root/build/release}
runs=${RUNS:-5}
lines=${DICT_LINES:-1000000}
locale_name=de_DE.UTF-8
gendict=$build/bin/lumarko-gendict
loadsort=$build/bin/lumarko-loadsort

say() { echo "compare-sort: $*" >&2; }

as_root() {
    if ((EUID == 0)); then
        "$@"
    else
        sudo "$@"
    fi
}

build_tools() {
    local targets=(--target lumarko-gendict lumarko-loadsort)
    if [[ -x $gendict && -x $loadsort ]]; then
        # Up to date is a no-op; a tree that does not build right now still
        # leaves the last binaries usable.
        if [[ -z ${LUMARKO_BUILD_DIR:-} ]]; then
            (cd "$root" && cmake --build --preset release "${targets[@]}") >&2 ||
                say "build failed, measuring the existing binaries"
        else
            cmake --build "$build" "${targets[@]}" >&2 ||
                say "build failed, measuring the existing binaries"
        fi
        return
    fi
    say "building the tools"
    if [[ -z ${LUMARKO_BUILD_DIR:-} ]]; then
        (cd "$root" && cmake --preset release && cmake --build --preset release "${targets[@]}") >&2
    else
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
        cmake --build "$build" "${targets[@]}" >&2
    fi
}

ensure_locale() {
    if locale -a 2>/dev/null | grep -qixE 'de_DE\.utf-?8'; then
        return
    fi
    if [[ ! -f /etc/locale.gen ]] || ! command -v locale-gen >/dev/null; then
        say "the locale $locale_name is missing and cannot be generated: install the package 'locales' (scripts/install-deps.sh)"
        exit 1
    fi
    say "generating the locale $locale_name"
    if grep -qE '^[#[:space:]]*de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
        as_root sed -i -E 's/^[#[:space:]]*(de_DE\.UTF-8 UTF-8)/\1/' /etc/locale.gen
    else
        echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen >&2
}

# Wall time of a command in nanoseconds.
time_ns() {
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo $((end - start))
}

run_ours() { LC_ALL=$locale_name "$loadsort" "$file" 2>/dev/null; }
run_sort() { LC_ALL=$locale_name sort -f "$file" >/dev/null; }

median() {
    printf '%s\n' "$@" | LC_ALL=C sort -g |
        LC_ALL=C awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

build_tools
ensure_locale
if ! sort --version 2>/dev/null | grep -q 'GNU coreutils'; then
    say "sort is not GNU coreutils' sort"
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/deutsch.txt
"$gendict" --lines "$lines" --seed 1 --direction de >"$file"
say "$(wc -l <"$file") lines, $(du -m "$file" | cut -f1) MB"

# One untimed run each, so both start with the file in the page cache.
run_ours
run_sort

ours=() theirs=() ratios=()
for ((run = 1; run <= runs; ++run)); do
    # The order alternates too, so neither always runs right after the other.
    if ((run % 2)); then
        a=$(time_ns run_ours)
        b=$(time_ns run_sort)
    else
        b=$(time_ns run_sort)
        a=$(time_ns run_ours)
    fi
    ours+=("$(LC_ALL=C awk -v n="$a" 'BEGIN { printf "%.1f", n / 1e6 }')")
    theirs+=("$(LC_ALL=C awk -v n="$b" 'BEGIN { printf "%.1f", n / 1e6 }')")
    ratios+=("$(LC_ALL=C awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", a / b }')")
    say "run $run: lumarko-loadsort ${ours[-1]} ms, sort -f ${theirs[-1]} ms"
done

echo "lumarko-loadsort median: $(median "${ours[@]}") ms"
echo "sort -f median: $(median "${theirs[@]}") ms"
LC_ALL=C awk -v r="$(median "${ratios[@]}")" 'BEGIN { printf "ratio=%.2f\n", r }'
