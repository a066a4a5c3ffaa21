#!/usr/bin/env bash
# The longest event-loop turn after the first frame of an everyday start (a home
# file with a telescope chosen, bench/startup/seed_home): nocta run with
# NOCTA_BENCH_TURNS_MS times the stretches between turns of its event loop with a
# zero timer for that long after its first frame, then ends. Median and worst of
# NOCTA_TURN_ROUNDS runs (7), offscreen and, when xvfb-run is there, under Xvfb.
# Usage: bench/event_turns.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
for program in nocta bench/seed_home; do
  [ -x "$build/$program" ] || { echo "event turns: build nocta and seed_home first" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rounds="${NOCTA_TURN_ROUNDS:-7}"
QT_QPA_PLATFORM=offscreen NOCTA_EXIT_AFTER_FIRST_PAINT=1 NOCTA_APPDIR="$work/app" HOME="$work" TZ=UTC \
  "$build/nocta" >/dev/null 2>&1 || true
"$build/bench/seed_home" "$work/app"

# One run: its longest turn in ms.
longest() {
  NOCTA_BENCH_TURNS_MS=2000 NOCTA_APPDIR="$work/app" HOME="$work" TZ=UTC "$@" "$build/nocta" 2>&1 >/dev/null |
    sed -n 's/^longest event-loop turn after the first frame: \([0-9.]*\) ms.*/\1/p'
}
report() {
  local label="$1"
  shift
  local turns=()
  for _ in $(seq "$rounds"); do turns+=("$(longest "$@")"); done
  printf '%s\n' "${turns[@]}" | python3 -c "
import statistics, sys
t = [float(x) for x in sys.stdin.read().split()]
print(f'$label longest event-loop turn after the first frame: median {statistics.median(t):.2f} ms, worst {max(t):.2f} ms of {len(t)} runs (2 s each)')"
}
report "offscreen" env QT_QPA_PLATFORM=offscreen
if command -v xvfb-run >/dev/null; then report "Xvfb     " xvfb-run -a env QT_QPA_PLATFORM=xcb; fi
