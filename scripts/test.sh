#!/usr/bin/env bash
# The whole test suite: Linux (plain, ASan+UBSan, ThreadSanitizer on the threaded
# tests, short fuzz runs), both Windows builds under Wine and the WebAssembly package
# in Node and headless chromium (after linux: its tests compare with that build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

presets=(linux linux-asan linux-tsan linux-fuzz windows-x86 windows-x64 wasm)
[ $# -gt 0 ] && presets=("$@")

failed=()
for p in "${presets[@]}"; do
  echo "=== $p"
  log=$(mktemp)
  if ! cmake --preset "$p" >"$log" 2>&1 || ! cmake --build --preset "$p" >>"$log" 2>&1; then
    tail -n 80 "$log"
    failed+=("$p(build)")
  elif ! ctest --preset "$p"; then
    failed+=("$p")
  fi
  rm -f "$log"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all test presets passed: ${presets[*]}"
