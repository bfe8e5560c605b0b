#!/usr/bin/env bash
# The window and a copied OMM archive: another program (xclip) copies a
# CelesTrak JSON array of 10,000 records, about 5 MB, again and again; the
# figures are the time inside Orbenta from its notice of the change until
# the four fields are written (its ORBENTA_BENCH_CLIPBOARD_LOG lines: the
# text's transfer from xclip, the classifier, the conversion), minimum and
# median, and the window's resident memory before the first archive and
# after the last. Beside it, a plain text of the same length (an ISO
# date-time, then letters): what taking any 5 MB text costs, most of it the
# X11 transfer from xclip, which hands the text over in small pieces. The
# classifier alone is bench/omm_classify_bench.
# Usage: bench/window_omm_clipboard.sh [build-dir] (default: build-bench)
# Runs under xvfb-run when no display is set. Needs xclip and x11-utils.
# Goal: under 20 ms inside the program; memory back within 2 MB.
set -euo pipefail
export LC_ALL=C
build=$(realpath "${1:-build-bench}")
orbenta=$build/window/orbenta
copies=${COPIES:-15}
[ -x "$orbenta" ] || { echo "window_omm_clipboard: $orbenta is missing" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$build"
fi

work=$(mktemp -d)
python3 - "$work/archive.json" "$work/small.json" "$work/plain.txt" <<'PY'
import sys
def record(i, epoch):
    return ('{"OBJECT_NAME":"STARLINK-%d","OBJECT_ID":"2019-074A","EPOCH":"%s",'
            '"MEAN_MOTION":15.06394231,"ECCENTRICITY":0.0001422,'
            '"INCLINATION":53.1594,"RA_OF_ASC_NODE":12.0912,'
            '"ARG_OF_PERICENTER":88.4281,"MEAN_ANOMALY":271.6874,'
            '"EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":%d,'
            '"ELEMENT_SET_NO":999,"REV_AT_EPOCH":1021,"BSTAR":0.00031415,'
            '"MEAN_MOTION_DOT":0.00012031,"MEAN_MOTION_DDOT":0,"COMMENT":"%s"}'
            % (i, epoch, 270000 + i, 'c' * 100))
archive = '[' + ',\n'.join(record(i, '2026-08-14T06:13:33.786912')
                           for i in range(10000)) + ']\n'
open(sys.argv[1], 'w').write(archive)
open(sys.argv[2], 'w').write('[' + record(0, '2008-09-20T12:25:40.104192') + ']')
open(sys.argv[3], 'w').write('2012-01-07 13:27:09' + 'x' * (len(archive) - 19))
PY
log=$work/clipboard.log
ORBENTA_BENCH_CLIPBOARD_LOG=1 "$orbenta" 2>"$log" &
orbenta_pid=$!
owners=()
cleanup() {
  kill "$orbenta_pid" "${owners[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for ((i = 0; i < 200; i++)); do
  xwininfo -name Orbenta 2>/dev/null | grep -q IsViewable && break
  sleep 0.05
done
sleep 0.3
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$orbenta_pid/status"; }
# Waits until the log holds `n` takes.
taken() {
  for ((w = 0; w < 1000; w++)); do
    [ "$(grep -c orbenta-clipboard "$log")" -ge "$1" ] && return 0
    sleep 0.01
  done
  echo "window_omm_clipboard: copy $1 was not taken" >&2
  exit 1
}
n=0
copy() {
  xclip -selection clipboard -quiet <"$1" 2>/dev/null &
  owners+=($!)
  n=$((n + 1))
  taken "$n"
  sleep 0.2
}
copy "$work/small.json"   # the paths of a take, warmed up
before=$(rss)
for ((i = 1; i <= copies; i++)); do
  copy "$work/archive.json"
  copy "$work/small.json"  # a change between two texts
  copy "$work/plain.txt"
  copy "$work/small.json"
done
sleep 0.5
after=$(rss)
# Takes 2, 6, 10, ... are archives; 4, 8, 12, ... plain texts.
inside() {
  grep orbenta-clipboard "$log" | awk -v r="$1" 'NR % 4 == r' |
    sed 's/.*noticed=\([0-9]*\) written=\([0-9]*\).*/\1 \2/' |
    awk '{ print ($2 - $1) / 1e6 }' | sort -g >"$work/inside"
  printf '%s: min %.2f  median %.2f\n' "$2" "$(head -1 "$work/inside")" \
    "$(awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }' "$work/inside")"
}
printf 'Inside Orbenta, notice to fields written (ms), %d copies each\n' "$copies"
inside 2 '  5 MB OMM JSON array, 10,000 records'
inside 0 '  5 MB plain text of the ISO shape    '
printf '  resident memory (kB): before %d, after %d, growth %d\n' \
  "$before" "$after" "$((after - before))"
