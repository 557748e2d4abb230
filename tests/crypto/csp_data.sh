#!/usr/bin/env bash
# Makes the test provider's key and certificates with OpenSSL:
#   csp_data.sh DIR
# key.pem, key.blob (PRIVATEKEYBLOB), cert.der (16-byte serial), cert0.der (serial
# whose top bit is set: 17 content bytes), serial.txt and serial0.txt (their hex).
set -euo pipefail
dir=$1
rm -rf "$dir" && mkdir -p "$dir"
cd "$dir"
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out key.pem 2>/dev/null
openssl rsa -in key.pem -outform MSBLOB -out key.blob 2>/dev/null
openssl pkey -in key.pem -pubout -out public.pem
make_cert() {  # FILE SERIAL
  openssl req -x509 -new -key key.pem -subj "/CN=Harlune test CSP" -days 30 -set_serial "0x$2" \
    -outform DER -out "$1"
}
make_cert cert.der 5566778899aabbccddeeff0011223344
echo 5566778899aabbccddeeff0011223344 >serial.txt
make_cert cert0.der c566778899aabbccddeeff0011223344
echo 00c566778899aabbccddeeff0011223344 >serial0.txt
