#!/usr/bin/env bash
# Orbenta's entry point on a Debian 12 machine (as root, or with sudo):
#   ./build.sh run     install what is missing, build and start Orbenta
#   ./build.sh test    install what is missing, build and run every test twice:
#                      the dev preset, then the asan-ubsan preset
#                      (ORBENTA_WERROR=OFF ./build.sh test: warnings stay warnings)
#   ./build.sh bench   build and run the benchmarks (bench/)
#   ./build.sh package build the Debian package (build-package/orbenta_*.deb)
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${BUILD_DIR:-build}
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-wayland libgl-dev fonts-dejavu-core
  libsimdjson-dev libexpat1-dev liberfa-dev qt6-l10n-tools qt6-tools-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev liberfa-dev locales xvfb xauth xclip x11-utils
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi qt6-translations-l10n)
BENCH_PACKAGES=(hyperfine python3-sgp4 time)
PACKAGE_PACKAGES=(dpkg-dev scdoc)
PACKAGE_TEST_PACKAGES=(lintian appstream desktop-file-utils man-db groff-base bsdextrautils file)
TEST_LOCALES=(de_DE fi_FI en_US fr_FR es_ES ru_RU)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the named Debian packages that are not installed yet.
need_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      --no-install-recommends "${missing[@]}"
  fi
}

# Generates the glibc locales that the tests read real locale data from.
need_locales() {
  local have name
  have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z')
  for name in "${TEST_LOCALES[@]}"; do
    local want
    want=$(echo "${name}.utf8" | tr 'A-Z' 'a-z')
    if ! grep -qx "$want" <<<"$have"; then
      as_root localedef -i "$name" -f UTF-8 "${name}.UTF-8"
    fi
  done
}

configure_and_build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja "$@"
  cmake --build "$BUILD_DIR" -j "$(nproc)"
}

# A Release build of the two programs with Debian's hardening flags, in a
# folder of its own, packed by CPack into a .deb; prints the package's path.
build_package() {
  local dir=${PACKAGE_BUILD_DIR:-build-package}
  # Debian's flags, with every hardening option (bind now as well).
  local flags=(env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get)
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DORBENTA_BUILD_TESTS=OFF -DORBENTA_BUILD_WINDOW=ON -DORBENTA_PACKAGE=ON \
    -DCMAKE_CXX_FLAGS="$("${flags[@]}" CPPFLAGS) $("${flags[@]}" CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$("${flags[@]}" LDFLAGS)" >&2
  cmake --build "$dir" -j "$(nproc)" >&2
  rm -f "$dir"/orbenta_*.deb
  (cd "$dir" && cpack -G DEB >&2)
  ls "$PWD/$dir"/orbenta_*.deb
}

# Builds the package and checks it unpacked (packaging/package_test.sh);
# skipped, with a note, where the packaging tools are not installed.
run_package_test() {
  local status=0
  packaging/package_test.sh || status=$?
  if [ "$status" -eq 77 ]; then
    echo "The package test was skipped." >&2
  elif [ "$status" -ne 0 ]; then
    exit "$status"
  fi
}

# Runs a command with a display: the window tests need a real X server, so
# one is started for the command when none is set.
with_display() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
  else
    "$@"
  fi
}

# Configures, builds and tests one preset of CMakePresets.json.
test_preset() {
  local preset=$1 start=$SECONDS
  echo "== $preset"
  cmake --preset "$preset" ${ORBENTA_WERROR:+-DCMAKE_COMPILE_WARNING_AS_ERROR=$ORBENTA_WERROR}
  cmake --build --preset "$preset" -j "$(nproc)"
  with_display ctest --preset "$preset" -j "$(nproc)"
  echo "== $preset passed in $((SECONDS - start)) s"
}

case "${1:-}" in
  run)
    need_packages "${BUILD_PACKAGES[@]}"
    configure_and_build -DORBENTA_BUILD_TESTS=OFF -DORBENTA_BUILD_WINDOW=ON
    if [ -x "$BUILD_DIR/window/orbenta" ]; then
      exec "$BUILD_DIR/window/orbenta"
    fi
    echo "The window is not built yet." >&2
    ;;
  test)
    need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
      "${PACKAGE_PACKAGES[@]}" "${PACKAGE_TEST_PACKAGES[@]}"
    need_locales
    test_preset dev
    test_preset asan-ubsan
    run_package_test
    ;;
  bench)
    need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    BUILD_DIR=${BUILD_DIR}-bench
    configure_and_build -DCMAKE_BUILD_TYPE=Release -DORBENTA_BUILD_BENCH=ON
    for b in "$BUILD_DIR"/bench/*_bench; do [ -x "$b" ] && "$b"; done
    for s in bench/*.sh; do [ -f "$s" ] && bash "$s" "$BUILD_DIR"; done
    ;;
  package)
    need_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    build_package
    ;;
  *)
    echo "usage: $0 run|test|bench|package" >&2
    exit 2
    ;;
esac
