#!/usr/bin/env bash
# The browser version: built, then its scenarios played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web-test.sh scenarios
