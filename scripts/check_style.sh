#!/usr/bin/env bash
# Checks the layout of every C++ file against .clang-format and the names in src/
# against .clang-tidy's naming rules. Usage: scripts/check_style.sh [build folder]
# (the build folder's compile_commands.json tells clang-tidy how each file is built).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
cd "$here"
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -E '^(src|tests|bench|fuzz|tools)/')
echo "layout: ${#files[@]} files"
clang-format --dry-run --Werror "${files[@]}"
echo "names: src/"
run-clang-tidy -p "$build" -quiet -extra-arg=-w -j "$(nproc 2>/dev/null || echo 2)" "$here/src/" >"$build/clang-tidy.log" 2>&1 || {
  grep -E "warning:|error:" "$build/clang-tidy.log" | sort -u | head -50
  echo "clang-tidy found names outside the scheme (full output: $build/clang-tidy.log)"
  exit 1
}
echo "style: clean"
