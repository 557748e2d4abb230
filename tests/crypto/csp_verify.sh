#!/usr/bin/env bash
# Checks what the CryptoAPI test signed through the test provider, with OpenSSL:
#   csp_verify.sh DATA_DIR OUTPUT_DIR
# Each sign-N.bin is a signature (least significant byte first) of data-N.bin and
# the certificate's serial; reversed, the signature must be OpenSSL's own and verify.
set -euo pipefail
data=$1 out=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
count=0
for sig in "$out"/sign-*.bin; do
  [ -e "$sig" ] || fail "no output in $out"
  n=${sig##*/sign-}; n=${n%.bin}
  input=$out/data-$n.bin
  head -c 128 "$sig" | xxd -p -c1 | tac | xxd -r -p >"$out/be-$n.sig"
  openssl dgst -sha1 -verify "$data/public.pem" -signature "$out/be-$n.sig" "$input" >/dev/null ||
    fail "signature $n does not verify"
  openssl dgst -sha1 -sign "$data/key.pem" -out "$out/expected-$n.sig" "$input"
  cmp -s "$out/be-$n.sig" "$out/expected-$n.sig" || fail "signature $n differs from OpenSSL's"
  serial=$(tail -c +129 "$sig" | xxd -p | tr -d '\n')
  [ "$serial" = "$(cat "$data/serial.txt")" ] || fail "serial of $n is $serial"
  count=$((count + 1))
done
echo "verified $count signatures made through CryptoAPI"
