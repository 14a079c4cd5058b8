#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/debian-packages.txt that are
# not installed yet. Runs as root or through sudo; a second run does nothing.
set -euo pipefail

list="$(dirname "$0")/debian-packages.txt"
mapfile -t wanted < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$list")

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [[ $status == installed ]] || missing+=("$pkg")
done

as_root=()
if ((EUID != 0)); then
    as_root=(sudo)
fi

# The tests of German error texts and orders need a German locale; Debian's
# locales package generates only the ones /etc/locale.gen names.
ensure_german_locale() {
    locale -a 2>/dev/null | grep -qixE 'de_DE\.utf-?8' && return
    [[ -f /etc/locale.gen ]] && command -v locale-gen >/dev/null || return 0
    echo "install-deps: generating the locale de_DE.UTF-8"
    if grep -qE '^[#[:space:]]*de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
        "${as_root[@]}" sed -i -E 's/^[#[:space:]]*(de_DE\.UTF-8 UTF-8)/\1/' /etc/locale.gen
    else
        echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${as_root[@]}" locale-gen >/dev/null
}

if ((${#missing[@]} == 0)); then
    ensure_german_locale
    exit 0
fi

if ! command -v apt-get >/dev/null; then
    echo "install-deps: missing packages ${missing[*]}, and this is not a Debian-like system" >&2
    exit 1
fi

if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_german_locale
