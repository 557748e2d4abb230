#!/usr/bin/env bash
# Compares two Linux builds, answer for answer and page for page: libtavelock's answers
# on a large random set, and the example forms drawn as PNG, SVG and PDF.
#   bash scripts/compare-builds.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [count]
# Each directory is a `linux` preset build tree (with bin/ and codeimage/libtavelock.so).
set -euo pipefail
before=$(realpath "$1")
after=$(realpath "$2")
count=${3:-20000}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

g++ -O2 -std=c++17 -o "$work/compare_answers" "$root/scripts/compare_answers.cpp" -ldl
"$work/compare_answers" "$before/codeimage/libtavelock.so" "$after/codeimage/libtavelock.so" "$count"

status=0
for form in person group; do
  for format in png svg pdf; do
    for build in before after; do
      dir=$before
      [ "$build" = after ] && dir=$after
      "$dir/bin/harlune" "$form" "$root/examples/$form-record.txt" -o "$work/$build.$format" >/dev/null
    done
    # A PDF carries the second it was made in; that is all that may differ.
    for build in before after; do
      perl -0777 -pi -e 's{/CreationDate \(D:\d+Z?\)}{}g' "$work/$build.$format"
    done
    if cmp -s "$work/before.$format" "$work/after.$format"; then
      echo "$form form, $format: identical ($(stat -c %s "$work/after.$format") bytes)"
    else
      echo "$form form, $format: DIFFERENT"
      status=1
    fi
  done
done
exit $status
