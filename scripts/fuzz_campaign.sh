#!/usr/bin/env bash
# A long fuzzing campaign, run by hand (the test suite's fuzz runs are short): every
# libFuzzer target of the linux-fuzz build at once, each with W workers for S seconds,
# at a low priority. Prints, per target, the workers, seconds, executions, inputs per
# second and findings.
#
#   bash scripts/fuzz_campaign.sh [-s SECONDS] [-w WORKERS] [-n NICENESS] [-t TIMEOUT] [-o FOLDER]
#                                 [TARGET[:WORKERS] ...]
#
# Defaults: 3000 seconds, 1 worker per target, niceness 15, all targets; TARGET:WORKERS
# gives one target its own number of workers. -t sets libFuzzer's limit per input in
# seconds for all targets (each has its own otherwise): the limit is wall-clock time,
# which a low priority on a busy machine stretches. The workers of a target share its
# corpus, build/linux-fuzz/fuzz-corpus/<target>, which keeps what they find. The
# campaign's folder (-o, default build/linux-fuzz/fuzz-campaign) holds the workers'
# logs and findings/<target>/ (crash-*, leak-*, oom-*, timeout-*, slow-unit-*); those of
# an earlier campaign there are removed first. Campaigns at the same time need folders
# of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/linux-fuzz
seconds=3000 workers=1 niceness=15 logs=$build/fuzz-campaign timeout=""
usage() {
  sed -n '7,8p' "$0" >&2
  exit 2
}
while getopts "s:w:n:t:o:" option; do
  case $option in
    t) timeout=-timeout=$OPTARG ;;
    s) seconds=$OPTARG ;;
    w) workers=$OPTARG ;;
    n) niceness=$OPTARG ;;
    o) logs=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))

if [ ! -d "$build/fuzz-targets" ]; then
  echo "fuzz_campaign: build the fuzz targets first: cmake --preset linux-fuzz && cmake --build --preset linux-fuzz" >&2
  exit 2
fi
requested=("$@")
[ ${#requested[@]} -gt 0 ] || mapfile -t requested < <(ls "$build/fuzz-targets")
targets=()
declare -A workersOf
for r in "${requested[@]}"; do
  t=${r%%:*}
  [ -f "$build/fuzz-targets/$t" ] || { echo "fuzz_campaign: no fuzz target $t" >&2; exit 2; }
  targets+=("$t")
  workersOf[$t]=$workers
  [ "$r" = "$t" ] || workersOf[$t]=${r#*:}
done

mkdir -p "$logs"
rm -rf "$logs/findings" "$logs"/*.log
echo "cores: $(nproc); at the start: $(uptime)"
echo "${#targets[@]} targets, $seconds s, nice -n $niceness"

pids=()
stop() {
  kill "${pids[@]}" 2>/dev/null || true
}
trap stop INT TERM
for t in "${targets[@]}"; do
  read -r program corpus seeds options < "$build/fuzz-targets/$t"
  findings=$logs/findings/$t
  mkdir -p "$findings" "$corpus"
  for ((w = 1; w <= workersOf[$t]; ++w)); do
    # shellcheck disable=SC2086  # the options are separate words
    nice -n "$niceness" "$program" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/" $options $timeout "$corpus" "$seeds" >"$logs/$t.$w.log" 2>&1 &
    pids+=($!)
  done
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=$((failed + 1))
done
echo "at the end: $(uptime)"

total=0
printf '%-24s %7s %8s %14s %10s %8s\n' target workers seconds executions inputs/s findings
for t in "${targets[@]}"; do
  read -r runs secs < <(awk '
    /^stat::number_of_executed_units:/ { runs += $2 }
    /^Done [0-9]+ runs in [0-9]+ second/ { if ($5 > secs) secs = $5 }
    END { print runs + 0, secs + 0 }' "$logs/$t".*.log)
  found=$(find "$logs/findings/$t" -type f | wc -l)
  rate=$((secs > 0 ? runs / secs : 0))
  printf '%-24s %7d %8d %14d %10d %8d\n' "$t" "${workersOf[$t]}" "$secs" "$runs" "$rate" "$found"
  total=$((total + runs))
done
echo "executions in all: $total; workers that stopped on a finding: $failed"
[ "$failed" -eq 0 ]
