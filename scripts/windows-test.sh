#!/usr/bin/env bash
# Builds the whole program for 64-bit Windows (the windows preset, in
# build/windows: MinGW-w64 and the Qt that scripts/windows-qt.sh builds into
# its cache) with warnings as errors, and runs its tests under Wine: the Qt
# suites, the program's window in an X server of the tests' own, and its
# packages. scripts/install-deps.sh --windows installs what this needs.
set -euo pipefail
cd "$(dirname "$0")/.."

LUMARKO_WINDOWS_QT=$(scripts/windows-qt.sh)
export LUMARKO_WINDOWS_QT
cmake --preset windows
cmake --build --preset windows
ctest --preset windows
