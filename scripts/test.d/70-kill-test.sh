#!/usr/bin/env bash
# Thirty kills of the real program at random moments; see scripts/kill-test.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/kill-test.sh "${KILL_TEST_KILLS:-30}" build/crostic
