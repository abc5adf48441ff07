#!/usr/bin/env bash
# Runs every benchmark program of a build folder, one after another (they measure wall time).
set -euo pipefail
build=${1:-build}
shopt -s nullglob
for bench in "$build"/Benchmarks/bench-*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true
done
