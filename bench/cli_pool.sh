#!/usr/bin/env bash
# How the catalogue pool scales: `orbenta-convert --tle` over a generated
# catalogue of 1,000,000 element sets, pinned to core 0, to core 1, and to
# both (two workers), in turn, round after round. Each round compares the
# rate on both cores with the mean of the two one-core rates of that round,
# so that a core slowed down by the rest of the machine counts as it was;
# the figures are the minimum and the median over the rounds.
# Then the same rounds for the pool alone (bench/batch_pool_bench: batches
# read beforehand, one worker on core 0, on core 1, two on both), when it is
# built: the program's own reading and writing share the two cores with the
# workers, the pool alone does not.
#   bash bench/cli_pool.sh BUILD_DIR [COUNT] [ROUNDS]
# Goal: two workers do at least 1.8 times the work of one.
set -euo pipefail

build_dir=${1:?usage: bash bench/cli_pool.sh BUILD_DIR [COUNT] [ROUNDS]}
count=${2:-1000000}
rounds=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$build_dir" && pwd)/cli/orbenta-convert
[ -x "$program" ] || { echo "cli_pool.sh: $program is not built" >&2; exit 1; }
for tool in hyperfine taskset; do
  command -v "$tool" >/dev/null || { echo "cli_pool.sh: needs $tool" >&2; exit 1; }
done
[ "$(nproc --all)" -ge 2 ] || { echo "cli_pool.sh: needs two cores; skipped" >&2; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalogue=$work/catalogue.tle
python3 "$here/make_catalogue.py" "$catalogue" "$count"

# Both ways write the same bytes.
taskset -c 0 "$program" --tle "$catalogue" | md5sum >"$work/one.md5"
taskset -c 0,1 "$program" --tle "$catalogue" | md5sum >"$work/two.md5"
cmp -s "$work/one.md5" "$work/two.md5" ||
  { echo "cli_pool.sh: one and two cores wrote different output" >&2; exit 1; }

for round in $(seq "$rounds"); do
  hyperfine --warmup 1 --runs 1 --style basic \
    --export-json "$work/times-$round.json" \
    --command-name "core 0" "taskset -c 0 $program --tle $catalogue" \
    --command-name "core 1" "taskset -c 1 $program --tle $catalogue" \
    --command-name "cores 0,1" "taskset -c 0,1 $program --tle $catalogue" \
    >/dev/null
done

python3 - "$count" "$work"/times-*.json <<'EOF'
import json
import statistics
import sys

sets = int(sys.argv[1])
scaling, efficiency, seconds = [], [], {}
for path in sys.argv[2:]:
    t = {r['command']: r['times'][0] for r in json.load(open(path))['results']}
    for name, s in t.items():
        seconds.setdefault(name, []).append(s)
    one = [sets / t['core 0'], sets / t['core 1']]
    two = sets / t['cores 0,1']
    scaling.append(two / statistics.mean(one))
    efficiency.append(two / sum(one))
print('%d rounds, %d element sets' % (len(scaling), sets))
for name, s in seconds.items():
    print('%-10s min %6.3f s  median %6.3f s' % (name, min(s), statistics.median(s)))
print('two workers do %.2f (min) / %.2f (median) times the work of one '
      '(against the mean of the two one-core rates of each round)'
      % (min(scaling), statistics.median(scaling)))
print('of the two cores\' one-core rates together: %.0f %% (min) / %.0f %% (median)'
      % (100 * min(efficiency), 100 * statistics.median(efficiency)))
EOF

pool_bench=$(cd "$build_dir" && pwd)/bench/batch_pool_bench
[ -x "$pool_bench" ] || exit 0
pool_time() {  # CORES WORKERS: milliseconds for the benchmark's batches
  taskset -c "$1" "$pool_bench" --benchmark_filter="workers:$2/" \
    --benchmark_min_time=1 --benchmark_format=csv 2>/dev/null |
    grep '^"BM_' | cut -d, -f3
}
for round in $(seq "$rounds"); do
  echo "$(pool_time 0 1) $(pool_time 1 1) $(pool_time 0,1 2)"
done >"$work/pool.txt"
python3 - "$work/pool.txt" <<'EOF'
import statistics
import sys

scaling = []
for line in open(sys.argv[1]):
    core0, core1, both = (float(x) for x in line.split())
    scaling.append((1 / both) / statistics.mean([1 / core0, 1 / core1]))
print('the pool alone: two workers do %.2f (min) / %.2f (median) times the '
      'work of one, over %d rounds' % (min(scaling), statistics.median(scaling),
                                      len(scaling)))
EOF
