#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs every test.
# With --sanitize, the same with AddressSanitizer and UndefinedBehaviorSanitizer
# (the sanitize preset, in build/sanitize). Without it, the Windows core is then
# cross-built with MinGW-w64 and tested under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=release
case "${1:-}" in
    "") ;;
    --sanitize) preset=sanitize ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
# Warnings fail the build here, though not for users building by hand.
cmake --preset "$preset" -DLUMARKO_WARNINGS_AS_ERRORS=ON
cmake --build --preset "$preset"
ctest --preset "$preset"
if [[ $preset == release ]]; then
    scripts/windows-cross-test.sh
fi
