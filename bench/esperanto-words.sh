#!/usr/bin/env bash
# How many Esperanto words that the list does not hold are read as parts: the
# words of Debian's wesperanto (/usr/share/dict/esperanto) that are no
# headword of esperanto.txt and no form of one, each run through the search
# as the window makes it (lumarko-searchbatch). Prints a random 100 of those
# that split, one heading each ("lernejestro: lernejo + -estr- + -o"), for
# judging by hand, and as the last line
#   words=N unexplained=N split=N split_share=N.N%
# where unexplained counts the words that are no headword and no form of one.
#
# Usage: bench/esperanto-words.sh [DICTIONARY_FOLDER]
# The folder holds esperanto.txt (default: the shipped data/). Environment:
# LUMARKO_BUILD_DIR (default build/release, built with the release preset),
# WORDS (default /usr/share/dict/esperanto), SEED (default 20240601: the same
# seed and lists give the same sample), SAMPLE (default 100), LUMARKO_LOCALE
# (default de_DE.UTF-8 when installed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LUMARKO_BUILD_DIR:-$root/build/release}
dictionaries=${1:-$root/data}
words=${WORDS:-/usr/share/dict/esperanto}
seed=${SEED:-20240601}
sample=${SAMPLE:-100}

say() { echo "esperanto-words: $*" >&2; }

source "$root/bench/lib/common.sh"
LC_ALL=$(program_locale)
export LC_ALL

if [[ ! -r $words ]]; then
    say "$words is missing: install the Debian package wesperanto"
    exit 1
fi
# Built every time, so that the figures are the source's.
build_targets lumarko-searchbatch

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/lumarko-searchbatch" eo "$dictionaries/esperanto.txt" <"$words" >"$work/shown.tsv"

total=$(wc -l <"$work/shown.tsv")
unexplained=$(awk -F'\t' '$2 == "parts" || $2 == "nearest"' "$work/shown.tsv" | wc -l)
awk -F'\t' '$2 == "parts" { sub(/ \| .*/, "", $3); print $3 }' "$work/shown.tsv" >"$work/split.txt"
split=$(wc -l <"$work/split.txt")
# A sample by a seeded random key per line: the same on every run.
awk -v seed="$seed" 'BEGIN { srand(seed) } { printf "%.12f\t%s\n", rand(), $0 }' "$work/split.txt" |
    sort -n >"$work/shuffled.txt"
head -n "$sample" "$work/shuffled.txt" | cut -f2-
LC_ALL=C awk -v total="$total" -v unexplained="$unexplained" -v splits="$split" 'BEGIN {
    printf "words=%d unexplained=%d split=%d split_share=%.1f%%\n", total, unexplained, splits,
        unexplained ? 100 * splits / unexplained : 0
}'
