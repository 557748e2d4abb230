#!/usr/bin/env bash
# Writes platform/cp936_windows.txt: the UTF-16 units that Windows's code page 936
# encodes (WideCharToMultiByte, no flags: best-fit characters, the user-defined area)
# and glibc iconv's CP936 does not, with their codes, as Wine converts them. Run once
# by hand; the builds read the file (scripts/gen-gbk-table.py, platform/codepage_iconv.cpp).
#   scripts/gen-cp936-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
x86_64-w64-mingw32-gcc -O2 -o "$work/dump.exe" scripts/cp936_windows_dump.c
HT_WINEPREFIX="$work/prefix" bash cmake/wine-run.sh win64 "$work/dump.exe" | tr -d '\r' > "$work/windows.txt"
python3 scripts/gen-gbk-table.py --windows-extra "$work/windows.txt" platform/cp936_windows.txt
