#!/usr/bin/env bash
# Whole-process figures of the window, against a minimal Qt Widgets program
# (one QLineEdit) measured in the same run:
#   - start-up: from launch until the first window is mapped (map_timer
#     watches the X server for the MapNotify), median of RUNS runs;
#   - processor time of those runs (user + system, until the program is ended
#     just after its first paint), median: steadier than the wall clock on a
#     busy machine;
#   - peak memory: the maximum resident set of the same runs (wait4), median;
#   - the ratio of each run of orbenta to the minimal program's run beside it
#     (the two alternate), minimum and median: on a busy machine steadier
#     than the ratio of the medians;
#   - clipboard reaction: from the moment another program (xclip) is started
#     to copy a Julian date until Orbenta has written the four fields, and the
#     part of it inside Orbenta (the notice of the change until the fields
#     are written) and the part of that after the text has come from xclip,
#     from Orbenta's ORBENTA_BENCH_CLIPBOARD_LOG lines, median and minimum.
# Usage: bench/window_startup.sh [build-dir]   (default: build-bench)
# Runs under xvfb-run when no display is set. Needs xclip and x11-utils.
# On a shared machine, pin it: taskset -c 0 bench/window_startup.sh.
set -euo pipefail
export LC_ALL=C
build=$(realpath "${1:-build-bench}")
orbenta=$build/window/orbenta
minimal=$build/window/orbenta_minimal_qt
timer=$build/window/orbenta_map_timer
runs=${RUNS:-15}
copies=${COPIES:-30}

for program in "$orbenta" "$minimal" "$timer"; do
  if [ ! -x "$program" ]; then
    echo "window_startup: $program is missing; configure with" \
      "-DORBENTA_BUILD_WINDOW=ON -DORBENTA_BUILD_BENCH=ON and build" >&2
    exit 1
  fi
done
if [ -z "${DISPLAY:-}" ]; then
  # -noreset: a lone X server resets whenever its last client leaves, and a
  # program starting during that reset cannot connect.
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$build"
fi

median() { sort -g | awk '{ v[NR] = $1 } END {
  print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# --- Start-up time and peak memory -----------------------------------------
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$timer" "$orbenta" >/dev/null 2>&1 || true   # warm the page cache
"$timer" "$minimal" >/dev/null 2>&1 || true
for ((i = 0; i < runs; i++)); do
  for name in orbenta minimal; do
    program=$orbenta
    [ "$name" = minimal ] && program=$minimal
    line=$("$timer" "$program" 2>/dev/null)
    for key in map_ms maxrss_kb cpu_ms; do
      echo "$line" | tr ' ' '\n' | sed -n "s/^$key=//p" >>"$work/$name.$key"
    done
  done
done
o_ms=$(median <"$work/orbenta.map_ms"); m_ms=$(median <"$work/minimal.map_ms")
o_cpu=$(median <"$work/orbenta.cpu_ms"); m_cpu=$(median <"$work/minimal.cpu_ms")
o_kb=$(median <"$work/orbenta.maxrss_kb"); m_kb=$(median <"$work/minimal.maxrss_kb")
awk -v om="$o_ms" -v mm="$m_ms" -v oc="$o_cpu" -v mc="$m_cpu" \
  -v ok="$o_kb" -v mk="$m_kb" -v n="$runs" 'BEGIN {
  printf "window start-up, median of %d runs      orbenta   minimal Qt   ratio\n", n
  printf "  launch until window mapped (ms)   %9.1f  %11.1f  %6.3f\n", om, mm, om / mm
  printf "  processor time (ms)               %9.1f  %11.1f  %6.3f\n", oc, mc, oc / mc
  printf "  peak resident memory (MiB)        %9.1f  %11.1f  %6.3f\n", ok / 1024, mk / 1024, ok / mk
}'
# Each run of orbenta against the minimal program's run just after it.
for key in map_ms cpu_ms; do
  paste "$work/orbenta.$key" "$work/minimal.$key" |
    awk '{ print $1 / $2 }' | sort -g >"$work/ratio.$key"
done
printf '  run by run: until mapped min %.3f median %.3f, processor min %.3f median %.3f\n' \
  "$(head -1 "$work/ratio.map_ms")" "$(median <"$work/ratio.map_ms")" \
  "$(head -1 "$work/ratio.cpu_ms")" "$(median <"$work/ratio.cpu_ms")"

# --- Clipboard reaction -----------------------------------------------------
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
for ((i = 1; i <= copies; i++)); do
  started=${EPOCHREALTIME/./}
  printf '2455934.%d' "$i" | xclip -selection clipboard -quiet 2>/dev/null &
  owners+=($!)
  # The take is looked for once it is likely done: each look starts a
  # process, which on a pinned processor would delay the take it watches.
  sleep 0.05
  for ((w = 0; w < 200; w++)); do
    [ "$(grep -c orbenta-clipboard "$log")" -ge "$i" ] && break
    sleep 0.02
  done
  echo "$started" >>"$work/started"
  sleep 0.02
done
taken=$(grep -c orbenta-clipboard "$log" || true)
if [ "$taken" -lt "$copies" ]; then
  echo "clipboard reaction: only $taken of $copies copies were taken in" >&2
  exit 1
fi
grep orbenta-clipboard "$log" |
  sed 's/.*noticed=\([0-9]*\) written=\([0-9]*\) read=\([0-9]*\)/\1 \2 \3/' |
  paste -d' ' "$work/started" - >"$work/reactions"
awk '{ print ($3 / 1000 - $1) / 1000 }' "$work/reactions" | median >"$work/external"
awk '{ print ($3 - $2) / 1e6 }' "$work/reactions" | median >"$work/inside"
awk '{ print ($3 / 1000 - $1) / 1000 }' "$work/reactions" | sort -g | tail -1 >"$work/worst"
printf 'clipboard reaction, median of %d copies (ms)\n' "$copies"
printf '  xclip started until four fields written   %6.2f  (slowest %.2f)\n' \
  "$(cat "$work/external")" "$(cat "$work/worst")"
awk '{ print ($3 - $2) / 1e6 }' "$work/reactions" | sort -g | head -1 >"$work/fastest"
printf '  change noticed until four fields written  %6.2f  (fastest %.2f)\n' \
  "$(cat "$work/inside")" "$(cat "$work/fastest")"
# The part of it after the text has come from xclip: classifying, pasting,
# converting, tinting; the rest is the X selection transfer.
awk '{ print ($3 - $4) / 1e6 }' "$work/reactions" | sort -g >"$work/after_read"
printf '  text read until four fields written       %6.2f  (fastest %.2f)\n' \
  "$(median <"$work/after_read")" "$(head -1 "$work/after_read")"
