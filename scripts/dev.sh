#!/usr/bin/env bash
# Installs what the project needs (Debian 12 packages, only those missing),
# builds, then runs the program or the tests.
#   scripts/dev.sh run [SCRIPT]   install the run list, build and start nocta
#   scripts/dev.sh test           install the run and test lists, build and run every test, then
#                                 the package check (NOCTA_SKIP_PACKAGE=1 leaves that out)
#   scripts/dev.sh build          install both lists, build the program and the tests
#   scripts/dev.sh bench          install both lists, build and run the benchmarks
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
mode="${1:-build}"
shift || true
case "$mode" in
  run | test | build | bench) ;;
  *)
    echo "usage: scripts/dev.sh run|test|build|bench" >&2
    exit 2
    ;;
esac

# What building and running the program needs, and nothing more (installed without the packages'
# recommendations). lld links the start-up functions side by side; xdg-utils opens the help pages.
# A library the program builds against goes here.
run_packages=(
  g++ lld make cmake pkg-config
  qt6-base-dev libgl-dev liberfa-dev libnova-dev fonts-dejavu-core xdg-utils
)
# What the tests need besides: test libraries, servers and devices the tests talk to, the tools of
# the style, sanitizer, fuzz and package checks. A new test tool goes here.
test_packages=(
  git libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-erfa xvfb xauth x11-utils faketime libfaketime util-linux time bc
  clang-14 libclang-rt-14-dev clang-format clang-tidy
  dpkg-dev file appstream lintian desktop-file-utils
  indi-bin gpsd gpsd-clients
  kstars stellarium dbus
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# The systemd units that are enabled (links under /etc/systemd/system), and those running.
enabled_units() { find /etc/systemd/system -path '*.wants/*' -printf '%f\n' 2>/dev/null | sort -u; }
active_units() {
  if [ -d /run/systemd/system ]; then
    systemctl list-units --type=service,socket --state=active --no-legend --plain 2>/dev/null | awk '{print $1}' | sort -u
  fi
}

# install_missing APT_OPTIONS PACKAGE...: installs the packages not installed yet. A service their
# installation enabled or started (gpsd's socket on port 2947) is stopped and disabled again: the
# tests start the servers they need themselves, and the machine keeps the services it had.
install_missing() {
  local options="$1" p
  shift
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local enabled_before active_before
  enabled_before="$(enabled_units)"
  active_before="$(active_units)"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $options "${missing[@]}"
  local started enabled
  started="$(comm -13 <(echo "$active_before") <(active_units) | tr '\n' ' ')"
  enabled="$(comm -13 <(echo "$enabled_before") <(enabled_units) | tr '\n' ' ')"
  if [ -n "${started// /}" ]; then
    echo "Stopping what the installation started: $started"
    # shellcheck disable=SC2086
    "${sudo_cmd[@]}" systemctl stop $started
  fi
  if [ -n "${enabled// /}" ]; then
    echo "Disabling what the installation enabled: $enabled"
    # Without systemd's own tool (a minimal system) the links are Debian's helper's.
    # shellcheck disable=SC2086
    if command -v systemctl >/dev/null; then
      "${sudo_cmd[@]}" systemctl disable --quiet $enabled
    else
      "${sudo_cmd[@]}" deb-systemd-helper disable $enabled
    fi
  fi
}

install_missing --no-install-recommends "${run_packages[@]}"
if [ "$mode" != run ]; then install_missing "" "${test_packages[@]}"; fi

jobs="$(nproc 2>/dev/null || echo 2)"
build_dir="${NOCTA_BUILD_DIR:-$here/build}"
bench_flag=OFF
[ "$mode" = bench ] && bench_flag=ON
tests_flag=ON
[ "$mode" = run ] && tests_flag=OFF
cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_BUILD_UI=ON -DNOCTA_BUILD_TESTS="$tests_flag" -DNOCTA_BUILD_BENCH="$bench_flag" \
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
    # Every test; one that fails twice or is skipped fails the command.
    "$here/scripts/run_tests.sh" "$build_dir"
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
esac
