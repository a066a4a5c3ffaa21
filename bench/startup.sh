#!/usr/bin/env bash
# Start-up to the first painted frame against a bare Qt window (bare_qt_window)
# built with the same flags: median wall time and peak RSS of 21 rounds
# (NOCTA_STARTUP_ROUNDS), offscreen and, when xvfb-run is there, under Xvfb
# (bench/startup_runs.py). The everyday start reads a home file with a telescope
# chosen (seed_home) and is also set against the bare window at the main window's
# size; the first start (no telescope chosen yet) paints the telescope window and
# its message instead of the main window; a new folder every run is a true first start,
# which also copies the shipped files, and is set against the everyday start too.
# Usage: bench/startup.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
for program in nocta bench/bare_qt_window bench/seed_home; do
  [ -x "$build/$program" ] || { echo "startup: build nocta, bare_qt_window and seed_home first" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rounds="${NOCTA_STARTUP_ROUNDS:-21}"

# Each folder is seeded by one run; the everyday one then gets its telescope.
mkdir -p "$work/everyday" "$work/first"
for home in "$work/everyday" "$work/first"; do
  QT_QPA_PLATFORM=offscreen NOCTA_EXIT_AFTER_FIRST_PAINT=1 NOCTA_APPDIR="$home/app" HOME="$home" TZ=UTC \
    "$build/nocta" >/dev/null 2>&1 || true
done
"$build/bench/seed_home" "$work/everyday/app"

cases=("=$work/everyday=1100x720" "first start=$work/first" "new folder=NEW")
QT_QPA_PLATFORM=offscreen python3 "$here/bench/startup_runs.py" "$build" offscreen "$rounds" "${cases[@]}"
if command -v xvfb-run >/dev/null; then
  # One X server for all runs, drawn by its own platform whatever the caller chose
  # (bench/run_all.sh draws off screen).
  QT_QPA_PLATFORM=xcb xvfb-run -a python3 "$here/bench/startup_runs.py" "$build" Xvfb "$rounds" "${cases[@]}"
fi
