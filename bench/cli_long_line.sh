#!/usr/bin/env bash
# Peak memory and time of orbenta-convert for one long input line, beside
# the same number of bytes in short lines: a Julian-shaped line
# '2455934.000...' and an ISO-shaped one '2012-01-08 111...', each of SIZE_MB
# megabytes, against a file of short Julian texts of the same size. Pinned
# to one core, run in turn round after round; the figures are the minimum
# and the median over the rounds, and for the peak memory also the maximum.
#   bash bench/cli_long_line.sh BUILD_DIR [SIZE_MB] [ROUNDS]
# Goal: peak resident memory at most 3 times the line's length, and the long
# line read at the speed of the short ones per byte.
set -euo pipefail

build_dir=${1:?usage: bash bench/cli_long_line.sh BUILD_DIR [SIZE_MB] [ROUNDS]}
size_mb=${2:-20}
rounds=${3:-3}
program=$(cd "$build_dir" && pwd)/cli/orbenta-convert
[ -x "$program" ] || { echo "cli_long_line.sh: $program is not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" "$size_mb" <<'PY'
import sys
work, size = sys.argv[1], int(sys.argv[2]) << 20
with open(work + '/julian.txt', 'w') as f:
    f.write('2455934.' + '0' * (size - 8) + '\n')
with open(work + '/iso.txt', 'w') as f:
    f.write('2012-01-08 ' + '1' * (size - 11) + '\n')
with open(work + '/short.txt', 'w') as f:
    line = '2455934.5\n'
    f.write(line * (size // len(line)))
PY

for round in $(seq "$rounds"); do
  for input in julian iso short; do
    /usr/bin/time -f "$input %e %M" -o "$work/time" \
      taskset -c 0 "$program" <"$work/$input.txt" >/dev/null 2>&1 || true
    cat "$work/time" >>"$work/times"
  done
done

python3 - "$work/times" "$size_mb" <<'PY'
import statistics
import sys
seconds, peak = {}, {}
for line in open(sys.argv[1]):
    if line.startswith('Command exited'):  # a line that did not convert
        continue
    name, s, kb = line.split()
    seconds.setdefault(name, []).append(float(s))
    peak.setdefault(name, []).append(int(kb))
size_mb = int(sys.argv[2])
for name in seconds:
    s = seconds[name]
    ratios = [kb / 1024 / size_mb for kb in peak[name]]
    print('%-7s %d MB: min %6.2f s  median %6.2f s  peak RSS %5.2f x the input'
          ' (min %.2f, median %.2f)'
          % (name, size_mb, min(s), statistics.median(s), max(ratios),
             min(ratios), statistics.median(ratios)))
for name in ('julian', 'iso'):
    print('%s line per byte: %.2f (min) / %.2f (median) times the time of '
          'short lines' % (name, min(seconds[name]) / min(seconds['short']),
                           statistics.median(seconds[name]) /
                           statistics.median(seconds['short'])))
PY
