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
