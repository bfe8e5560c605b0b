#!/usr/bin/env bash
# Times `orbenta-convert --omm` over 1,000,000 OMM records in each of the
# four encodings (JSON, CSV, XML, KVN), beside `orbenta-convert --tle` over a
# generated catalogue of the same element sets and the floor program
# (bench/tle_floor.cpp) over that catalogue; then python-sgp4's own OMM
# readers (sgp4.omm.parse_csv and parse_xml, each record initialised to get
# its epoch's Julian date) over the first PY_COUNT records, core for core.
# Every program is pinned to one core (taskset -c 0) and all run in turn,
# round after round, so that the machine's noise falls on each alike; the
# figures are the minimum and the median over the rounds, given as ratios.
# Last, the peak resident memory of --omm over 1,000,000 records and over a
# stream of 10 x 1,000,000 records put together with cat (never written out).
#   bash bench/cli_omm.sh BUILD_DIR [COUNT] [ROUNDS] [PY_COUNT] [TIMES]
# TIMES (default 10) is the multiple of COUNT of the memory check's stream;
# BENCH_CORE=N pins to core N instead of core 0.
# Goal: --omm within 1.25 times the time of --tle on the same sets for JSON
# and CSV, within 2 times for XML and KVN; peak memory under 16 MB at 1M and
# 10M records.
# Measured at 200,000 records, pinned, interleaved (min, median of the ratio
# to --tle): JSON 1.26, 1.28; CSV 1.19, 1.11; KVN about 1.7; XML about 7.
# The XML goal is out of reach with expat: expat alone on the same file, with
# no handlers at all (XML_ParserCreate or XML_ParserCreateNS, XML_Parse or
# XML_GetBuffer/XML_ParseBuffer alike), takes 5.7 to 6 times --tle (about
# 180 MB/s, 6 us a record); our reader adds about a fifth to that.
set -euo pipefail

build_dir=${1:?usage: bash bench/cli_omm.sh BUILD_DIR [COUNT] [ROUNDS] [PY_COUNT] [TIMES]}
count=${2:-1000000}
rounds=${3:-5}
py_count=${4:-100000}
times=${5:-10}
core=${BENCH_CORE:-0}
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$build_dir" && pwd)/cli/orbenta-convert
floor=$(cd "$build_dir" && pwd)/bench/tle_floor
python=/usr/bin/python3
[ -x "$python" ] || python=python3

for built in "$program" "$floor"; do
  [ -x "$built" ] || { echo "cli_omm.sh: $built is not built" >&2; exit 1; }
done
for tool in hyperfine taskset /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "cli_omm.sh: needs $tool" >&2; exit 1; }
done
"$python" -c 'import sgp4.omm' 2>/dev/null ||
  { echo "cli_omm.sh: needs python3-sgp4 for $python" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
catalogue=$work/catalogue.tle
"$python" "$here/make_catalogue.py" "$catalogue" "$count"
encodings="json csv xml kvn"
for e in $encodings; do
  "$python" "$here/make_omm.py" "$catalogue" "$e" "$work/$e"
  cat "$work/$e.head" "$work/$e.body" "$work/$e.tail" >"$work/records.$e"
done
# python-sgp4's readers over the first PY_COUNT records.
head -n $((3 * py_count)) "$catalogue" >"$work/small.tle"
for e in csv xml; do
  "$python" "$here/make_omm.py" "$work/small.tle" "$e" "$work/small-$e"
  cat "$work/small-$e.head" "$work/small-$e.body" "$work/small-$e.tail" \
    >"$work/small.$e"
done
cat >"$work/sgp4_omm.py" <<'PY'
import sys
from sgp4 import omm
from sgp4.api import Satrec

parse = omm.parse_csv if sys.argv[1].endswith('.csv') else omm.parse_xml
epochs = []
with open(sys.argv[1]) as f:
    for fields in parse(f):
        sat = Satrec()
        omm.initialize(sat, fields)
        epochs.append(sat.jdsatepoch + sat.jdsatepochF)
if len(sys.argv) > 2:
    print('\n'.join('%.8f' % jd for jd in epochs))
PY

# Every reader sees the same epochs: the Julian dates of --omm in each
# encoding are those of --tle and of the floor program, byte for byte, and
# python-sgp4's agree to 1e-8 day.
"$program" --tle "$catalogue" --to julian | cut -f3 >"$work/tle.txt"
"$floor" "$catalogue" | cut -f2 >"$work/floor.txt"
cmp -s "$work/tle.txt" "$work/floor.txt" ||
  { echo "cli_omm.sh: the floor program differs from --tle" >&2; exit 1; }
for e in $encodings; do
  "$program" --omm "$work/records.$e" --to julian | cut -f3 >"$work/omm.txt"
  cmp -s "$work/tle.txt" "$work/omm.txt" ||
    { echo "cli_omm.sh: --omm on $e differs from --tle" >&2; exit 1; }
done
head -n "$py_count" "$work/tle.txt" >"$work/tle-small.txt"
for e in csv xml; do
  "$python" "$work/sgp4_omm.py" "$work/small.$e" print >"$work/sgp4.txt"
  paste "$work/tle-small.txt" "$work/sgp4.txt" | awk -F'\t' -v e=$e '
    { d = $1 - $2; if (d < 0) d = -d; if (d > max) max = d }
    END { printf "python-sgp4 parse_%s: %d records, largest difference from --omm %.1e day\n", e, NR, max }'
done
echo "Records: $count in each encoding; sizes:" \
  "$(for e in $encodings; do printf '%s %s MB  ' "$e" $(( $(stat -c %s "$work/records.$e") / 1000000 )); done)"

for round in $(seq "$rounds"); do
  args=(--command-name "tle" "taskset -c $core $program --tle $catalogue"
        --command-name "floor" "taskset -c $core $floor $catalogue")
  for e in $encodings; do
    args+=(--command-name "omm $e" "taskset -c $core $program --omm $work/records.$e")
  done
  for e in csv xml; do
    args+=(--command-name "python-sgp4 parse_$e"
           "taskset -c $core $python $work/sgp4_omm.py $work/small.$e")
  done
  hyperfine --warmup 1 --runs 1 --style basic --output=null \
    --export-json "$work/times-$round.json" "${args[@]}" >/dev/null
done

# Peak memory: 1M records from the file, TIMES x 1M records from a pipe.
memory() {
  /usr/bin/time -f %M -o "$work/rss" taskset -c "$core" "$@" >/dev/null
  cat "$work/rss"
}
echo "Peak resident memory (kB):"
printf '  %-6s %12s %16s\n' "" "$count" "$((times * count)) (stream)"
printf '  %-6s %12s\n' "--tle" "$(memory "$program" --tle "$catalogue")"
for e in $encodings; do
  one=$(memory "$program" --omm "$work/records.$e")
  stream=$( { cat "$work/$e.head"
              for i in $(seq "$times"); do
                [ "$i" -gt 1 ] && cat "$work/$e.join"
                cat "$work/$e.body"
              done
              cat "$work/$e.tail"; } |
            memory "$program" --omm -)
  printf '  %-6s %12s %16s\n' "$e" "$one" "$stream"
done

"$python" - "$count" "$py_count" "$core" "$work"/times-*.json <<'PY'
import json
import statistics
import sys

count, py_count, core = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
times = {}
for path in sys.argv[4:]:
    for r in json.load(open(path))['results']:
        times.setdefault(r['command'], []).extend(r['times'])
print('%d rounds, pinned to one core (%s)' % (len(times['tle']), core))
for name, t in times.items():
    n = py_count if name.startswith('python') else count
    print('%-22s min %7.3f s  median %7.3f s  %10.0f records/s (median)'
          % (name, min(t), statistics.median(t), n / statistics.median(t)))
tle, floor = times['tle'], times['floor']
goal = {'json': 1.25, 'csv': 1.25, 'xml': 2.0, 'kvn': 2.0}
print('Time of --omm / time of --tle on the same sets (min, median; goal):')
for e, g in goal.items():
    t = times['omm ' + e]
    print('  %-4s %5.2f  %5.2f   (within %.2f)'
          % (e, min(t) / min(tle), statistics.median(t) / statistics.median(tle), g))
print('Time / time of the floor program (min, median):')
for name in ['tle'] + ['omm ' + e for e in goal]:
    t = times[name]
    print('  %-10s %5.2f  %5.2f' % (name, min(t) / min(floor),
                                    statistics.median(t) / statistics.median(floor)))
print('Records per second of --omm / of python-sgp4, core for core (median):')
for e in ('csv', 'xml'):
    ours = count / statistics.median(times['omm ' + e])
    theirs = py_count / statistics.median(times['python-sgp4 parse_' + e])
    print('  %-4s %7.1f' % (e, ours / theirs))
PY
