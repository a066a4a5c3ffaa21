#!/usr/bin/env bash
# Builds the Debian package out/nocta_<version>_amd64.deb from the install target, or the source
# release out/nocta-<version>.tar.gz.
#   scripts/package.sh          build the package
#   scripts/package.sh source   write the source release: the last commit of a clone (git archive),
#                               or the whole tree of an exported or unpacked one
#   scripts/package.sh test     build the package, check it with lintian, build it again from the
#                               source release and compare the bytes, unpack it in a clean folder
#                               and run the installed program as an ordinary user in script mode
# The compiler and linker flags are Debian's (dpkg-buildflags: hardening, file-prefix maps).
# The version and the release date are the newest entry of packaging/changelog: SOURCE_DATE_EPOCH
# is that date unless set, so a build of a clone, of an exported tree and of the source release
# give the same bytes. NOCTA_JOBS sets the number of compile jobs (default: every core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
missing=()
for p in g++ lld make cmake pkg-config qt6-base-dev libgl-dev liberfa-dev libnova-dev dpkg-dev file appstream lintian git; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
changelog="$here/packaging/changelog"
version="$(dpkg-parsechangelog -l "$changelog" -SVersion)"
cmake_version="$(sed -n 's/^project(nocta VERSION \([^ ]*\) .*/\1/p' "$here/CMakeLists.txt")"
if [ "$version" != "$cmake_version" ]; then
  echo "packaging/changelog is at $version, CMakeLists.txt at $cmake_version: give the release one version" >&2
  exit 1
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$changelog" -STimestamp)"
fi
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
jobs="${NOCTA_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# build_package BUILD_DIR OUT_DIR: configures, builds what the package holds, runs CPack.
# Only the program and its compressed pages are built, not the tests or tools.
build_package() {
  local build="$1" out="$2"
  local cppflags cxxflags ldflags
  cppflags="$(dpkg-buildflags --get CPPFLAGS)"
  # The build folder's own path must not reach the program either (debug info, build id).
  cxxflags="$(dpkg-buildflags --get CXXFLAGS) -ffile-prefix-map=$build=build"
  ldflags="$(dpkg-buildflags --get LDFLAGS)"
  # Every package build starts afresh: a folder built on through several commits links a program
  # whose debug line tables, and so build id, differ from a fresh build's of the same tree (ccache
  # keeps it quick).
  rm -rf "$build"
  mkdir -p "$build"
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

# make_source OUT_DIR: writes OUT_DIR/nocta-VERSION.tar.gz, its files under nocta-VERSION/.
make_source() {
  local out="$1" name="nocta-$version"
  mkdir -p "$out"
  if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    if [ -n "$(git -C "$here" status --porcelain)" ]; then
      echo "note: the source release holds the last commit; uncommitted changes are not in it" >&2
    fi
    git -C "$here" -c tar.umask=022 archive --format=tar --prefix="$name/" HEAD
  else
    # An exported tree: every file but what builds leave, in one order, with one owner and date.
    tar -C "$here" --exclude='./build' --exclude='./build-*' --exclude='./out' --exclude='./.git' \
      --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX \
      --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
      --transform="s,^\.,$name," -cf - .
  fi | gzip -9n >"$out/$name.tar.gz"
  echo "$out/$name.tar.gz"
}

if [ "${1:-}" = source ]; then
  make_source "${NOCTA_PACKAGE_OUT:-$here/out}"
  exit 0
fi

# NOCTA_PACKAGE_BUILD_DIR and NOCTA_PACKAGE_OUT let the test build a second copy elsewhere.
deb="$(build_package "${NOCTA_PACKAGE_BUILD_DIR:-$here/build-package}" "${NOCTA_PACKAGE_OUT:-$here/out}")"
echo "$deb"
[ "${1:-}" = test ] || exit 0

exec "$here/scripts/package_test.sh" "$deb"
