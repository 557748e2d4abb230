#!/usr/bin/env bash
# The progress lines of print and verify: shown when standard error is a terminal
# (a pseudo-terminal made by script), never in a pipe or a file.
#   progress_test.sh HARLUNE_PROGRAM EXAMPLES_DIR
set -euo pipefail
harlune=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v script >/dev/null || fail "script (util-linux) is needed to give the program a terminal"

cp "$examples/group-record.txt" "$work/1-group.txt"
cp "$examples/person-record.txt" "$work/2-person.txt"
"$harlune" group "$work/1-group.txt" -o "$work/a.png" >/dev/null
"$harlune" person "$work/2-person.txt" -o "$work/b.png" >/dev/null

on_terminal() { timeout 120 script -qec "$1" /dev/null | tr -d '\r'; }

out=$(on_terminal "'$harlune' print --jobs 2 -o '$work/job.pdf' '$work/1-group.txt' '$work/2-person.txt'")
grep -q 'harlune print: 1 of 2 records' <<<"$out" || fail "print shows no progress on a terminal: $out"
[ -s "$work/job.pdf" ] || fail "print on a terminal wrote no job"

piped=$("$harlune" print --jobs 2 -o "$work/job2.pdf" "$work/1-group.txt" "$work/2-person.txt" 2>&1 >/dev/null | cat)
grep -q '1 of 2 records' <<<"$piped" && fail "print shows progress into a pipe: $piped"
grep -q $'\r' <<<"$piped" && fail "print writes carriage returns into a pipe"

out=$(on_terminal "'$harlune' verify --jobs 2 '$work/a.png' '$work/b.png'")
grep -Eq 'harlune verify: [12]/2 pages, [0-9.]+ pages/s, [0-9]+ s left' <<<"$out" ||
  fail "verify shows no progress on a terminal: $out"
[ "$(grep -c '"status": "read"' <<<"$out")" = 2 ] || fail "verify on a terminal did not read both pages: $out"

piped=$("$harlune" verify --jobs 2 "$work/a.png" "$work/b.png" 2>&1 >/dev/null | cat)
grep -q 'pages/s, ' <<<"$piped" && fail "verify shows progress into a pipe: $piped"
echo "progress lines: ok"
