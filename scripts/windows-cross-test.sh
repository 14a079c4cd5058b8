#!/usr/bin/env bash
# Builds the Windows core (src/dictionary, lumarko-loadsort, the shared case
# tables) with MinGW-w64 and runs its tests under Wine, with the syntax check of
# the Qt layers: the windows-cross preset, in build/windows-cross.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "windows-cross: x86_64-w64-mingw32-g++-posix is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
cmake --preset windows-cross
cmake --build --preset windows-cross
ctest --preset windows-cross
