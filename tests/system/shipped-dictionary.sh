#!/usr/bin/env bash
# The dictionary that ships with the program, the one test that reads it: the
# build has put the word lists of data/ unchanged beside the program; each is
# UTF-8 in NFC without a byte-order mark, every line one entry
# "headword ;translation" whose headword stands on no other line (letter case
# ignored, as the program searches); the content is ReVo's as a reader expects
# it (no affix hyphen in brackets, no Esperanto notes in German text, no
# headwords that a variant's root made up, reflexive verbs under the verb,
# nouns with their capital, no headwords that hold only phrases); both load;
# and everyday words in each direction show their own entries with their
# translation, frequent ones with their main sense first, through the console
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

# A hyphen of an affix read as a clarification: "er ;li, (-) -ul-".
affix_hyphen=$(grep -n -F -m 3 '(-)' "$data/deutsch.txt" "$data/esperanto.txt" || true)
[[ -z $affix_hyphen ]] || fail "a hyphen stands in brackets: $affix_hyphen"
# ReVo's notes in Esperanto ("Sippe [ark]", "(homo)") are German labels or notes.
esperanto_notes=$(LC_ALL=C.UTF-8 grep -n -P -m 3 \
    '[\[(](ark\.?|arkaika|fak\.?|ev\.?|evi|poezie|poez|rara|sudgerman[ae]|svisgermane|homo|bestoj|ĝentila|katolika)[\])]' \
    "$data/deutsch.txt" "$data/esperanto.txt" || true)
[[ -z $esperanto_notes ]] || fail "Esperanto notes in German text: $esperanto_notes"
# Words that ReVo does not have, made of a variant's root in place of the
# head's (egoistismo for egoismo).
made_up=$(grep -n -E -m 3 '^(egoistcentra|egoistisma|egoistismo|egoististo|ejgenvektoro|idealismismo|idealismisto|malrealisma|patriotismismo|realismigi|realismismo|spiritualistismo|ĉefidealisma) ;' \
    "$data/esperanto.txt" || true)
[[ -z $made_up ]] || fail "esperanto.txt has headwords that ReVo does not have: $made_up"
# A reflexive verb stands under the verb ("freuen ;(sich) gaji").
reflexive=$(grep -n -P -m 3 '^sich [^ ;]+ ;' "$data/deutsch.txt" || true)
[[ -z $reflexive ]] || fail "reflexive verbs filed under sich: $reflexive"
# A German noun keeps its capital: no "guss ;(Metall-) fandado; Guss: gisaĵo",
# a line in small letters that translates only Esperanto nouns beside the same
# word with a capital. ReVo itself writes these two so (the converter reports
# them).
small_nouns=$(perl -CSD -ne '
    chomp; my ($word, $entry) = split / ;/, $_, 2;
    next unless $word =~ /^\p{Ll}\S*$/ && $entry =~ /^(.*?); \Q${\ucfirst $word}\E: /;
    my @esperanto = map { s/^(?:[(\[][^)\]]*[)\]] )+//r } split /, /, $1;
    print "$.: $_\n" unless grep { !/oj?$/ } @esperanto;' "$data/deutsch.txt" |
    { grep -v -E '^[0-9]+: (detail|eingeborener) ;' || true; } | head -n 3)
[[ -z $small_nouns ]] || fail "German nouns in small letters: $small_nouns"
# Inflected forms that ReVo's index made headwords of, holding only phrases,
# stand on their base word's line ("Augen ;(mit eigenen Augen) propraokule").
phrase_forms=$(grep -n -E -m 3 '^(Augen|Gottes|sagt|besser|will) ;' "$data/deutsch.txt" || true)
[[ -z $phrase_forms ]] || fail "deutsch.txt has headwords that hold only phrases: $phrase_forms"
step "content as ReVo has it: affixes, notes, roots, reflexive verbs, nouns, no phrase-only forms"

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

# The entry of the word itself, with the translation as its first item
# (after a homograph's or a sense's number and a clarification).
expect_first() {
    local shown=$1 word=$2 translation=$3
    [[ $shown == "$word = "* ]] || fail "'$word' ($locale) shows '$shown', not its own entry"
    grep -qE "^[^=]+ = (I\. |1\. )?(\([^)]*\) )*$translation(,|;| [IVX0-9]+\\. |$)" <<<"$shown" ||
        fail "'$word' ($locale) shows '$shown', not '$translation' first"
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
    # The main sense first, where a narrow word or a later sense stood first.
    while read -r view word translation; do
        expect_first "$(view "$view" "$word")" "$word" "$translation"
    done <<'WORDS'
2 Land lando
2 Teil parto
2 mit kun
2 vor antaŭ
2 wie kiel
2 zu al
2 können povi
2 du vi
2 ein unu
1 aŭ oder
WORDS
    step "frequent words show their main sense first ($locale)"
done
step "passed"
