#!/usr/bin/env bash
# Serves the built web version on this machine: http://127.0.0.1:PORT/brixolan.html
# Usage: scripts/web/serve.sh [PORT]   (default 8080; build it first with scripts/web/setup.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
port="${1:-8080}"
[[ -f build-web/app/brixolan.html ]] || { echo "serve: no web build; run scripts/web/setup.sh" >&2; exit 1; }
echo "serve: http://127.0.0.1:$port/brixolan.html"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/app
