#!/usr/bin/env bash
# harlune encrypt/decrypt against OpenSSL's DES-ECB, and their failures.
#   cli_crypt_test.sh HARLUNE_PROGRAM
set -euo pipefail
harlune=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

keytext=9Tq2w~Z0
key=$(printf '%s' "$keytext" | xxd -p)
printf '[harlune]\ndesKeyText=%sABCDEFGH\n' "$keytext" >"$work/a.ini"
printf '[harlune]\ndesKeyText=%s12345678\n' "$keytext" >"$work/b.ini"

for len in 0 1 7 8 9 64 1000; do
  head -c "$len" /dev/urandom >"$work/plain"
  { cat "$work/plain"; printf '\x80'; head -c $((7 - len % 8)) /dev/zero; } >"$work/padded"
  openssl enc -des-ecb -provider legacy -provider default -K "$key" -nopad -in "$work/padded" -out "$work/expected"
  HARLUNE_CONFIG=$work/a.ini "$harlune" encrypt "$work/plain" "$work/cipher"
  cmp -s "$work/cipher" "$work/expected" || fail "encrypt of $len bytes differs from OpenSSL"
  # Characters 9 to 16 of the key text take no part; standard streams work too.
  HARLUNE_CONFIG=$work/b.ini "$harlune" encrypt <"$work/plain" >"$work/cipher-b"
  cmp -s "$work/cipher" "$work/cipher-b" || fail "key characters 9-16 changed the result"
  HARLUNE_CONFIG=$work/a.ini "$harlune" decrypt - - <"$work/cipher" >"$work/back"
  cmp -s "$work/back" "$work/plain" || fail "decrypt of $len bytes did not give the plain text back"
done

# Without a valid key: exit status 2, a message that names the setting and the file,
# and never the key text.
expect_refusal() {  # CONFIG-FILE WORD-IN-MESSAGE
  set +e
  HARLUNE_CONFIG=$1 "$harlune" encrypt "$work/plain" "$work/out" 2>"$work/err"
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "status $status for $1"
  grep -q desKeyText "$work/err" || fail "message does not name desKeyText: $(cat "$work/err")"
  grep -qF "$1" "$work/err" || fail "message does not name $1: $(cat "$work/err")"
  grep -qF "$2" "$work/err" || fail "message lacks '$2': $(cat "$work/err")"
}
printf '[harlune]\ndesKeyText=SECRET-15-CHARS\n' >"$work/short.ini"
expect_refusal "$work/short.ini" "16"
grep -q SECRET "$work/err" && fail "the key text was shown"
printf '[harlune]\ncspProviderName=x\n' >"$work/nokey.ini"
expect_refusal "$work/nokey.ini" "not set"
expect_refusal "$work/missing.ini" "no settings file"

# Settings and inputs that cannot be read: exit status 2 and why, never a hang or an
# abort. A FIFO as the settings file is refused at once (timeout would end a wait).
mkdir "$work/folder"
mkfifo "$work/fifo"
expect_failure() {  # WORDS-IN-MESSAGE COMMAND...
  local words=$1
  shift
  set +e
  timeout 20 "$@" <"$work/plain" >/dev/null 2>"$work/err"
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "status $status for $*: $(cat "$work/err")"
  grep -qF "$words" "$work/err" || fail "message lacks '$words': $(cat "$work/err")"
}
expect_failure "cannot read $work/folder: Is a directory" env HARLUNE_CONFIG=$work/a.ini "$harlune" encrypt "$work/folder"
expect_failure "cannot read $work/folder: Is a directory" env HARLUNE_CONFIG=$work/a.ini "$harlune" decrypt "$work/folder"
expect_failure "settings: cannot read $work/folder: Is a directory" env HARLUNE_CONFIG=$work/folder "$harlune" encrypt
expect_failure "settings: cannot read $work/fifo: not a regular file" env HARLUNE_CONFIG=$work/fifo "$harlune" decrypt
expect_failure "settings: cannot read $work/folder" env HARLUNE_CONFIG=$work/folder "$harlune" sign
set +e
HARLUNE_CONFIG=$work/a.ini timeout 20 "$harlune" encrypt - </dev/zero >/dev/null 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "status $status for endless input"
grep -qF "cannot read -: larger than 67108864 bytes" "$work/err" || fail "endless input: $(cat "$work/err")"

set +e
HARLUNE_CONFIG=$work/a.ini "$harlune" encrypt a b c 2>/dev/null; [ $? -eq 2 ] || fail "three arguments accepted"
HARLUNE_CONFIG=$work/a.ini "$harlune" decrypt "$work/none" 2>/dev/null; [ $? -eq 2 ] || fail "unreadable input accepted"
set -e
echo "harlune encrypt/decrypt: all checks passed"
