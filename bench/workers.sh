#!/usr/bin/env bash
# The kelvra program over ../shared/corpus in --check and in --write, on one
# worker (the process held to one processor, so the pool has one worker) and
# on a worker per processor: wall time (best of three rounds), the ratio, and
# the processor time the best round took.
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

# figures MODE PIN: "wall processor" seconds of the run with the best wall
# time of three (processor: user and system time of the whole process); PIN
# "one" holds the process to one processor.  --write runs on a fresh copy of
# the corpus.
figures() {
  local best= best_cpu=
  for _ in 1 2 3; do
    local target=$corpus
    if [ "$1" = --write ]; then
      rm -rf "$work/copy" && cp -r "$corpus" "$work/copy"
      target=$work/copy
    fi
    local pin=()
    [ "$2" = one ] && pin=(taskset -c "$first_processor")
    "${pin[@]}" /usr/bin/time -o "$work/time" -f '%e %U %S' "$exe" "$1" "$target" >/dev/null 2>&1 || true
    read -r wall user sys < <(tail -1 "$work/time")
    if [ -z "$best" ] || python3 -c "import sys; sys.exit(0 if $wall < $best else 1)"; then
      best=$wall
      best_cpu=$(python3 -c "print($user + $sys)")
    fi
  done
  echo "$best $best_cpu"
}

files=$(find "$corpus" -name '*.sql' | wc -l)
mb=$(du -sm "$corpus" | cut -f1)
printf '%-14s %-40s %14.3f %s\n' workers "corpus: files" "$files" "files (${mb} MB)"
printf '%-14s %-40s %14.3f %s\n' workers "processors" "$processors" "processors"
printf '%-14s %-40s %14.3f %s\n' workers "load average at start" "$(cut -d' ' -f1 /proc/loadavg)" ""
for mode in --check --write; do
  read -r one one_cpu < <(figures "$mode" one)
  read -r all all_cpu < <(figures "$mode" all)
  printf '%-14s %-40s %14.3f %s\n' workers "${mode#--}: one worker" "$one" s
  printf '%-14s %-40s %14.3f %s\n' workers "${mode#--}: $processors workers" "$all" s
  printf '%-14s %-40s %14.3f %s\n' workers "${mode#--}: one worker / $processors" "$(python3 -c "print($one / $all)")" "x (goal 4)"
  printf '%-14s %-40s %14.3f %s\n' workers "${mode#--}: processor time, one worker" "$one_cpu" s
  printf '%-14s %-40s %14.3f %s\n' workers "${mode#--}: processor time, $processors workers" "$all_cpu" s
done
printf '%-14s %-40s %14.3f %s\n' workers "load average at end" "$(cut -d' ' -f1 /proc/loadavg)" ""
