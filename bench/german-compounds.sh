#!/usr/bin/env bash
# How many German words that the list holds neither as headwords nor as forms
# of one split into parts that are headwords: every word of a word list
# (Debian's wngerman, /usr/share/dict/ngerman) searched as the lower view
# searches it, with the system's Hunspell dictionary. Prints a random sample of
# 100 splits (the same for the same words and lists), one a line as
#   Bahnhofsuhr: Bahnhof + s + Uhr [Bahnhof, Uhr]
# (the heading, then the headwords whose entries are shown) for judging by
# hand, then the counts:
#   words 356010, no headword and no form of one 220792, split 103334 (46.8 %)
# and the same for the words written with a capital.
#
# Usage: bench/german-compounds.sh [DICTIONARY_FOLDER]
# The folder holds deutsch.txt (default: data/). WORDS overrides the word
# list, SEED the sample's seed, SAMPLE its size; LUMARKO_BUILD_DIR the build
# whose lumarko-searchbatch runs (default build/release, built when missing);
# LUMARKO_LOCALE the locale (default de_DE.UTF-8 when installed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LUMARKO_BUILD_DIR:-$root/build/release}
dictionaries=${1:-$root/data}
words=${WORDS:-/usr/share/dict/ngerman}
seed=${SEED:-20240601}
size=${SAMPLE:-100}
say() { echo "german-compounds: $*" >&2; }
source "$root/bench/lib/common.sh"
LC_ALL=$(program_locale)
export LC_ALL

batch=$build/bin/lumarko-searchbatch
[[ -x $batch ]] || build_targets lumarko-searchbatch

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s.%N)
"$batch" de "$dictionaries/deutsch.txt" <"$words" >"$work/shown.tsv"
end=$(date +%s.%N)
say "$(wc -l <"$work/shown.tsv") words in $(echo "$end - $start" | bc) s"

# The heading and the headwords of the entries below it.
awk -F '\t' '$2 == "parts"' "$work/shown.tsv" >"$work/parts.tsv"
shuf -n "$size" --random-source=<(openssl enc -aes-256-ctr -pass pass:"$seed" -nosalt </dev/zero 2>/dev/null) "$work/parts.tsv" | sort |
    awk -F '\t' '{
        n = split($3, views, " \\| ")
        headwords = ""
        for (i = 2; i <= n; ++i) {
            sub(/ = .*/, "", views[i])
            headwords = headwords (i > 2 ? ", " : "") views[i]
        }
        print views[1] " [" headwords "]"
    }'

count() {
    LC_ALL=C.UTF-8 \
    awk -F '\t' -v label="$1" -v capital="$2" '
        capital && $1 !~ /^([A-Z]|Ä|Ö|Ü)/ { next }
        { ++words }
        $2 == "parts" || $2 == "nearest" { ++unknown }
        $2 == "parts" { ++splits }
        END { printf "%s %d, no headword and no form of one %d, split %d (%.1f %%)\n",
                     label, words, unknown, splits, unknown ? 100 * splits / unknown : 0 }' "$work/shown.tsv"
}
count words 0
count "capitalised words" 1
