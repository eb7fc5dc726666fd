#!/usr/bin/env bash
# Measures kelvra against a peer on the same files, in one run, and the time
# and peak memory of the kelvra program on one 1 MB and one 10 MB script:
#   bench/peers.sh
# Installs the npm package sql-formatter (pinned) into build-release/peers/.
# Prints figures; never fails on a figure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shared=${KELVRA_SHARED_DIR:-$root/../shared}
corpus=$shared/corpus
peers=$root/build-release/peers
"$root/scripts/setup.sh" --release >&2

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "bench/peers.sh: node and npm are needed for the peer figures" >&2
  exit 1
fi
mkdir -p "$peers"
if [ ! -d "$peers/node_modules/sql-formatter" ]; then
  (cd "$peers" && { [ -f package.json ] || echo '{"private":true}' > package.json; } &&
     npm install --no-audit --no-fund --silent sql-formatter@15.10.0 >&2)
fi

# figure OUTPUT STAGE NAME: the value of the line of that stage and name.
figure() { grep -E "^$2 +$3 +[-0-9.]+ " <<<"$1" | head -1 | awk '{print $(NF-1)}'; }
ratio() {
  printf '%-14s %-40s %14.3f %s\n' peers "$1" "$(python3 -c "print($2 / $3)")" "x (goal 20, aim 40)"
}
sql_formatter() { node "$root/bench/peers/sql-formatter.mjs" "$peers" "$corpus" 1 | tee >(cat >&2); }
kelvra_corpus() { "$root/build-release/bench/kelvra_bench" corpus | tee >(cat >&2); }

# The first pass of each side over the files, as a run over a codebase meets
# them.  Then three pairs, each kelvra's corpus stage (best of its three
# rounds) and at once a round of sql-formatter: the machine's speed drifts
# over minutes, and a ratio taken inside a pair sees the same machine on
# both sides.  The median pair is the steadier figure.
kelvra_out=$(KELVRA_BENCH_JOINED_DIR="$peers" "$root/build-release/bench/kelvra_bench" pipeline corpus | tee >(cat >&2))
peer_out=$(sql_formatter)
first_ratio=$(python3 -c "print($(figure "$kelvra_out" pipeline 'pipeline throughput') / $(figure "$peer_out" sql-formatter throughput))")
pairs=("$(python3 -c "print($(figure "$kelvra_out" corpus throughput) / $(figure "$peer_out" sql-formatter throughput))")")
for _ in 2 3; do
  ours=$(figure "$(kelvra_corpus)" corpus throughput)
  theirs=$(figure "$(sql_formatter)" sql-formatter throughput)
  pairs+=("$(python3 -c "print($ours / $theirs)")")
done
printf '%-14s %-40s %s\n' peers "paired ratios" "${pairs[*]}"
ratio "kelvra / sql-formatter, first pass" "$first_ratio" 1
ratio "kelvra / sql-formatter, median pair" "$(printf '%s\n' "${pairs[@]}" | sort -g | sed -n 2p)" 1

# The kelvra program itself on the joined scripts the pipeline stage wrote
# (files that format on their own, joined with GO lines): wall time and peak
# memory.  The whole process counts here: the program's own memory (its peak
# on a one-line script, printed first) and the file's bytes and decoded text
# beside what formatting takes; the pipeline stage's figure is the last alone.
# GNU time where it is installed: a process that small adds nothing to the
# peak it reports.  Python's child starts as a copy of Python itself, whose
# memory then counts as the child's (fine for large scripts, not the small one).
run_program() {
  if [ -x /usr/bin/time ] && /usr/bin/time -f '%e' true >/dev/null 2>&1; then
    local figures="$peers/time.out"
    /usr/bin/time -o "$figures" -f '%e %M %x' "$root/build-release/kelvra" "$1" >/dev/null 2>&1 || true
    tail -1 "$figures"
    return
  fi
  python3 - "$root/build-release/kelvra" "$1" <<'PY'
import resource, subprocess, sys, time
t0 = time.monotonic()
rc = subprocess.run([sys.argv[1], sys.argv[2]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
print(time.monotonic() - t0, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, rc)
PY
}
one_line=$peers/one-line.sql
printf 'SELECT 1;\n' > "$one_line"
read -r _ base_kb _ < <(run_program "$one_line")
printf '%-14s %-40s %14.3f %s\n' program "one-line script: peak memory" "$(python3 -c "print($base_kb * 1024 / 1e6)")" MB
for mb in 1 10; do
  f=$peers/joined-${mb}mb.sql
  size=$(stat -c %s "$f")
  read -r secs kb rc < <(run_program "$f")
  printf '%-14s %-40s %14.3f %s\n' program "${mb} MB script: time" "$secs" "s (exit status $rc)"
  printf '%-14s %-40s %14.3f %s\n' program "${mb} MB script: peak memory" "$(python3 -c "print($kb * 1024 / 1e6)")" MB
  printf '%-14s %-40s %14.3f %s\n' program "${mb} MB script: peak memory / input" "$(python3 -c "print($kb * 1024 / $size)")" x
  printf '%-14s %-40s %14.3f %s\n' program "${mb} MB script: above one-line / input" "$(python3 -c "print(($kb - $base_kb) * 1024 / $size)")" x
done
