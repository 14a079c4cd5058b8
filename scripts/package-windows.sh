#!/usr/bin/env bash
# Installs what is missing, builds the program for 64-bit Windows (the
# windows preset, in build/windows) and makes its two packages: the portable
# zip and the installer. The last two lines printed are their paths.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --windows
LUMARKO_WINDOWS_QT=$(scripts/windows-qt.sh)
export LUMARKO_WINDOWS_QT
cmake --preset windows
cmake --build --preset windows --target windows_packages
realpath build/windows/packages/lumarko-*-windows-x64.zip build/windows/packages/lumarko-*-windows-x64-setup.exe
