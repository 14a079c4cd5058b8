#!/usr/bin/env bash
# The dictionary that ships with the program, the one test that reads it: the
# build has put the word lists of data/ unchanged beside the program; each is
# UTF-8 in NFC without a byte-order mark, every line one entry
# "headword ;translation" whose headword stands on no other line (letter case
# ignored, as the program searches); both load; and everyday words in each
# direction show their own entries with their translation, through the console
# lookup, which prints what the window's views show.
#
# Usage: shipped-dictionary.sh <lumarko executable> <data folder>
set -euo pipefail

source "$(dirname "$0")/../lib/whole-program.sh"

expect_arguments "<lumarko executable> <data folder>" 2 2 "$@"
program=$(realpath "$1")
data=$(realpath "$2")
need cmp iconv perl

for list in deutsch.txt esperanto.txt; do
    file=$(dirname "$program")/$list
    cmp -s "$data/$list" "$file" || fail "$list beside the program differs from data/$list"
    entries=$(wc -l <"$file")
    ((entries >= 25000)) || fail "$list holds $entries entries, fewer than 25000"
    iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || fail "$list is not valid UTF-8"
    [[ $(head -c 3 "$file" | od -An -tx1 | tr -d ' ') != efbbbf ]] || fail "$list starts with a byte-order mark"
    # One separator " ;" after a headword without semicolon; no tab or CR; no
    # space at either end of either side.
    malformed=$(LC_ALL=C.UTF-8 grep -nvP '^(?!.*[\t\r])(?!.* ;.* ;)[^ ;](?:[^;]*[^ ;])? ;[^ ](?:.*[^ ])?$' "$file" |
        head -n 3 || true)
    [[ -z $malformed ]] || fail "$list has malformed lines: $malformed"
    repeated=$(perl -CSD -Mfeature=fc -ne 's/ ;.*//s; print if $seen{fc $_}++' "$file" | head -n 3)
    [[ -z $repeated ]] || fail "$list has headwords on more than one line: $repeated"
    unnormalized=$(perl -CSD -MUnicode::Normalize -ne 'print "$.: $_" if $_ ne NFC($_)' "$file" | head -n 3)
    [[ -z $unnormalized ]] || fail "$list has lines not in NFC: $unnormalized"
    step "$list: $entries well-formed entries, each headword once"
done

# Prints the upper (1) or lower (2) view's text for a search.
view() {
    local lines
    lines=$(LC_ALL=$locale "$program" --print "$2") || fail "lumarko --print '$2' failed: $lines"
    sed -n "$1p" <<<"$lines"
}
# The entry of the word itself, holding the translation as one of its items.
expect_entry() {
    local shown=$1 word=$2 translation=$3
    [[ $shown == "$word = "* ]] || fail "'$word' ($locale) shows '$shown', not its own entry"
    grep -qE "(= |, |; |\) |[0-9]\. |[a-z]\) )$translation(,|;| |$)" <<<"$shown" ||
        fail "'$word' ($locale) shows '$shown', without '$translation'"
}

locales=(C.UTF-8)
if locale -a 2>/dev/null | grep -qixE 'de_DE\.utf-?8'; then
    locales+=(de_DE.UTF-8)
fi
for locale in "${locales[@]}"; do
    while read -r german esperanto; do
        expect_entry "$(view 2 "$german")" "$german" "$esperanto"
        expect_entry "$(view 1 "$esperanto")" "$esperanto" "$german"
    done <<'WORDS'
Hund hundo
Wasser akvo
Haus domo
Zeit tempo
schreiben skribi
gehen iri
warm varma
Entwicklung evoluo
WORDS
    step "everyday words in both directions show their entries ($locale)"
done
step "passed"
