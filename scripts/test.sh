#!/usr/bin/env bash
# Installs what is missing, builds the release configuration with warnings as
# errors (the ci preset, in build/ci, so that build/release stays as users and
# scripts/run.sh configure it) and runs every test. With --sanitize, the same
# with AddressSanitizer and UndefinedBehaviorSanitizer (the sanitize preset, in
# build/sanitize). Without it, the program is then cross-built for Windows
# and tested under Wine (scripts/windows-test.sh); the first run builds Qt for
# Windows into a cache outside the work tree, which takes most of an hour.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=ci
case "${1:-}" in
    "") ;;
    --sanitize) preset=sanitize ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

if [[ $preset == ci ]]; then
    scripts/install-deps.sh --windows
else
    scripts/install-deps.sh
fi
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
if [[ $preset == ci ]]; then
    scripts/windows-test.sh
fi
