#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Wine's regsvr32 registers Tavelock.dll: reg shows every entry of the class and the
# type library's; regsvr32 /u takes them back and leaves CLSID.
#   register_test.sh win32|win64 TAVELOCK_DLL TAVELOCK_IDL
set -u
arch=$1 dll=$2 idl=$3
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../cmake/wine-run.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

wine_do() { timeout 60 "$wine_run" "$arch" "$@"; }
module=Z:${dll//\//\\}
folder=${module%\\*}

# The identities as the IDL declares them: KIND NAME -> {GUID}.
guid_of() {
  awk -v kind="$1" -v name="$2" '
    /uuid\(/ { g = $0; sub(/.*uuid\(/, "", g); sub(/\).*/, "", g) }
    $1 == kind && $2 == name { print "{" toupper(g) "}"; exit }' "$idl"
}
clsid=$(guid_of coclass CCodeGene)
libid=$(guid_of library TAVELOCKLib)
iid=$(guid_of interface ICCodeGene)
diid=$(guid_of dispinterface _ICCodeGeneEvents)
for g in "$clsid" "$libid" "$iid" "$diid"; do
  [[ $g =~ ^\{[0-9A-F-]{36}\}$ ]] || { echo "FAIL: no GUID in $idl ($g)"; exit 1; }
done

# reg query KEY /s, as lines "KEY" and "KEY|NAME|TYPE|DATA".
query() {
  wine_do reg query "$1" /s | tr -d '\r' | awk '
    /^HKEY_/ { key = $0; print key; next }
    /^    / { sub(/^    /, ""); n = split($0, f, /    /); print key "|" f[1] "|" f[2] "|" f[3] }'
}
expect_lines() {  # NAME FILE, expected lines on standard input
  sort >"$tmp/want"
  sort "$2" >"$tmp/got"
  cmp -s "$tmp/want" "$tmp/got" || { fail "$1:"; diff "$tmp/want" "$tmp/got"; }
}
expect_some() {  # NAME FILE, lines on standard input that must be among the file's
  while IFS= read -r line; do
    grep -qxF -- "$line" "$2" || fail "$1: missing $line"
  done
}
gone() { wine_do reg query "$1" >/dev/null 2>&1 && fail "still there after /u: $1"; }

# A key of an older registration below the class, which registration clears.
hkcr=HKEY_CLASSES_ROOT
wine_do reg add "$hkcr\\CLSID\\$clsid\\LocalServer32" /ve /d stale /f >/dev/null
wine_do regsvr32 /s "$module" || fail "regsvr32 exit $?"

class=$hkcr\\CLSID\\$clsid
query "$class" >"$tmp/class"
expect_lines "class key" "$tmp/class" <<EOF2
$class
$class|(Default)|REG_SZ|CCodeGene Class
$class\\InprocServer32
$class\\InprocServer32|(Default)|REG_SZ|$module
$class\\InprocServer32|ThreadingModel|REG_SZ|Apartment
$class\\ProgID
$class\\ProgID|(Default)|REG_SZ|Tavelock.CCodeGene.1
$class\\Programmable
$class\\TypeLib
$class\\TypeLib|(Default)|REG_SZ|$libid
$class\\VersionIndependentProgID
$class\\VersionIndependentProgID|(Default)|REG_SZ|Tavelock.CCodeGene
EOF2

query "$hkcr\\Tavelock.CCodeGene.1" >"$tmp/progid"
expect_lines "Tavelock.CCodeGene.1" "$tmp/progid" <<EOF2
$hkcr\\Tavelock.CCodeGene.1
$hkcr\\Tavelock.CCodeGene.1|(Default)|REG_SZ|CCodeGene Class
$hkcr\\Tavelock.CCodeGene.1\\CLSID
$hkcr\\Tavelock.CCodeGene.1\\CLSID|(Default)|REG_SZ|$clsid
EOF2

query "$hkcr\\Tavelock.CCodeGene" >"$tmp/progid-vi"
expect_lines "Tavelock.CCodeGene" "$tmp/progid-vi" <<EOF2
$hkcr\\Tavelock.CCodeGene
$hkcr\\Tavelock.CCodeGene|(Default)|REG_SZ|CCodeGene Class
$hkcr\\Tavelock.CCodeGene\\CLSID
$hkcr\\Tavelock.CCodeGene\\CLSID|(Default)|REG_SZ|$clsid
$hkcr\\Tavelock.CCodeGene\\CurVer
$hkcr\\Tavelock.CCodeGene\\CurVer|(Default)|REG_SZ|Tavelock.CCodeGene.1
EOF2

# The type library's own entries, written by the platform.
library=$hkcr\\TypeLib\\$libid\\1.0
query "$hkcr\\TypeLib\\$libid" >"$tmp/typelib"
expect_some "type library" "$tmp/typelib" <<EOF2
$library|(Default)|REG_SZ|Tavelock 1.0 Type Library
$library\\0\\$arch|(Default)|REG_SZ|$module
$library\\HELPDIR|(Default)|REG_SZ|$folder
EOF2
query "$hkcr\\Interface\\$iid" >"$tmp/interface"
query "$hkcr\\Interface\\$diid" >>"$tmp/interface"
expect_some "interfaces" "$tmp/interface" <<EOF2
$hkcr\\Interface\\$iid|(Default)|REG_SZ|ICCodeGene
$hkcr\\Interface\\$iid\\TypeLib|(Default)|REG_SZ|$libid
$hkcr\\Interface\\$diid|(Default)|REG_SZ|_ICCodeGeneEvents
EOF2

wine_do regsvr32 /s /u "$module" || fail "regsvr32 /u exit $?"
for key in "$class" "$hkcr\\Tavelock.CCodeGene.1" "$hkcr\\Tavelock.CCodeGene" "$hkcr\\TypeLib\\$libid" \
           "$hkcr\\Interface\\$iid" "$hkcr\\Interface\\$diid"; do
  gone "$key"
done
wine_do reg query "$hkcr\\CLSID" /ve >/dev/null 2>&1 || fail "CLSID is gone"

[ $failures = 0 ] && echo "registered and unregistered as expected"
exit $((failures > 0))
