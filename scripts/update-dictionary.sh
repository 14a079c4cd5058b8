#!/usr/bin/env bash
# Regenerates data/deutsch.txt and data/esperanto.txt from a checkout of Reta
# Vortaro's article sources and one of its DTD files, with the project's own
# supplement (tools/revo/supplement.txt), and records in data/README.md which
# commits were converted and what came of them.
#
# Usage: scripts/update-dictionary.sh <revo-fonto checkout> <voko-grundo checkout>
#   e.g. git clone --depth 1 https://github.com/revuloj/revo-fonto.git
#        git clone --depth 1 https://github.com/revuloj/voko-grundo.git
#        scripts/update-dictionary.sh revo-fonto voko-grundo
# Builds lumarko-revo in build/release (configured with the release preset if
# it is not yet).
set -euo pipefail

fail() {
    echo "update-dictionary: $*" >&2
    exit 1
}

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <revo-fonto checkout> <voko-grundo checkout>" >&2
    exit 2
fi
# Relative to where the script was called from, before it changes folder.
articles=$(realpath "$1")
grundo=$(realpath "$2")
cd "$(dirname "$0")/.."
[[ -d $articles/revo ]] || fail "$articles has no revo/ folder of articles"
[[ -f $grundo/dtd/vokosgn.dtd ]] || fail "$grundo has no dtd/vokosgn.dtd"

build=build/release
[[ -f $build/build.ninja ]] || cmake --preset release >&2
cmake --build "$build" --target lumarko-revo >&2

report=$(mktemp)
trap 'rm -f "$report"' EXIT
supplement=tools/revo/supplement.txt
"$build/bin/lumarko-revo" --dtd "$grundo/dtd" --supplement "$supplement" "$articles" data | tee "$report"

# owner/name of a GitHub remote, else the folder's name; the commit and its date.
describe() {
    local url name
    url=$(git -C "$1" remote get-url origin 2>/dev/null || true)
    if [[ $url =~ github\.com[:/]([^/]+/[^/]+)$ ]]; then
        name=${BASH_REMATCH[1]%.git}
    else
        name=$(basename "$1")
    fi
    echo "\`$name\` commit \`$(git -C "$1" rev-parse HEAD)\` ($(git -C "$1" log -1 --format=%cs HEAD))"
}
entries() {
    sed -n "s/^$1: \([0-9]*\) entries, \([0-9]*\) translations$/\1 entries, \2 translations/p" "$report"
}

# The block between the two marker lines in data/README.md is this script's.
block=$(mktemp)
trap 'rm -f "$report" "$block"' EXIT
{
    echo "- Articles: $(describe "$articles")"
    echo "- Entities: $(describe "$grundo"), \`dtd/vokosgn.dtd\`, \`dtd/vokomll.dtd\`, \`dtd/vokourl.dtd\`"
    echo "- \`deutsch.txt\`: $(entries deutsch.txt)"
    echo "- \`esperanto.txt\`: $(entries esperanto.txt)"
    echo "- Supplement of the project's own (\`$supplement\`): $(sed -n 's/^supplement: \([0-9]*\) translations added.*/\1/p' "$report") translations"
    echo "- Headwords that hold only phrases, folded into their base word: $(sed -n 's/^folded into their base word: //p' "$report")"
    echo "- Left out: $(sed -n 's/^left out: //p' "$report"), by reason:"
    sed -n 's/^ *\([0-9][0-9]*\)  \(.*\)$/  - \2: \1/p' "$report"
    echo "- Suspect source text, converted as it stands: $(sed -n 's/^suspect source text: //p' "$report")"
} >"$block"
awk -v block="$block" '
    /^<!-- converted: begin -->$/ { print; while ((getline line < block) > 0) print line; skip = 1; next }
    /^<!-- converted: end -->$/ { skip = 0 }
    !skip { print }' data/README.md >data/README.md.new
mv data/README.md.new data/README.md
echo "update-dictionary: data/ updated; review and commit data/deutsch.txt, data/esperanto.txt and data/README.md" >&2
