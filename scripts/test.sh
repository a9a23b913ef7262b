#!/usr/bin/env bash
# Builds everything, then runs the whole test suite (unit tests and headless scenarios).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && ctest --output-on-failure -j "$(nproc)" -LE benchmark)
# Further stages (each a script that fails on any finding), in name order.
for stage in scripts/test.d/*.sh; do
  [ -f "$stage" ] || continue
  echo "test: stage $(basename "$stage")"
  bash "$stage"
done
