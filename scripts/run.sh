#!/usr/bin/env bash
# Installs, builds and runs kelvra; with no arguments it formats the sample script.
#   scripts/run.sh [kelvra arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" >&2
if (($# == 0)); then
  exec "$root/build/kelvra" "$root/samples/sample.sql"
fi
exec "$root/build/kelvra" "$@"
