#!/usr/bin/env bash
# Builds the Debian package out/nocta_<version>_amd64.deb from the install target.
#   scripts/package.sh          build the package
#   scripts/package.sh test     build it, check it with lintian, build it a second time and
#                               compare the bytes, unpack it in a clean folder and run the
#                               installed program as an ordinary user in script mode
# The compiler and linker flags are Debian's (dpkg-buildflags: hardening, file-prefix maps);
# SOURCE_DATE_EPOCH is the last commit's time unless set, so a build is reproducible.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
missing=()
for p in g++ make cmake pkg-config qt6-base-dev libgl-dev liberfa-dev libnova-dev dpkg-dev file appstream lintian; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$here" log -1 --format=%ct 2>/dev/null || echo 0)"
fi
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
jobs="$(nproc 2>/dev/null || echo 2)"

# build_package BUILD_DIR OUT_DIR: configures, builds what the package holds, runs CPack.
# Only the program and its compressed pages are built, not the tests or tools.
build_package() {
  local build="$1" out="$2"
  local cppflags cxxflags ldflags
  cppflags="$(dpkg-buildflags --get CPPFLAGS)"
  # The build folder's own path must not reach the program either (debug info, build id).
  cxxflags="$(dpkg-buildflags --get CXXFLAGS) -ffile-prefix-map=$build=build"
  ldflags="$(dpkg-buildflags --get LDFLAGS)"
  # Outputs made under another SOURCE_DATE_EPOCH (the resource timestamps, the build year) are
  # not rebuilt by a change of it, so a build folder made for another commit starts afresh.
  if [ "$(cat "$build/source-date-epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then rm -rf "$build"; fi
  mkdir -p "$build"
  echo "$SOURCE_DATE_EPOCH" >"$build/source-date-epoch"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DNOCTA_BUILD_TESTS=OFF -DNOCTA_SOURCE_DATA_DIR=/usr/share/nocta \
    -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
  cmake --build "$build" -j "$jobs" --target nocta nocta-import >/dev/null
  mkdir -p "$out"
  (cd "$build" && umask 022 && cpack -G DEB -B "$out" >/dev/null)
  rm -rf "$out/_CPack_Packages"
  ls -t "$out"/nocta_*_amd64.deb | head -1
}

# NOCTA_PACKAGE_BUILD_DIR and NOCTA_PACKAGE_OUT let the test build a second copy elsewhere.
deb="$(build_package "${NOCTA_PACKAGE_BUILD_DIR:-$here/build-package}" "${NOCTA_PACKAGE_OUT:-$here/out}")"
echo "$deb"
[ "${1:-}" = test ] || exit 0

exec "$here/scripts/package_test.sh" "$deb"
