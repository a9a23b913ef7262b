#!/usr/bin/env bash
# Every fuzz target for a short run (about 30 s), then its corpus replayed; see scripts/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
