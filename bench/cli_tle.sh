#!/usr/bin/env bash
# Times `orbenta-convert --tle` over a generated catalogue of 1,000,000
# element sets beside two others over the same file: the floor program
# (bench/tle_floor.cpp: find each epoch, compute its Julian date, write both
# with snprintf) and a python-sgp4 loop (Satrec.twoline2rv, then jdsatepoch +
# jdsatepochF for each set). All three are pinned to one core (taskset -c 0)
# and run in turn, round after round, so that the machine's noise falls on
# each alike; the figures are the minimum and the median over the rounds.
#   bash bench/cli_tle.sh BUILD_DIR [COUNT] [ROUNDS]
# BENCH_CORE=N pins to core N instead of core 0.
# Goal: at least 1,000,000 element sets per second, at least 0.4 times the
# floor program's rate, and at least 30 times the python-sgp4 loop.
set -euo pipefail

build_dir=${1:?usage: bash bench/cli_tle.sh BUILD_DIR [COUNT]}
count=${2:-1000000}
rounds=${3:-5}
core=${BENCH_CORE:-0}
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$build_dir" && pwd)/cli/orbenta-convert
floor=$(cd "$build_dir" && pwd)/bench/tle_floor
# Debian's python3 carries python3-sgp4; another python3 on the PATH may not.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

for built in "$program" "$floor"; do
  if [ ! -x "$built" ]; then
    echo "cli_tle.sh: $built is not built" >&2
    exit 1
  fi
done
for tool in hyperfine taskset; do
  command -v "$tool" >/dev/null || { echo "cli_tle.sh: needs $tool" >&2; exit 1; }
done
"$python" -c 'import sgp4.api' 2>/dev/null ||
  { echo "cli_tle.sh: needs python3-sgp4 for $python" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalogue=$work/catalogue.tle
"$python" "$here/make_catalogue.py" "$catalogue" "$count"

cat >"$work/sgp4_loop.py" <<'EOF'
import sys
from sgp4.api import Satrec

with open(sys.argv[1]) as f:
    lines = f.read().splitlines()
epochs = []
for i in range(0, len(lines), 3):  # name line, line 1, line 2
    s = Satrec.twoline2rv(lines[i + 1], lines[i + 2])
    epochs.append(s.jdsatepoch + s.jdsatepochF)
if len(sys.argv) > 2:
    print('\n'.join('%.8f' % jd for jd in epochs))
EOF

# All three see the same sets and agree on every Julian date.
"$program" --tle "$catalogue" | cut -f5 >"$work/orbenta.txt"
"$floor" "$catalogue" | cut -f2 >"$work/floor.txt"
"$python" "$work/sgp4_loop.py" "$catalogue" print >"$work/sgp4.txt"
sets=$(wc -l <"$work/orbenta.txt")
differing=$(paste "$work/orbenta.txt" "$work/sgp4.txt" | awk -F'\t' '$1 != $2' | wc -l)
differing_floor=$(paste "$work/orbenta.txt" "$work/floor.txt" | awk -F'\t' '$1 != $2' | wc -l)
echo "Catalogue: $sets element sets; Julian dates differing from python-sgp4: $differing, from the floor program: $differing_floor"

for round in $(seq "$rounds"); do
  hyperfine --warmup 1 --runs 1 --style basic \
    --export-json "$work/times-$round.json" \
    --command-name "orbenta-convert --tle" \
    "taskset -c $core $program --tle $catalogue" \
    --command-name "floor program" "taskset -c $core $floor $catalogue" \
    --command-name "python-sgp4 loop" \
    "taskset -c $core $python $work/sgp4_loop.py $catalogue" >/dev/null
done

BENCH_CORE=$core "$python" - "$sets" "$work"/times-*.json <<'EOF'
import json
import os
import statistics
import sys

sets = int(sys.argv[1])
times = {}
for path in sys.argv[2:]:
    for r in json.load(open(path))['results']:
        times.setdefault(r['command'], []).extend(r['times'])
names = list(times)
ours, floor, sgp4 = (times[n] for n in names)
print('%d rounds, pinned to one core (%s)' % (len(ours), os.environ.get('BENCH_CORE', '0')))
for name in names:
    t = times[name]
    print('%-24s min %7.3f s  median %7.3f s  %10.0f sets/s (median)'
          % (name, min(t), statistics.median(t), sets / statistics.median(t)))
for label, other in (('the floor program', floor),
                     ('the python-sgp4 loop', sgp4)):
    print('orbenta-convert --tle runs at %.2f (min) / %.2f (median) times '
          'the rate of %s' % (min(other) / min(ours),
                              statistics.median(other) / statistics.median(ours),
                              label))
EOF
