#!/usr/bin/env bash
# A catalog of 1,000,000 and one of 10,000,000 records (1 GB) in a temporary
# folder: each searched for "*", walked with Next and Previous Match and saved
# with Save Matches by bench/large_catalog_driver; peak resident memory of each
# run from /usr/bin/time. Usage: bench/large_catalog.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
driver="$build/bench/large_catalog_driver"
[ -x "$driver" ] || { echo "no $driver (configure with -DNOCTA_BUILD_BENCH=ON)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for records in 1000000 10000000; do
  "$driver" generate "$work/LARGE.NCT" "$records"
  size=$(stat -c %s "$work/LARGE.NCT")
  /usr/bin/time -v "$driver" walk "$work" LARGE.NCT > "$work/walk.txt" 2> "$work/time.txt" \
    || { cat "$work/walk.txt" "$work/time.txt" >&2; exit 1; }
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
  matches=$(stat -c %s "$work/MATCHES.TXT")
  printf '%9d records (%d MB): peak RSS %d KB, wall %s, matches file %d MB\n' \
    "$records" $((size / 1000000)) "$peak" "$wall" $((matches / 1000000))
  sed 's/^/    /' "$work/walk.txt"
  rm -f "$work/LARGE.NCT" "$work/MATCHES.TXT"
done
