#!/usr/bin/env bash
# Serves the browser version (build-web/site, made by scripts/web.sh) on this machine:
#   bash scripts/web-serve.sh [PORT]   then open http://localhost:PORT/ (8080 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/site/index.html ] || bash scripts/web.sh
port=${1:-8080}
echo "web: serving build-web/site on http://localhost:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
