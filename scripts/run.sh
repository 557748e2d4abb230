#!/usr/bin/env bash
# The main job: builds the Linux tools and renders the samples into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset linux >/dev/null
cmake --build --preset linux >/dev/null
mkdir -p out
bin=build/linux/bin
"$bin/tavelock" symbol --bmp out/sample-symbol.bmp "$(cat examples/sample-text.txt)" >out/sample-symbol.json
echo "wrote out/sample-symbol.bmp and out/sample-symbol.json"

# The two example forms, drawn through libharlune.so as a host draws them.
for form in person group; do
  for ext in pdf png; do
    "$bin/harlune" "$form" "examples/$form-record.txt" -o "out/$form-form.$ext" >/dev/null
  done
done
echo "wrote out/person-form.pdf, out/person-form.png, out/group-form.pdf and out/group-form.png"
