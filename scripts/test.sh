#!/usr/bin/env bash
# Installs what is missing, builds the release configuration with warnings as
# errors (the ci preset, in build/ci, so that build/release stays as users and
# scripts/run.sh configure it) and runs every test. With --sanitize, the same
# with AddressSanitizer and UndefinedBehaviorSanitizer (the sanitize preset, in
# build/sanitize); with --thread, the unit and system tests under
# ThreadSanitizer (the thread preset, in build/thread). Without either, the
# program is then also linked as one executable without the window module, as
# on Windows and macOS, and cross-built for Windows and tested under Wine
# (scripts/windows-test.sh); the first run builds Qt for Windows into a cache
# outside the work tree, which takes most of an hour.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=ci
case "${1:-}" in
    "") ;;
    --sanitize) preset=sanitize ;;
    --thread) preset=thread ;;
    *) echo "usage: $0 [--sanitize | --thread]" >&2; exit 2 ;;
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
    # The link that Windows and macOS use, one executable without the module.
    cmake --preset ci-single-executable
    cmake --build --preset ci-single-executable
    scripts/windows-test.sh
fi
