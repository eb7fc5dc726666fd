#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for a
# bounded time, seeded from ../shared/corpus (read only; new inputs go to
# build-fuzz/inputs-<target>/).
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
#   scripts/fuzz.sh --runs N [target ...]   N inputs per target from a fixed
#                                           seed: the same run every time (CI)
# Targets: LexerFuzz ParserFuzz FormatterFuzz.  A long run: scripts/fuzz.sh 3600
# Exits nonzero when a target finds a fault; the input that shows it is
# written to build-fuzz/ (crash-*, timeout-*, oom-*).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=
if [ "${1:-}" = "--runs" ]; then
  runs=$2
  shift 2
  seconds=0
else
  seconds=${1:-60}
  shift || true
fi
bound=(-max_total_time="$seconds")
[ -n "$runs" ] && bound=(-runs="$runs" -seed=1)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(LexerFuzz ParserFuzz FormatterFuzz)
build=$root/build-fuzz
shared=${KELVRA_SHARED_DIR:-$root/../shared}

"$root/scripts/setup.sh" --fuzz --deps-only >&2
jobs=$(nproc 2>/dev/null || echo 2)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"  # as setup.sh
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVRA_FUZZ=ON \
  -DKELVRA_TESTS=OFF -DKELVRA_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target $(printf 'kelvra_%s ' "${targets[@]}") >&2

status=0
for t in "${targets[@]}"; do
  [ -n "$runs" ] && rm -rf "$build/inputs-$t"  # a fixed run starts from the seeds alone
  mkdir -p "$build/inputs-$t"
  seeds=()
  [ -d "$shared/corpus" ] && seeds=("$shared/corpus")
  echo "== $t: ${runs:-$seconds s} ${runs:+runs}" >&2
  if ! (cd "$build" && ASAN_OPTIONS=detect_leaks=1 "./fuzz/kelvra_$t" "${bound[@]}" -timeout=20 \
        -rss_limit_mb=4096 -max_len=16384 -print_final_stats=1 "inputs-$t" "${seeds[@]}" 2>"$build/$t.log"); then
    status=1
    tail -40 "$build/$t.log" >&2
  fi
  executed=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$t.log" | grep -o '[0-9]*$' || echo '?')
  echo "$t: $executed executions ($( [ $status -eq 0 ] && echo clean || echo FAULT ))"
done
exit $status
