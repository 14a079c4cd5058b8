#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the
# dictionary with the word lists that the build puts beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release

exec build/release/bin/lumarko "$@"
