#!/usr/bin/env bash
# Writes cmake/startup_symbols.txt: the program's own functions that a start runs up to its
# first painted frame (everyday start and first start), found with callgrind. The linker puts
# them side by side, so a start maps a few pages of the program instead of most of it.
# A stale list only costs memory at start, never correctness; run this after large changes.
# Usage: bench/startup_order.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
for program in nocta bench/seed_home; do
  [ -x "$build/$program" ] || { echo "startup_order: build nocta and seed_home first" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "startup_order: valgrind is needed" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # home folder, then the command
  local home="$1"
  shift
  QT_QPA_PLATFORM=offscreen NOCTA_EXIT_AFTER_FIRST_PAINT=1 NOCTA_APPDIR="$home/app" HOME="$home" TZ=UTC "$@" \
    >/dev/null 2>&1 || true
}

mkdir -p "$work/everyday" "$work/first"
run "$work/everyday" "$build/nocta"
run "$work/first" "$build/nocta"
"$build/bench/seed_home" "$work/everyday/app"
for start in everyday first; do
  run "$work/$start" valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/$start.out" "$build/nocta"
done

program="$(readlink -f "$build/nocta")"
{
  echo "# The program's functions a start runs to its first frame, for the linker's symbol order."
  echo "# Made by bench/startup_order.sh; a name no longer in the program is skipped."
  for start in everyday first; do
    # Lines read "cost  file:function [object]"; keep the functions of the program itself.
    callgrind_annotate --threshold=100 "$work/$start.out" 2>/dev/null |
      awk -v object="[$program]" '$NF == object { sub(/^[^:]*:/, "", $(NF-1)); print $(NF-1) }'
  done | grep -v '^0x' | LC_ALL=C sort -u
} >"$here/cmake/startup_symbols.txt"
echo "startup_order: $(grep -vc '^#' "$here/cmake/startup_symbols.txt") functions in cmake/startup_symbols.txt"
