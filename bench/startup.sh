#!/usr/bin/env bash
# Start-up to the first painted frame against a bare Qt window (bare_qt_window)
# built with the same flags: median wall time and peak RSS of 9 runs of each,
# offscreen and, when xvfb-run is there, under Xvfb. The everyday start reads a home
# file with a telescope chosen (seed_home); the first start (no telescope chosen yet)
# paints the telescope window and its message instead of the main window.
# Usage: bench/startup.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
for program in nocta bench/bare_qt_window bench/seed_home; do
  [ -x "$build/$program" ] || { echo "startup: build nocta, bare_qt_window and seed_home first" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Prints "microseconds peak-kB" for one run of the command in the home folder $1.
one() {
  local home="$1" start end
  shift
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$home/rss" env NOCTA_EXIT_AFTER_FIRST_PAINT=1 NOCTA_APPDIR="$home/app" HOME="$home" TZ=UTC "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(cat "$home/rss")"
}

median() { sort -n | sed -n 5p; }

measure() {  # label, home folder
  local label="$1" home="$2"
  local nocta_t=() nocta_m=() bare_t=() bare_m=() t m
  for _ in 1 2 3 4 5 6 7 8 9; do
    read -r t m < <(one "$home" "$build/nocta"); nocta_t+=("$t"); nocta_m+=("$m")
    read -r t m < <(one "$home" "$build/bench/bare_qt_window"); bare_t+=("$t"); bare_m+=("$m")
  done
  local nt nm bt bm
  nt=$(printf '%s\n' "${nocta_t[@]}" | median); nm=$(printf '%s\n' "${nocta_m[@]}" | median)
  bt=$(printf '%s\n' "${bare_t[@]}" | median); bm=$(printf '%s\n' "${bare_m[@]}" | median)
  python3 -c "import sys; nt,nm,bt,bm=map(float,sys.argv[2:]); print(f'{sys.argv[1]:22} first paint {nt/1000:7.1f} ms vs bare {bt/1000:7.1f} ms = {nt/bt:.2f} x; peak RSS {nm/1024:6.1f} MB vs {bm/1024:6.1f} MB = {nm/bm:.2f} x')" "$label" "$nt" "$nm" "$bt" "$bm"
}

both() {  # platform label
  measure "$1" "$work/everyday"
  measure "$1, first start" "$work/first"
}

# Each folder is seeded by one run; the everyday one then gets its telescope.
mkdir -p "$work/everyday" "$work/first"
QT_QPA_PLATFORM=offscreen one "$work/everyday" "$build/nocta" >/dev/null
QT_QPA_PLATFORM=offscreen one "$work/first" "$build/nocta" >/dev/null
"$build/bench/seed_home" "$work/everyday/app"

QT_QPA_PLATFORM=offscreen both offscreen
if command -v xvfb-run >/dev/null; then
  # One X server for all runs.
  xvfb-run -a bash -c "$(declare -f one median measure both); build='$build' work='$work' both Xvfb"
fi
