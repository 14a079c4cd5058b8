#!/usr/bin/env bash
# How many inflected forms show their base form's entry: every form of the
# lists (bench/inflected-forms.txt: regular forms, irregular-forms.txt:
# irregular German ones, derived-forms.txt: derived Esperanto ones,
# closed-class-forms.txt: German closed-class words and old spellings) looked up
# with `lumarko --print` against a pair of dictionary files, a hit when the
# view of the form's list shows an entry whose headword is the base form
# (letter case ignored). Prints the misses with what was shown instead, then
# one line per list and language:
#   inflected-forms de: 61 of 80
#
# Usage: bench/inflection-hits.sh [PROGRAM] DICTIONARY_FOLDER
# PROGRAM defaults to build/release/bin/lumarko; the folder holds deutsch.txt
# and esperanto.txt. The program runs from a copy beside them, as it reads its
# dictionaries from its own folder; it takes the system's German Hunspell
# dictionary as it would anywhere. FORMS overrides the lists (a path, or
# several apart by spaces);
# LUMARKO_LOCALE the locale (default de_DE.UTF-8 when installed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
read -r -a lists <<<"${FORMS:-$root/bench/inflected-forms.txt $root/bench/irregular-forms.txt $root/bench/derived-forms.txt $root/bench/closed-class-forms.txt}"
# In the German order that most users have, where it is installed.
source "$root/bench/lib/common.sh"
program_beside_lists "$@"

for forms in "${lists[@]}"; do
    name=$(basename "$forms" .txt)
    declare -A hits=([de]=0 [eo]=0) totals=([de]=0 [eo]=0)
    while read -r language form base; do
        [[ -z $language || $language == \#* ]] && continue
        output=$("$work/lumarko" --print "$form")
        # The upper view shows the Esperanto list, the lower the German one.
        if [[ $language == eo ]]; then
            shown=$(sed -n 1p <<<"$output")
        else
            shown=$(sed -n 2p <<<"$output")
        fi
        headword=${shown%% = *}
        totals[$language]=$((totals[$language] + 1))
        if [[ ${headword,,} == "${base,,}" ]]; then
            hits[$language]=$((hits[$language] + 1))
        else
            echo "miss $name $language $form -> $shown"
        fi
    done <"$forms"
    for language in de eo; do
        if ((totals[$language] > 0)); then
            echo "$name $language: ${hits[$language]} of ${totals[$language]}"
        fi
    done
done
