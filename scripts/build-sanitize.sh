#!/usr/bin/env bash
# Builds a checking build with clang:
#   scripts/build-sanitize.sh            build-sanitize/: everything, tests included, with
#                                        AddressSanitizer and UndefinedBehaviorSanitizer
#   scripts/build-sanitize.sh fuzz       build-fuzz/: the libFuzzer targets of tests/fuzz
# Used by the sanitizer and fuzz stages of CI and by scripts/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ "${1:-}" = fuzz ]; then
  dir=build-fuzz
  options=(-DCROSTIC_FUZZ=ON -DCROSTIC_TESTS=OFF)
  targets=(--target fuzz_targets crostic)
else
  dir=build-sanitize
  options=(-DCROSTIC_SANITIZE=ON)
  targets=()
fi
# A configure that stopped half way leaves a cache but no build files: configure again then.
if [ ! -f "$dir/CMakeCache.txt" ] || { [ ! -f "$dir/build.ninja" ] && [ ! -f "$dir/Makefile" ]; }; then
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  CC=clang CXX=clang++ cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug "${options[@]}" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
