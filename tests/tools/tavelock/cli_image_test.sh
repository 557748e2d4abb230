#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tavelock image: its arguments, its one output line, its BMP file and exit statuses.
set -u
tool=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

same() {  # same NAME FILE1 FILE2
  cmp -s "$2" "$3" || fail "$1: outputs differ"
}

"$tool" image ABC >"$tmp/abc" || fail "image ABC: exit $?"
[ "$(wc -l <"$tmp/abc")" = 1 ] || fail "image ABC: not one line"
grep -qx '0,Qk[A-Za-z0-9+/]*=*' "$tmp/abc" || fail "image ABC: not 0, and an image text"

"$tool" image --base64 QUJD >"$tmp/b64" && same "--base64 QUJD" "$tmp/abc" "$tmp/b64"
printf 'ABC' | "$tool" image --stdin >"$tmp/stdin" && same "--stdin" "$tmp/abc" "$tmp/stdin"
printf 'ABC\0DEF' | "$tool" image --stdin >"$tmp/nul" && same "--stdin with a NUL" "$tmp/abc" "$tmp/nul"
"$tool" image -- --base64 >"$tmp/dashes" && "$tool" image --base64 LS1iYXNlNjQ= >"$tmp/dashes-b64" &&
  same "-- before a text" "$tmp/dashes" "$tmp/dashes-b64"

# Standard input is taken to its end, line break included.
printf 'ABC\n' | "$tool" image --stdin >"$tmp/nl"
cmp -s "$tmp/abc" "$tmp/nl" && fail "--stdin dropped the line break"

# The BMP file is the decoded image text (coreutils' base64 as the reference).
"$tool" image "因公护照申请表" --bmp "$tmp/t.bmp" >"$tmp/cn" || fail "--bmp: exit $?"
cut -c3- "$tmp/cn" | base64 -d >"$tmp/ref.bmp"
cmp -s "$tmp/t.bmp" "$tmp/ref.bmp" || fail "--bmp: file is not the decoded image text"
[ "$(head -c 2 "$tmp/t.bmp")" = BM ] || fail "--bmp: not a BMP file"

# "1" is a result too: exit 0, and no file.
long=$(head -c 3000 /dev/zero | tr '\0' x)
out=$("$tool" image "$long" --bmp "$tmp/none.bmp"); rc=$?
[ "$out" = 1 ] && [ $rc = 0 ] || fail "too long: '$out' exit $rc"
[ -e "$tmp/none.bmp" ] && fail "too long: a BMP file was written"

for args in "" "--stdin ABC" "A B" "--bmp" "--frobnicate ABC" "--base64"; do
  # shellcheck disable=SC2086
  "$tool" image $args </dev/null >/dev/null 2>&1
  rc=$?
  [ $rc = 2 ] || fail "image $args: exit $rc, not 2"
done

"$tool" image ABC --bmp "$tmp/missing/dir/x.bmp" >/dev/null 2>&1 && fail "unwritable --bmp file: exit 0"

[ $failures = 0 ] && echo "all passed"
exit $((failures > 0))
