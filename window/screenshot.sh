#!/usr/bin/env bash
# Remakes docs/orbenta-window.png, the picture of the window in the README:
# the window after a conversion and a clipboard match, drawn under a virtual
# X server (Xvfb) by the window tests' Screenshot case, at twice the size for
# sharp text on dense screens (SCALE=1 for the size at 96 dpi).
# Usage: window/screenshot.sh [build-dir]   (default: build, configured with
# the tests and the window)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target window_test
mkdir -p docs
out=$PWD/docs/orbenta-window.png
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="${SCALE:-2}" ORBENTA_SCREENSHOT="$out" \
  "$build/window/window_test" --gtest_filter=WindowTest.Screenshot
echo "wrote $out"
