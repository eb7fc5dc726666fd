#!/usr/bin/env bash
# Installs, builds and runs every test: the normal build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a short fixed
# run of each fuzz target (clang, ASan + UBSan; KELVRA_FUZZ_RUNS inputs per
# target, 2000 by default).
#   scripts/test.sh [--no-sanitize] [--no-fuzz]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=1
fuzz=1
for arg in "$@"; do
  case "$arg" in
    --no-sanitize) sanitize=0 ;;
    --no-fuzz) fuzz=0 ;;
    *) echo "test.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
jobs=$(nproc)

"$root/scripts/setup.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

if ((sanitize)); then
  "$root/scripts/setup.sh" --sanitize
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
fi

if ((fuzz)); then
  # The same inputs every time (fixed seed and count), so a run that passed
  # here passes in CI; long runs are scripts/fuzz.sh SECONDS.
  "$root/scripts/fuzz.sh" --runs "${KELVRA_FUZZ_RUNS:-2000}"
fi
