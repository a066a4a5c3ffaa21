#!/usr/bin/env bash
# Builds the Debian package out/nocta_<version>_amd64.deb from the install target.
#   scripts/package.sh          build the package
#   scripts/package.sh test     build it, unpack it in a clean folder and run the installed
#                               program as an ordinary user in script mode
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
NOCTA_SKIP_SANITIZERS=1 NOCTA_SKIP_FUZZ=1 scripts/dev.sh build >/dev/null
missing=()
for p in dpkg-dev file appstream; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
build="$here/build-package"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DNOCTA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs"
mkdir -p "$here/out"
(cd "$build" && cpack -G DEB -B "$here/out" >/dev/null)
rm -rf "$here/out/_CPack_Packages"
deb="$(ls -t "$here"/out/nocta_*_amd64.deb | head -1)"
echo "$deb"
[ "${1:-}" = test ] || exit 0

exec "$here/scripts/package_test.sh" "$deb"
