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
  "$program" --benchmark_format=csv 2>/dev/null | grep -v '^name,' | grep -v '^$' >> "$results/table.csv" || true
done

# Whole-process start-up: `nocta X` ends at the first timer tick (900 ms after the first refresh).
if [ -x "$build/nocta" ]; then
  appdir="$(mktemp -d)"
  times=()
  for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    NOCTA_APPDIR="$appdir" TZ=UTC "$build/nocta" X >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
  echo "nocta X process start to exit at the first tick (median of 5),5,$(echo "$median * 1000" | bc -l),,ms" >> "$results/table.csv"
  rm -rf "$appdir"
fi

printf '%-62s %14s %6s\n' "benchmark" "time" "unit"
while IFS=, read -r name iterations real cpu unit rest; do
  name="${name//\"/}"
  value="$cpu"; [ -n "$value" ] || value="$real"
  printf '%-62s %14.3f %6s\n' "$name" "$value" "$unit"
done < "$results/table.csv"
