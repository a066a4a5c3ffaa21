#!/usr/bin/env bash
# Start-up to the first painted frame against a bare Qt window (bare_qt_window)
# built with the same flags: median wall time and peak RSS of 9 runs of each,
# offscreen and, when xvfb-run is there, under Xvfb. Usage: bench/startup.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
[ -x "$build/nocta" ] && [ -x "$build/bench/bare_qt_window" ] || { echo "startup: build nocta and bare_qt_window first" >&2; exit 1; }
appdir="$(mktemp -d)"
trap 'rm -rf "$appdir"' EXIT

# Prints "milliseconds peak-kB" for one run of the command.
one() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$appdir/rss" env NOCTA_EXIT_AFTER_FIRST_PAINT=1 NOCTA_APPDIR="$appdir/app" HOME="$appdir" TZ=UTC "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(cat "$appdir/rss")"
}

median() { sort -n | sed -n 5p; }

measure() {  # label, then the runner prefix
  local label="$1"; shift
  local nocta_t=() nocta_m=() bare_t=() bare_m=()
  one "$@" "$build/nocta" >/dev/null  # seeds the app folder once
  for _ in 1 2 3 4 5 6 7 8 9; do
    read -r t m < <(one "$@" "$build/nocta"); nocta_t+=("$t"); nocta_m+=("$m")
    read -r t m < <(one "$@" "$build/bench/bare_qt_window"); bare_t+=("$t"); bare_m+=("$m")
  done
  local nt nm bt bm
  nt=$(printf '%s\n' "${nocta_t[@]}" | median); nm=$(printf '%s\n' "${nocta_m[@]}" | median)
  bt=$(printf '%s\n' "${bare_t[@]}" | median); bm=$(printf '%s\n' "${bare_m[@]}" | median)
  python3 -c "import sys; nt,nm,bt,bm=map(float,sys.argv[2:]); print(f'{sys.argv[1]:10} first paint {nt/1000:7.1f} ms vs bare {bt/1000:7.1f} ms = {nt/bt:.2f} x; peak RSS {nm/1024:6.1f} MB vs {bm/1024:6.1f} MB = {nm/bm:.2f} x')" "$label" "$nt" "$nm" "$bt" "$bm"
}

QT_QPA_PLATFORM=offscreen measure offscreen
if command -v xvfb-run >/dev/null; then
  # One X server for all runs.
  xvfb-run -a bash -c "$(declare -f one median measure); build='$build' appdir='$appdir' measure Xvfb" 
fi
