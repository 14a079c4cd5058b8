#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests of one configuration:
#
#   scripts/test.sh             the contributor's loop: the release build with
#                               warnings as errors (the ci preset, in build/ci,
#                               so that build/release stays as users and
#                               scripts/run.sh configure it), every native test,
#                               and the program linked once more as one
#                               executable without the window module, as Windows
#                               and macOS build it
#   scripts/test.sh --windows   the whole program cross-built for Windows and
#                               tested under Wine (scripts/windows-test.sh); the
#                               first run installs MinGW-w64, Wine and NSIS and
#                               builds Qt for Windows into a cache outside the
#                               work tree
#   scripts/test.sh --sanitize  every native test under AddressSanitizer and
#                               UndefinedBehaviorSanitizer (build/sanitize)
#   scripts/test.sh --thread    the unit and system tests under ThreadSanitizer
#                               (build/thread)
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
    "") preset=ci ;;
    --windows) preset=windows ;;
    --sanitize) preset=sanitize ;;
    --thread) preset=thread ;;
    *) echo "usage: $0 [--windows | --sanitize | --thread]" >&2; exit 2 ;;
esac
[[ $# -le 1 ]] || { echo "usage: $0 [--windows | --sanitize | --thread]" >&2; exit 2; }

if [[ $preset == windows ]]; then
    scripts/install-deps.sh --windows
    exec scripts/windows-test.sh
fi

scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
if [[ $preset == ci ]]; then
    cmake --preset ci-single-executable
    cmake --build --preset ci-single-executable
fi
