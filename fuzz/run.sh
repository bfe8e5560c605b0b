#!/usr/bin/env bash
# Fuzzes one or all targets with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer:  fuzz/run.sh [seconds] [name...]
# New inputs go to fuzz-build/corpus/<name>; crashes to fuzz-build/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do n=$(basename "$f" .cpp); names+=("${n#fuzz_}"); done
fi
out=fuzz-build
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -ffp-contract=off -I. -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined)
sources=(calendar/*.cpp textforms/*.cpp conversions/*.cpp cli/*.cpp)
lib_sources=()
for s in "${sources[@]}"; do [[ $s == *_test.cpp || $s == cli/main.cpp ]] || lib_sources+=("$s"); done
for name in "${names[@]}"; do
  clang++ "${flags[@]}" "fuzz/fuzz_${name}.cpp" "${lib_sources[@]}" -o "$out/fuzz_${name}"
  mkdir -p "$out/corpus/$name"
  (cd "$out" && "./fuzz_${name}" -max_total_time="$seconds" -max_len=4096 \
     "corpus/$name" "../fuzz/corpus/$name" 2>&1 | tail -n 5)
done
