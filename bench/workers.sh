#!/usr/bin/env bash
# The kelvra program over ../shared/corpus in --check and in --write, on one
# worker (the process held to one processor, so the pool has one worker) and
# on a worker per processor: wall time, best of three rounds, and the ratio.
#   bench/workers.sh
# KELVRA_BENCH_EXE names another build's program (default: build-release).
# Prints figures; never fails on a figure.  The machine's load is printed
# too: other work on the machine takes processors from the pool.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shared=${KELVRA_SHARED_DIR:-$root/../shared}
corpus=$shared/corpus
exe=${KELVRA_BENCH_EXE:-}
if [ -z "$exe" ]; then
  "$root/scripts/setup.sh" --release >&2
  exe=$root/build-release/kelvra
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
processors=$(nproc)
first_processor=$(python3 -c "import os; print(min(os.sched_getaffinity(0)))")

# seconds MODE PIN: the best wall time of three runs; PIN "one" holds the
# process to one processor.  --write runs on a fresh copy of the corpus.
seconds() {
  local best=
  for _ in 1 2 3; do
    local target=$corpus
    if [ "$1" = --write ]; then
      rm -rf "$work/copy" && cp -r "$corpus" "$work/copy"
      target=$work/copy
    fi
    local pin=()
    [ "$2" = one ] && pin=(taskset -c "$first_processor")
    local t0 t1
    t0=$(date +%s.%N)
    "${pin[@]}" "$exe" "$1" "$target" >/dev/null 2>&1 || true
    t1=$(date +%s.%N)
    best=$(python3 -c "t = $t1 - $t0; b = '$best'; print(t if not b else min(t, float(b)))")
  done
  echo "$best"
}

files=$(find "$corpus" -name '*.sql' | wc -l)
mb=$(du -sm "$corpus" | cut -f1)
printf '%-14s %-40s %14.3f %s\n' workers "corpus: files" "$files" "files (${mb} MB)"
printf '%-14s %-40s %14.3f %s\n' workers "processors" "$processors" "processors"
printf '%-14s %-40s %14.3f %s\n' workers "load average at start" "$(cut -d' ' -f1 /proc/loadavg)" ""
for mode in --check --write; do
  one=$(seconds "$mode" one)
  all=$(seconds "$mode" all)
  printf '%-14s %-40s %14.3f %s\n' workers "${mode#--}: one worker" "$one" s
  printf '%-14s %-40s %14.3f %s\n' workers "${mode#--}: $processors workers" "$all" s
  printf '%-14s %-40s %14.3f %s\n' workers "${mode#--}: one worker / $processors" "$(python3 -c "print($one / $all)")" "x (goal 4)"
done
printf '%-14s %-40s %14.3f %s\n' workers "load average at end" "$(cut -d' ' -f1 /proc/loadavg)" ""
