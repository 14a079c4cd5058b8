#!/usr/bin/env bash
# Installs what is missing, builds the release configuration with warnings as
# errors (the ci preset, in build/ci, so that build/release stays as users and
# scripts/run.sh configure it) and runs every test. With --sanitize, the same
# with AddressSanitizer and UndefinedBehaviorSanitizer (the sanitize preset, in
# build/sanitize). Without it, the Windows core is then cross-built with
# MinGW-w64 and tested under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=ci
case "${1:-}" in
    "") ;;
    --sanitize) preset=sanitize ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
if [[ $preset == ci ]]; then
    scripts/windows-cross-test.sh
fi
