#!/usr/bin/env bash
# CPU the running main window uses while it waits, under Xvfb, as a share of one core:
# the program with a catalog object (M 31) selected and with the Moon selected, and the
# anchor, a bare Qt window with a 900 ms clock label (bare_qt_clock), all in the same
# X server over the same minute. Reports the kernel's ticks (/proc/PID/stat utime+stime)
# and the run time of every thread (/proc/PID/task/*/schedstat, nanoseconds).
# Usage: bench/idle.sh [build folder] [seconds]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
seconds="${2:-60}"
[ -x "$build/nocta" ] && [ -x "$build/bench/bare_qt_clock" ] || { echo "idle: build nocta and bare_qt_clock first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "idle: needs xvfb-run" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The X server's own platform, whatever the caller chose (bench/run_all.sh draws off screen).
QT_QPA_PLATFORM=xcb xvfb-run -a bash -s "$work" "$build" "$seconds" <<'RUN'
set -euo pipefail
work="$1" build="$2" seconds="$3"
names=(anchor object moon)
pids=()
start() {  # name, program, arguments
  local name="$1"; shift
  mkdir -p "$work/$name"
  NOCTA_APPDIR="$work/$name/app" HOME="$work/$name" TZ=UTC "$@" >"$work/$name/out" 2>&1 &
  pids+=($!)
}
start anchor "$build/bench/bare_qt_clock"
# A script selects the object, then STAY hands the window to the user.
start object "$build/nocta" "FIND=M31;STAY=1"
start moon "$build/nocta" "PLANET=3;STAY=1"
sleep 5  # start-up and the scripts done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
nanos() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {print s}'; }
declare -a t0 n0
for i in 0 1 2; do t0[$i]=$(ticks "${pids[$i]}"); n0[$i]=$(nanos "${pids[$i]}"); done
sleep "$seconds"
declare -a t1 n1
for i in 0 1 2; do t1[$i]=$(ticks "${pids[$i]}"); n1[$i]=$(nanos "${pids[$i]}"); done
kill "${pids[@]}"
wait 2>/dev/null || true

for name in object moon; do
  grep -q "Command2: STAY=1 Successful" "$work/$name/app/NOCTALOG.TXT" || { echo "idle: the $name script did not run" >&2; exit 1; }
done
hz=$(getconf CLK_TCK)
for i in 0 1 2; do
  echo "${names[$i]} $((t1[i] - t0[i])) $((n1[i] - n0[i]))"
done | python3 -c '
import sys
hz, seconds = float(sys.argv[1]), float(sys.argv[2])
rows = [line.split() for line in sys.stdin]
anchor = int(rows[0][2])
for name, ticks, nanos in rows:
    ticks, nanos = int(ticks), int(nanos)
    share = 100 * nanos / 1e9 / seconds
    ratio = "" if name == "anchor" else f" = {nanos / anchor:.2f} x anchor"
    print(f"idle {name:7} {ticks:4d} ticks = {100 * ticks / hz / seconds:.3f} %; threads ran {nanos / 1e6:8.1f} ms in {seconds:.0f} s = {share:.3f} % of a core{ratio}")
' "$hz" "$seconds"
RUN
