#!/usr/bin/env bash
# Builds an optimised kelvra and prints the benchmark figures.
#   bench/run.sh [stage ...]      (bench/run.sh --list names the stages)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --release >&2
exec "$root/build-release/bench/kelvra_bench" "$@"
