#!/usr/bin/env bash
# Runs every test of a build folder with ctest and fails when one fails or is skipped: the test
# command has installed what every test needs, so a skip hides something. A machine that cannot
# give a test what it needs (no user namespaces, say) sets NOCTA_ALLOW_SKIPS=1 and is told which.
#   scripts/run_tests.sh BUILD_DIR      (NOCTA_JOBS: tests at a time, default every core)
set -euo pipefail
build="$1"
jobs="${NOCTA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
log="$build/ctest-output.txt"
# A test that fails is run once more: a few end-to-end tests race real devices and servers on a
# loaded machine; one that fails twice is a failure.
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 --repeat until-pass:2 | tee "$log"
mapfile -t skipped < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
((${#skipped[@]})) || exit 0
echo "Skipped, with the reason each gave:"
for name in "${skipped[@]}"; do
  # GoogleTest prints "FILE:LINE: Skipped" and then the reason.
  reason="$(ctest --test-dir "$build" -R "^${name//./\\.}\$" -V 2>/dev/null |
    awk '/: Skipped$/ { getline; sub(/^[0-9]+: /, ""); print; exit }')"
  echo "  $name: ${reason:-see $build/Testing/Temporary/LastTest.log}"
done
if [ "${NOCTA_ALLOW_SKIPS:-0}" = 1 ]; then
  echo "NOCTA_ALLOW_SKIPS=1: going on without them"
  exit 0
fi
echo "${#skipped[@]} tests were skipped; install what they name (scripts/dev.sh does) or set NOCTA_ALLOW_SKIPS=1"
exit 1
