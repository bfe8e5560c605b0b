#!/usr/bin/env bash
# Fuzzes one or all targets with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer:  fuzz/run.sh [seconds] [name...]
# Builds the fuzz preset (clang) into build-fuzz/. New inputs go to
# build-fuzz/corpus/<name>, crashes to build-fuzz/crashes/; the saved corpus
# in fuzz/corpus/<name> is read, never written.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
names=("$@")
out=build-fuzz

cmake --preset fuzz
if [ ${#names[@]} -eq 0 ]; then
  cmake --build --preset fuzz -j "$(nproc)"
  for program in "$out"/fuzz/fuzz_*; do
    [ -x "$program" ] && names+=("$(basename "$program" | sed 's/^fuzz_//')")
  done
else
  cmake --build --preset fuzz -j "$(nproc)" --target "${names[@]/#/fuzz_}"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
mkdir -p "$out/crashes"
for name in "${names[@]}"; do
  mkdir -p "$out/corpus/$name"
  "$out/fuzz/fuzz_${name}" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$out/crashes/${name}-" \
    "$out/corpus/$name" "fuzz/corpus/$name" 2>&1 | tail -n 5
done
