#!/usr/bin/env bash
# CPU the running program uses while it waits: ticks of /proc/<pid>/stat over a
# minute under Xvfb, as a share of one core. Usage: bench/idle.sh [build folder] [seconds]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
seconds="${2:-60}"
appdir="$(mktemp -d)"
trap 'rm -rf "$appdir"' EXIT
xvfb-run -a bash -c '
  NOCTA_APPDIR="$1/app" HOME="$1" TZ=UTC "$2/nocta" >/dev/null 2>&1 &
  pid=$!
  sleep 5  # start-up done
  ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  a=$(ticks); sleep "$3"; b=$(ticks)
  kill $pid
  hz=$(getconf CLK_TCK)
  python3 -c "import sys; a,b,hz,s=map(float,sys.argv[1:]); print(f\"idle: {b-a:.0f} ticks in {s:.0f} s = {100*(b-a)/hz/s:.3f} % of a core\")" "$a" "$b" "$hz" "$3"
' idle "$appdir" "$build" "$seconds"
