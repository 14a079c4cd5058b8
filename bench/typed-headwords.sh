#!/usr/bin/env bash
# Whether every headword shows its own entry when typed as it stands: each
# headword of one word (no space) of both lists looked up with `lumarko
# --print`, a hit when the view of its list shows an entry whose headword is
# the word typed (letter case ignored, accents counting), first or after
# another reading of it. Prints the misses with what was shown instead, then
# one line per list:
#   typed-headwords de: 30564 of 30564 (85 after another reading)
#
# Usage: bench/typed-headwords.sh [PROGRAM] DICTIONARY_FOLDER
# PROGRAM defaults to build/release/bin/lumarko; it runs from a copy beside the
# two lists. JOBS lookups run at once (default: the number of cores);
# LUMARKO_LOCALE sets the locale (default de_DE.UTF-8 when installed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/lib/common.sh"
program_beside_lists "$@"

# One lookup: prints "hit", "second" (its entry after another reading's, as
# for einen: ein, then einen) or the miss; a line short enough to be written
# at once, so that lookups running side by side never mix their lines.
look_up() {
    local language=$1 view=$2 word=$3 shown entry
    shown=$("$work/lumarko" --print -- "$word" | sed -n "${view}p")
    if [[ ${shown,,} == "${word,,} = "* ]]; then
        echo hit
        return
    fi
    # A view's entries are printed apart by " | ".
    while read -r entry; do
        if [[ ${entry,,} == "${word,,} = "* ]]; then
            echo second
            return
        fi
    done < <(sed 's/ | /\n/g' <<<"$shown")
    printf 'miss %s %s -> %s\n' "$language" "$word" "${shown:0:100}"
}
export -f look_up
export work

# The upper view shows the Esperanto list, the lower the German one. The
# lists store "~" where the user types and sees "*".
for list in "de 2 deutsch.txt" "eo 1 esperanto.txt"; do
    read -r language view file <<<"$list"
    sed -e 's/ ;.*//' -e 's/~/*/g' "$work/$file" | grep -v -e ' ' -e '^$' | sort -u >"$work/$language.words"
    tr '\n' '\0' <"$work/$language.words" \
        | xargs -0 -P "${JOBS:-$(nproc)}" -n 1 bash -c 'look_up "$0" "$1" "$2"' "$language" "$view" \
            >"$work/$language.out"
    grep '^miss' "$work/$language.out" || true
    hits=$(grep -c '^hit' "$work/$language.out" || true)
    seconds=$(grep -c '^second' "$work/$language.out" || true)
    echo "typed-headwords $language: $((hits + seconds)) of $(wc -l <"$work/$language.words") ($seconds after another reading)"
done
