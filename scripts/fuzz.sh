#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz, each seeded from our own files (the shipped tables and
# fixtures, the settings, the scenario scripts, and cache and preference files the game writes):
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Each target runs SECONDS (default 30), then its whole corpus is replayed. FUZZ_JOBS targets run
# side by side (default: the number of cores). A finding, a crash or a missing target fails; each
# target's line gives its executions. Corpora and findings stay in build-fuzz/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
ALL=(fuzz_puzzle_table fuzz_trivia_pool fuzz_cache_file fuzz_settings fuzz_preference_store fuzz_script)
targets=("$@")
((${#targets[@]})) || targets=("${ALL[@]}")
jobs=${FUZZ_JOBS:-$(nproc)}

bash scripts/build-sanitize.sh fuzz
# The store and cache targets write files for every input: a memory-backed folder keeps their
# syncs cheap.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
root=build-fuzz/fuzz
mkdir -p "$root"
for t in "${targets[@]}"; do
  if [ ! -x "build-fuzz/tests/fuzz/$t" ]; then
    echo "fuzz: target $t is missing" >&2
    exit 1
  fi
done

# Seeds, from our own files.
seeds=$root/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{fuzz_puzzle_table,fuzz_trivia_pool,fuzz_cache_file,fuzz_settings,fuzz_preference_store,fuzz_script}
n=0
for f in content/resources/Main.json tests/fixtures/*/Main.json; do cp "$f" "$seeds/fuzz_puzzle_table/$((n++)).json"; done
for f in content/resources/Trivia.json tests/fixtures/*/Trivia.json; do cp "$f" "$seeds/fuzz_trivia_pool/$((n++)).json"; done
cp config/settings.json "$seeds/fuzz_settings/"
for f in tests/scenarios/*.txt tests/scenarios/after/*.txt; do cp "$f" "$seeds/fuzz_script/$((n++)).txt"; done
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
ASAN_OPTIONS=detect_leaks=0 build-fuzz/crostic --headless --scene Game --frames 20 \
  --content tests/fixtures/three --data-dir "$game" >/dev/null 2>&1
cp "$game"/.cache/data_*.bin "$seeds/fuzz_cache_file/"
cp "$game"/preferences.db "$seeds/fuzz_preference_store/"
ls "$seeds"/fuzz_cache_file/*.bin "$seeds"/fuzz_preference_store/preferences.db >/dev/null

run() {
  local t=$1 corpus=$root/corpus/$1 log=$root/$1.log
  mkdir -p "$corpus" "$root/findings"
  if ! "build-fuzz/tests/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=3072 \
      -artifact_prefix="$root/findings/$t-" "$corpus" "$seeds/$t" >"$log" 2>&1; then
    echo "fuzz: $t found a fault, see $log and $root/findings" >&2
    return 1
  fi
  if ! "build-fuzz/tests/fuzz/$t" -runs=0 -timeout=20 "$corpus" "$seeds/$t" >"$log.replay" 2>&1; then
    echo "fuzz: $t fails on its corpus, see $log.replay" >&2
    return 1
  fi
  echo "fuzz: $t $(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}') executions in ${seconds}s, $(ls "$corpus" | wc -l) corpus inputs, no finding"
}

# Side by side, at most `jobs` at once; each leaves its verdict in a file.
rm -f "$root"/*.verdict
for t in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do
    wait -n || true
  done
  (if run "$t"; then echo ok >"$root/$t.verdict"; else echo failed >"$root/$t.verdict"; fi) &
done
wait
failed=0
for t in "${targets[@]}"; do
  [ "$(cat "$root/$t.verdict")" = ok ] || failed=1
done
exit "$failed"
