#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Wine's cscript runs a VBScript and a JScript client of Tavelock.CCodeGene; their
# result texts must be byte for byte those of the Linux build's `tavelock image`.
#   script_clients_test.sh win32|win64 TAVELOCK_DLL LINUX_TAVELOCK_TOOL
set -u
arch=$1 dll=$2 tool=$3
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../cmake/wine-run.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [ ! -x "$tool" ]; then
  echo "FAIL: no Linux tavelock tool at $tool: build the linux preset first, or configure" \
       "this tree with -DHT_LINUX_TAVELOCK=PATH"
  exit 1
fi

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# The ANSI code page 936, as on a Simplified-Chinese system.
wine_do() { HT_WINE_LC_ALL=zh_CN.UTF-8 timeout 60 "$wine_run" "$arch" "$@"; }

# LABEL, tool option ("-" for GetCodeImage), text as a printf format; the cases and
# labels of the two scripts in clients/ (emoji is the JScript client's only).
long=$(printf 'x%.0s' $(seq 3000))
cases=(
  "ascii|-|Hello World"
  "empty|-|"
  "nothing|-|"
  "chinese|-|因公护照申请表"
  "mixed|-|护照No. E12345678，有效"
  'controls|-|a\tb\r\nc'
  'nul|-|AB\0CD'
  "emoji|-|x😀"
  "toolong|-|$long"
  "b64|--base64|QUJD"
  "b64gbk|--base64|0vK5q7uk1dXJ6sfrse0="
  "b64odd|--base64|QUJDR"
  "b64zero|--base64|QQBC"
  "b64cn|--base64|因QUJ"
  'b64nul|--base64|QUJD\0QUJD'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r label option format <<<"$entry"
  [ "$option" = - ] && option=
  # shellcheck disable=SC2059
  result=$(printf "$format" | "$tool" image $option --stdin) || { echo "FAIL: tavelock image ($label)"; exit 1; }
  printf '%s %s\n' "$label" "$result"
done >"$tmp/expected"

wine_do regsvr32 /s "$(windows_path "$dll")" || { echo "FAIL: regsvr32 exit $?"; exit 1; }

# Wine's script host reads a script in the ANSI code page.
iconv -f UTF-8 -t GBK "$here/clients/clients.vbs" >"$tmp/clients.vbs" || exit 1
grep -v '^emoji ' "$tmp/expected" >"$tmp/clients.vbs.expected"
cp "$here/clients/clients.js" "$tmp/clients.js"
cp "$tmp/expected" "$tmp/clients.js.expected"

failures=0
for script in clients.vbs clients.js; do
  wine_do cscript //nologo "$(windows_path "$tmp/$script")" | tr -d '\r' >"$tmp/$script.out"
  if cmp -s "$tmp/$script.expected" "$tmp/$script.out"; then
    echo "$script: the Linux tool's $(wc -l <"$tmp/$script.out") result texts"
  else
    echo "FAIL: $script differs from the Linux tool (first 60 characters of each line):"
    diff <(cut -c1-60 "$tmp/$script.expected") <(cut -c1-60 "$tmp/$script.out")
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
