#!/usr/bin/env bash
# The focus and shop scenarios once more on a build with AddressSanitizer: a focus routine that
# reaches a freed cell, or a purchase's routine outliving its shop, may crash only on some memory
# layouts, but the sanitizer reports every such use.
set -euo pipefail
cd "$(dirname "$0")/../.."
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=address -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
fi
cmake --build build-asan -j "$(nproc)" --target crostic
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
for script in tests/scenarios/focus_*.txt tests/scenarios/shop_*.txt; do
  name=$(basename "$script" .txt)
  cmake -DPROGRAM="$PWD/build-asan/crostic" -DSCRIPT="$PWD/$script" \
    -DWORK="$PWD/build-asan/scenarios/$name" -DSOURCE="$PWD" -P tests/scenarios/RunScenario.cmake
  echo "asan: $name passed"
done
