#!/usr/bin/env bash
# Installs what the project needs (Debian 12 packages, only those missing),
# builds, then runs the program or the tests.
#   scripts/dev.sh run [SCRIPT]   build and start nocta
#   scripts/dev.sh test           build and run every test, then the package check
#                                 (NOCTA_SKIP_PACKAGE=1 leaves that out)
#   scripts/dev.sh build          build only
#   scripts/dev.sh bench          build and run the benchmarks
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
mode="${1:-build}"
shift || true

packages=(
  g++ lld make cmake pkg-config git
  qt6-base-dev libgl-dev fonts-dejavu-core liberfa-dev libnova-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-erfa xvfb xauth faketime libfaketime util-linux time
  clang-14 libclang-rt-14-dev bc clang-format clang-tidy
  dpkg-dev file appstream lintian desktop-file-utils
  indi-bin gpsd gpsd-clients
  kstars stellarium dbus
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
build_dir="${NOCTA_BUILD_DIR:-$here/build}"
bench_flag=OFF
[ "$mode" = bench ] && bench_flag=ON
cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_BUILD_UI=ON -DNOCTA_BUILD_TESTS=ON -DNOCTA_BUILD_BENCH="$bench_flag" \
  -DNOCTA_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Starting the program needs the program only, not every test.
build_target=()
[ "$mode" = run ] && build_target=(--target nocta)
cmake --build "$build_dir" -j "$jobs" "${build_target[@]}"

case "$mode" in
  build) ;;
  run)
    exec "$build_dir/nocta" "$@"
    ;;
  test)
    # A test that fails is run once more: a few end-to-end tests race real devices and servers on a
    # loaded machine; one that fails twice is a failure.
    ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 600 --repeat until-pass:2
    # Layout and names (.clang-format, .clang-tidy).
    "$here/scripts/check_style.sh" "$build_dir"
    # The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzzing run.
    if [ "${NOCTA_SKIP_SANITIZERS:-0}" != 1 ]; then "$here/scripts/sanitize.sh"; fi
    if [ "${NOCTA_SKIP_FUZZ:-0}" != 1 ]; then "$here/scripts/fuzz.sh"; fi
    # The Debian package: lintian, a second build compared byte for byte, the installed program run.
    if [ "${NOCTA_SKIP_PACKAGE:-0}" != 1 ]; then "$here/scripts/package.sh" test; fi
    ;;
  bench)
    "$here/bench/run_all.sh" "$build_dir"
    ;;
  *)
    echo "usage: scripts/dev.sh run|test|build|bench" >&2
    exit 2
    ;;
esac
