#!/usr/bin/env bash
# Checks a built package: lintian finds no error or warning; a second build of the same
# commit gives the same bytes; unpacked into a clean folder and run as an ordinary user
# with a fresh HOME, the program seeds its AppDir from the installed data, a FIND script
# exits 0 and writes its command log.
# Skipped, with a message, where lintian or dpkg-deb is not installed.
set -euo pipefail
deb="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for tool in lintian dpkg-deb appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "package test skipped: $tool is not installed (scripts/dev.sh installs it)"
    exit 0
  fi
done
root="$(mktemp -d)"
second="$here/build-package-check"
trap 'rm -rf "$root" "$second"' EXIT

dpkg-deb --info "$deb" | grep -E 'Package|Version|Depends|Maintainer'
echo "lintian:"
lint=0
lintian --fail-on error,warning "$deb" >"$root/lintian.txt" 2>&1 || lint=$?
# Running as root is a note about this run, not a finding about the package.
grep -v "running with root privileges" "$root/lintian.txt" || true
[ "$lint" -eq 0 ] || { echo "lintian reports errors or warnings"; exit 1; }

echo "second build of the same commit:"
again="$(NOCTA_PACKAGE_BUILD_DIR="$second" NOCTA_PACKAGE_OUT="$second/out" "$here/scripts/package.sh")"
if ! cmp "$deb" "$again"; then
  echo "the two builds differ:"
  mkdir -p "$root/a" "$root/b"
  dpkg-deb -R "$deb" "$root/a"
  dpkg-deb -R "$again" "$root/b"
  diff -r "$root/a" "$root/b" | head -20 || true
  exit 1
fi
echo "identical: $(sha256sum < "$deb" | cut -c1-16)"

dpkg -x "$deb" "$root/install"
appstreamcli validate --no-net "$root/install/usr/share/metainfo/org.noctas.nocta.metainfo.xml"
for f in usr/bin/nocta usr/bin/nocta-import usr/share/man/man1/nocta-import.1.gz usr/share/applications/org.noctas.nocta.desktop usr/share/nocta/FULL.NCT usr/share/nocta/FULL.ALIASES.TXT \
         usr/share/nocta/NOCTA.HOM usr/share/icons/hicolor/scalable/apps/nocta.svg \
         usr/share/man/man1/nocta.1.gz usr/share/doc/nocta/copyright usr/share/doc/nocta/changelog.gz; do
  [ -e "$root/install/$f" ] || { echo "missing in package: $f"; exit 1; }
done

user=nobody
home="$root/home"
mkdir -p "$home"
chmod 755 "$root"
chown -R "$user" "$home" 2>/dev/null || true
run_as=(env)
if [ "$(id -u)" -eq 0 ]; then run_as=(setpriv --reuid="$user" --regid=nogroup --clear-groups --); fi
status=0
"${run_as[@]}" env -i HOME="$home" PATH=/usr/bin:/bin TZ=UTC \
  "$root/install/usr/bin/nocta" "FIND=M 57" >"$root/out.txt" 2>&1 || status=$?
cat "$root/out.txt"
appdir="$home/.local/share/nocta"
[ "$status" -eq 0 ] || { echo "FIND script exited $status"; exit 1; }
[ -f "$appdir/FULL.NCT" ] && [ -f "$appdir/NOCTA.HOM" ] || { echo "AppDir not seeded"; ls -la "$appdir"; exit 1; }
grep -q "M 57" "$appdir/NOCTALOG.TXT" || { echo "no command log entry"; cat "$appdir/NOCTALOG.TXT" 2>/dev/null; exit 1; }
# The shipped importer makes a catalog of a list, as a user would.
printf 'name,ra,dec,mag\nVega,18 36 56.3,+38 47 01,0.03\n' >"$home/tonight.csv"
chown "$user" "$home/tonight.csv" 2>/dev/null || true
"${run_as[@]}" env -i HOME="$home" PATH=/usr/bin:/bin "$root/install/usr/bin/nocta-import" "$home/tonight.csv" \
  || { echo "nocta-import failed"; exit 1; }
grep -q "^Vega .*18.6156  38.7836" "$home/tonight.NCT" || { echo "nocta-import wrote no Vega record"; exit 1; }
echo "package test passed: lintian clean, reproducible, seeded $(ls "$appdir" | wc -l) files, script exit 0, log written, list imported"
