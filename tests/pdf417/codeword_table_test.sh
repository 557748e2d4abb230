#!/usr/bin/env bash
# The committed codeword table is what its data file makes: regenerated and compared.
#   codeword_table_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
python3 scripts/gen-codeword-table.py pdf417/codeword_patterns.txt "$out"
if ! diff -u pdf417/codeword_patterns.cpp "$out"; then
  echo "pdf417/codeword_patterns.cpp differs from what pdf417/codeword_patterns.txt makes" >&2
  exit 1
fi
echo "the codeword table matches its data file"
