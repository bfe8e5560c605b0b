#!/usr/bin/env bash
# Times `orbenta-convert --tle` over a catalogue of 100,000 element sets beside
# a python-sgp4 loop over the same file (Satrec.twoline2rv, then jdsatepoch +
# jdsatepochF for each set), in one hyperfine run.
#   bash bench/cli_tle.sh BUILD_DIR [COUNT]
# Goal: at least 500,000 element sets per second, and at least 10 times the
# python-sgp4 loop.
set -euo pipefail

build_dir=${1:?usage: bash bench/cli_tle.sh BUILD_DIR [COUNT]}
count=${2:-100000}
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$build_dir" && pwd)/cli/orbenta-convert
# Debian's python3 carries python3-sgp4; another python3 on the PATH may not.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

if [ ! -x "$program" ]; then
  echo "cli_tle.sh: $program is not built" >&2
  exit 1
fi
for tool in hyperfine; do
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

# Both see the same sets and agree on every Julian date.
"$program" --tle "$catalogue" | cut -f5 >"$work/orbenta.txt"
"$python" "$work/sgp4_loop.py" "$catalogue" print >"$work/sgp4.txt"
sets=$(wc -l <"$work/orbenta.txt")
differing=$(paste "$work/orbenta.txt" "$work/sgp4.txt" | awk -F'\t' '$1 != $2' | wc -l)
echo "Catalogue: $sets element sets; Julian dates differing from python-sgp4: $differing"

hyperfine --warmup 1 --runs 10 --export-json "$work/times.json" \
  --command-name "orbenta-convert --tle" "$program --tle $catalogue" \
  --command-name "python-sgp4 loop" "$python $work/sgp4_loop.py $catalogue"

"$python" - "$work/times.json" "$sets" <<'EOF'
import json
import sys

results = json.load(open(sys.argv[1]))['results']
sets = int(sys.argv[2])
ours, sgp4 = results[0], results[1]
for r in results:
    print('%-24s %8.1f ms  %10.0f element sets/s'
          % (r['command'], r['mean'] * 1e3, sets / r['mean']))
print('orbenta-convert is %.1f times as fast as the python-sgp4 loop'
      % (sgp4['mean'] / ours['mean']))
EOF
