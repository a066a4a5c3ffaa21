#!/usr/bin/env bash
# Runs every benchmark of a build folder (configured with -DNOCTA_BUILD_BENCH=ON)
# and prints one table. Usage: bench/run_all.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
export QT_QPA_PLATFORM=offscreen
results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT

for program in "$build"/bench/*_bench; do
  [ -x "$program" ] || continue
  "$program" --benchmark_format=json --benchmark_out="$results/$(basename "$program").json" >/dev/null 2>&1 \
    || echo "benchmark $(basename "$program") failed" >&2
done

# Whole-process start-up: `nocta X` ends at the first timer tick (900 ms after the first refresh).
startup=""
if [ -x "$build/nocta" ]; then
  appdir="$(mktemp -d)"
  times=()
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    NOCTA_APPDIR="$appdir" HOME="$appdir" TZ=UTC "$build/nocta" X >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=("$(( (end - start) / 1000000 ))")
  done
  startup=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
  rm -rf "$appdir"
fi

python3 - "$results" "$startup" <<'PY'
import json, pathlib, sys
rows = []
for f in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    for b in json.loads(f.read_text()).get("benchmarks", []):
        extra = ", ".join(f"{k}={b[k]:.3g}" for k in ("grep_ms", "ratio_to_grep", "heap_start_kB", "heap_growth_kB", "rss_start_kB", "rss_growth_kB") if k in b)
        rows.append((b["name"], b["cpu_time"], b["real_time"], b["time_unit"], extra))
if sys.argv[2]:
    ms = float(sys.argv[2])
    rows.append(("nocta X: start to exit at the first tick, median of 5", ms, ms, "ms", "first refresh = this - 900 ms"))
print(f"{'benchmark':<58} {'cpu':>12} {'wall':>12} unit  notes")
for name, cpu, real, unit, extra in rows:
    print(f"{name:<58} {cpu:>12.3f} {real:>12.3f} {unit:<5} {extra}")
PY

# Memory of a search, a walk and Save Matches over 1,000,000 and 10,000,000 records (about a minute, 3 GB of disk).
if [ -x "$build/bench/large_catalog_driver" ]; then
  "$here/bench/large_catalog.sh" "$build" || echo "large catalog benchmark failed" >&2
fi

# A search that matches nothing, black box on the program, against grep -c (half a minute, 1 GB of disk).
if [ -x "$build/nocta" ] && [ -x "$build/bench/large_catalog_driver" ]; then
  python3 "$here/bench/search_blackbox.py" "$build" || echo "black-box search benchmark failed" >&2
fi

# Start-up to the first paint against a bare Qt window, and the idle cost (a minute under Xvfb).
if [ -x "$build/bench/bare_qt_window" ]; then
  "$here/bench/startup.sh" "$build" 2>/dev/null | grep -E "first paint" || echo "startup benchmark failed" >&2
  if command -v xvfb-run >/dev/null; then "$here/bench/idle.sh" "$build" 60 2>/dev/null || echo "idle benchmark failed" >&2; fi
fi

# The longest event-loop turn after the first frame (about half a minute).
if [ -x "$build/bench/seed_home" ]; then
  "$here/bench/event_turns.sh" "$build" || echo "event-loop turn benchmark failed" >&2
fi
