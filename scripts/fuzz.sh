#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a bounded time.
#   scripts/fuzz.sh            about 60 s in all (part of the test command)
#   scripts/fuzz.sh 3600       an hour per target (the long run)
# Crashes are kept in build-fuzz/crashes/<target>/ and fail the run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NOCTA_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="$(nproc 2>/dev/null || echo 2)"
CXX=clang++-14 cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_FUZZ=ON \
  -DNOCTA_BUILD_UI=OFF -DNOCTA_BUILD_TESTS=OFF -DNOCTA_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

targets=("$build"/fuzz/*_fuzz)
count=${#targets[@]}
per_target="${1:-}"
if [ -z "$per_target" ]; then per_target=$(( 60 / (count > 0 ? count : 1) )); fi
[ "$per_target" -ge 2 ] || per_target=2
status=0
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  corpus="$build/corpus/$name"
  crashes="$build/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  seeds="$here/fuzz/corpus/${name%_fuzz}"
  log="$build/$name.log"
  if ! "$target" -max_total_time="$per_target" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$crashes/" "$corpus" ${seeds:+$( [ -d "$seeds" ] && echo "$seeds")} >"$log" 2>&1; then
    echo "FUZZ FAILURE in $name (see $log and $crashes)"
    tail -30 "$log"
    status=1
  else
    runs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
    cov=$(grep -E 'DONE|INITED' "$log" | grep -o 'cov: [0-9]*' | tail -1 || true)
    echo "fuzz $name: ${runs:-?} executions, ${cov:-cov: ?}, no crash"
  fi
done
exit $status
