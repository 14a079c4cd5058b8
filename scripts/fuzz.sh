#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset) and runs each for SECONDS over a
# copy of its seed corpus, so the repository is never written. Exits non-zero
# when any target finds a crash, a leak, a hang or a broken invariant; the
# reproducing input is kept and its path printed.
#
# Usage: scripts/fuzz.sh SECONDS [TARGET...]   (default: every target)
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 SECONDS [TARGET...]" >&2
    exit 2
fi
seconds=$1
shift
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    targets=(fuzz_dictionaryfile fuzz_ordering fuzz_entrytext fuzz_browser)
fi

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=$(mktemp -d "${TMPDIR:-/tmp}/lumarko-fuzz.XXXXXX")
failed=()
for target in "${targets[@]}"; do
    binary=build/fuzz/fuzz/$target
    [[ -x $binary && -d fuzz/corpus/$target ]] || { echo "fuzz: no target or corpus named $target" >&2; exit 2; }
    cp -r "fuzz/corpus/$target" "$work/corpus-$target"
    log=$work/$target.log
    echo "fuzz: $target for ${seconds}s"
    # -timeout catches hangs; the input size stays small so a run explores
    # many inputs rather than a few huge ones.
    status=0
    "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$work/$target-" "$work/corpus-$target" \
        >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz: $target: ${runs:-?} executions, exit $status"
    if [[ $status -ne 0 ]] || compgen -G "$work/$target-*" >/dev/null; then
        failed+=("$target")
        tail -n 40 "$log" >&2
        for artifact in "$work/$target"-*; do
            [[ -e $artifact ]] && echo "fuzz: $target: reproduce with $binary $artifact" >&2
        done
    fi
done

if [[ ${#failed[@]} -ne 0 ]]; then
    echo "fuzz: FINDINGS in ${failed[*]} (logs and inputs kept in $work)" >&2
    exit 1
fi
rm -rf "$work"
echo "fuzz: no findings"
