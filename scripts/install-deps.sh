#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/debian-packages.txt that are
# not installed yet. Runs as root or through sudo; a second run does nothing.
#
# With --windows, also those of scripts/windows-packages.txt, and then builds
# Qt for Windows into its cache unless it is there (scripts/windows-qt.sh; the
# first time takes about 25 CPU-minutes).
set -euo pipefail
here=$(dirname "$0")

windows=false
case "${1:-}" in
    "") ;;
    --windows) windows=true ;;
    *) echo "usage: $0 [--windows]" >&2; exit 2 ;;
esac

lists=("$here/debian-packages.txt")
if $windows; then
    lists+=("$here/windows-packages.txt")
fi
mapfile -t wanted < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "${lists[@]}")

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

build_windows_qt() {
    if $windows; then
        "$here/windows-qt.sh" >/dev/null
    fi
}

if ((${#missing[@]} == 0)); then
    ensure_german_locale
    build_windows_qt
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
build_windows_qt
