#!/usr/bin/env bash
# Builds the browser version and plays its scenarios in headless Chromium against the site
# served from this machine: the tutorial skipped, level 1 won with its reward, a reload that
# keeps the coins and the open levels, and a reload with the server stopped (offline).
#   bash scripts/web-test.sh [scenarios|shots|figures] [WxH] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
plan=${1:-scenarios}
size=${2:-412x915}
out=${3:-build-web/shots}
bash scripts/web.sh
chromium=$(command -v chromium || command -v chromium-browser)
node tests/web/browser_scenarios.js --site build-web/site --tests tests --settings config/settings.json \
  --chromium "$chromium" \
  --plan "$plan" --size "$size" --out "$out" 2> >(grep -v -e dbus -e DBus -e 'GL Driver' -e WebGL -e vkCreate \
  -e VK_ERROR -e CheckVkSuccess -e '^$' >&2)
