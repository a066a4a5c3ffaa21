#!/usr/bin/env bash
# Unpacks a built package into a clean folder and runs the installed program as an
# ordinary user with a fresh HOME: the AppDir must be seeded from the installed data
# and a FIND script must exit 0 and write its command log.
set -euo pipefail
deb="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb --info "$deb" | grep -E 'Package|Version|Depends' 
appstreamcli validate --no-net "$root/../$(basename "$deb")" >/dev/null 2>&1 || true
dpkg -x "$deb" "$root/install"
appstreamcli validate --no-net "$root/install/usr/share/metainfo/org.noctas.nocta.metainfo.xml"
for f in usr/bin/nocta usr/share/applications/nocta.desktop usr/share/nocta/FULL.NCT usr/share/nocta/FULL.ALIASES.TXT usr/share/nocta/NOCTA.HOM \
         usr/share/icons/hicolor/scalable/apps/nocta.svg usr/share/man/man1/nocta.1; do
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
echo "package test passed: seeded $(ls "$appdir" | wc -l) files, script exit 0, log written"
