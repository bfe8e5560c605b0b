#!/usr/bin/env bash
# Times `orbenta-convert --tle` over a generated catalogue of 1,000,000
# element sets with the Julian date in TT (--julian-scale tt) beside the
# plain run in UTC. Both are pinned to one core (taskset -c 0) and run in
# turn, round after round, so that the machine's noise falls on each alike;
# the figures are the minimum and the median over the rounds.
#   bash bench/cli_julian_scale.sh BUILD_DIR [COUNT] [ROUNDS]
# BENCH_CORE=N pins to core N instead of core 0.
# Goal: the run in TT within 1.3 times the plain run's time. The epochs of
# 1957-1959 in the catalogue (3%) have no UTC in ERFA: in TT they fail
# (exit status 1, a report each on standard error), which is expected and
# costs more than a conversion. So the two are timed also over the
# catalogue without those sets ("from 1960"), where both convert the same.
set -euo pipefail

build_dir=${1:?usage: bash bench/cli_julian_scale.sh BUILD_DIR [COUNT] [ROUNDS]}
count=${2:-1000000}
rounds=${3:-5}
core=${BENCH_CORE:-0}
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$build_dir" && pwd)/cli/orbenta-convert
python=/usr/bin/python3
[ -x "$python" ] || python=python3

[ -x "$program" ] || { echo "cli_julian_scale.sh: $program is not built" >&2; exit 1; }
for tool in hyperfine taskset; do
  command -v "$tool" >/dev/null ||
    { echo "cli_julian_scale.sh: needs $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalogue=$work/catalogue.tle
"$python" "$here/make_catalogue.py" "$catalogue" "$count"

# The UTC notations (iso, fractional, norad) are the same in both, except
# for the epochs of 1957-1959, which have no UTC in ERFA and fail in TT.
"$program" --tle "$catalogue" | cut -f3-4,6 >"$work/utc.txt"
"$program" --tle "$catalogue" --julian-scale tt 2>/dev/null |
  cut -f3-4,6 >"$work/tt.txt" || true
differing=$(paste "$work/utc.txt" "$work/tt.txt" |
  awk -F'\t' '$4 != "" && ($1 != $4 || $2 != $5 || $3 != $6)' | wc -l)
failed=$(awk -F'\t' '$1 == ""' "$work/tt.txt" | wc -l)
early=$(awk -F'\t' '$3 ~ /^5[789]/' "$work/utc.txt" | wc -l)
echo "Catalogue: $(wc -l <"$work/utc.txt") element sets; in TT $failed fail" \
  "(epochs of 1957-1959: $early), $differing differ in a UTC notation"

from1960=$work/from1960.tle
awk 'NR % 3 == 1 { name = $0 } NR % 3 == 2 { one = $0 }
     NR % 3 == 0 { y = substr(one, 19, 2)
                   if (y != "57" && y != "58" && y != "59")
                     print name "\n" one "\n" $0 }' "$catalogue" >"$from1960"

for round in $(seq "$rounds"); do
  hyperfine --warmup 1 --runs 1 --style basic --ignore-failure \
    --export-json "$work/times-$round.json" \
    --command-name "utc" "taskset -c $core $program --tle $catalogue" \
    --command-name "tt" \
    "taskset -c $core $program --tle $catalogue --julian-scale tt" \
    --command-name "utc from 1960" "taskset -c $core $program --tle $from1960" \
    --command-name "tt from 1960" \
    "taskset -c $core $program --tle $from1960 --julian-scale tt" >/dev/null
done

BENCH_CORE=$core "$python" - "$work"/times-*.json <<'PY'
import json
import os
import statistics
import sys

times = {}
for path in sys.argv[1:]:
    for r in json.load(open(path))['results']:
        times.setdefault(r['command'], []).extend(r['times'])
print('%d rounds, pinned to one core (%s)'
      % (len(times['utc']), os.environ.get('BENCH_CORE', '0')))
for name, t in times.items():
    print('%-14s min %7.3f s  median %7.3f s'
          % (name, min(t), statistics.median(t)))
for suffix in ('', ' from 1960'):
    utc, tt = times['utc' + suffix], times['tt' + suffix]
    print('--julian-scale tt%s takes %.3f (min) / %.3f (median) times the '
          'plain run' % (suffix, min(tt) / min(utc),
                         statistics.median(tt) / statistics.median(utc)))
PY
