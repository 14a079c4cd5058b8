#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and makes the
# Debian package with CPack. The last line printed is the path of the .deb.
#
# Usage: scripts/package.sh [build dir]   (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
packages=$build/packages

scripts/install-deps.sh
cmake --preset release -B "$build"
cmake --build "$build"
rm -f "$packages"/lumarko_*.deb
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$packages"

debs=("$packages"/lumarko_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
    echo "package: cpack made no lumarko_*.deb in $packages" >&2
    exit 1
fi
realpath "${debs[0]}"
