#!/usr/bin/env bash
# Times `orbenta-convert --as` beside the epoch modes over the same sets:
#   --tle CAT --as omm-json   against   --tle CAT
#   --omm JSON --as tle       against   --omm JSON
# over a generated catalogue of COUNT sets (make_catalogue.py, rewritten
# canonical) and the same
# sets as CelesTrak's OMM JSON (make_omm.py); then python-sgp4's
# twoline2rv and export_omm over the first PY_COUNT sets against
# --tle --as omm-json over the same, core for core. Every program is pinned
# to one core (taskset -c 0) and the sides run in turn (A, B, A, B), round
# after round; the figures are the minimum and the median of each side's
# times, and their ratios. Last, the peak resident memory of
# --omm --as tle and of --tle --as omm-json over a stream of TIMES x COUNT
# records put together with cat (never written out).
#   bash bench/cli_element_sets.sh BUILD_DIR [COUNT] [ROUNDS] [PY_COUNT]
#        [TIMES]
# Goals: --as within 1.5 times its epoch mode; at least 30 times
# python-sgp4; peak memory under 16 MB at 10,000,000 records.
# Measured (farm-bench, pinned, A/B paired, medians of CPU time): --tle
# --as omm-json 1.29 times --tle; --omm JSON --as tle 1.34 times --omm;
# python-sgp4 33.6 times --tle --as omm-json over 100,000 sets with its
# JSON written (28.8 with its records only gathered); peak memory about
# 4 MB at 10,000,000 records either way.
set -euo pipefail

build_dir=${1:?usage: bash bench/cli_element_sets.sh BUILD_DIR [COUNT] [ROUNDS] [PY_COUNT] [TIMES]}
count=${2:-1000000}
rounds=${3:-5}
py_count=${4:-100000}
times=${5:-10}
core=${BENCH_CORE:-0}
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$build_dir" && pwd)/cli/orbenta-convert
python=/usr/bin/python3
[ -x "$python" ] || python=python3
export SOURCE_DATE_EPOCH=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$python" "$here/make_catalogue.py" "$work/raw.tle" "$count"
# The sets in the canonical layout, those no column can hold left out (the
# generator writes some BSTAR beyond a one-digit exponent): both sides then
# read the same sets and report nothing.
"$program" --tle "$work/raw.tle" --as tle >"$work/cat.tle" 2>/dev/null || true
"$python" "$here/make_omm.py" "$work/cat.tle" json "$work/omm"
cat "$work/omm.head" "$work/omm.body" "$work/omm.tail" >"$work/cat.json"
head -n $((3 * py_count)) "$work/cat.tle" >"$work/py.tle"

# The python-sgp4 side: each set read by twoline2rv and made a record by
# export_omm, the records written as one JSON array (json.dumps, C-coded),
# as a script converting a catalogue to OMM JSON would. Without the writing
# (the records only gathered) python-sgp4 takes about a fifth less.
cat >"$work/py.py" <<'EOF'
import json
import sys
from sgp4.api import Satrec
from sgp4 import exporter
lines = open(sys.argv[1]).read().splitlines()
out = []
for i in range(0, len(lines), 3):
    sat = Satrec.twoline2rv(lines[i + 1], lines[i + 2])
    out.append(exporter.export_omm(sat, lines[i]))
sys.stdout.write(json.dumps(out))
EOF

# seconds CMD...: the wall time of one pinned run, output thrown away.
seconds() {
  local start end
  start=$(date +%s.%N)
  taskset -c "$core" "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

# compare NAME_A NAME_B (commands in the arrays side_a, side_b): rounds of
# A, B; the minimum and median of each and their ratios.
compare() {
  local a_times=() b_times=()
  for ((r = 0; r < rounds; r++)); do
    a_times+=("$(seconds "${side_a[@]}")")
    b_times+=("$(seconds "${side_b[@]}")")
  done
  "$python" - "$1" "$2" "${a_times[*]}" "${b_times[*]}" <<'EOF'
import statistics, sys
name_a, name_b, a, b = sys.argv[1:]
a = [float(x) for x in a.split()]
b = [float(x) for x in b.split()]
print(f"{name_a}: min {min(a):.3f} s, median {statistics.median(a):.3f} s")
print(f"{name_b}: min {min(b):.3f} s, median {statistics.median(b):.3f} s")
print(f"  ratio A/B: min {min(a) / min(b):.2f}, "
      f"median {statistics.median(a) / statistics.median(b):.2f}")
EOF
}

echo "== $count sets, $rounds rounds, pinned to core $core"
side_a=("$program" --tle "$work/cat.tle" --as omm-json)
side_b=("$program" --tle "$work/cat.tle")
compare "--tle --as omm-json" "--tle"
side_a=("$program" --omm "$work/cat.json" --as tle)
side_b=("$program" --omm "$work/cat.json")
compare "--omm JSON --as tle" "--omm JSON"
echo "== $py_count sets against python-sgp4"
side_a=("$python" "$work/py.py" "$work/py.tle")
side_b=("$program" --tle "$work/py.tle" --as omm-json)
compare "python-sgp4 twoline2rv + export_omm" "--tle --as omm-json"

echo "== peak memory over $times x $count records through a pipe"
memory() {
  /usr/bin/time -f %M -o "$work/rss" taskset -c "$core" "$@" >/dev/null \
    2>&1 || true
  cat "$work/rss"
}
kb=$({ cat "$work/omm.head"
       for ((t = 1; t <= times; t++)); do
         [ "$t" -gt 1 ] && cat "$work/omm.join"
         cat "$work/omm.body"
       done
       cat "$work/omm.tail"; } | memory "$program" --omm - --as tle)
echo "--omm - --as tle: peak ${kb} kB"
kb=$(for ((t = 0; t < times; t++)); do cat "$work/cat.tle"; done |
     memory "$program" --tle - --as omm-json)
echo "--tle - --as omm-json: peak ${kb} kB"
