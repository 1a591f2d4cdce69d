#!/usr/bin/env bash
# Serves the built web page: http://127.0.0.1:8080/brixolan.html
# Usage: scripts/web/serve.sh [--host ADDR] [--port N]
#   (default 127.0.0.1:8080; build the page first with scripts/web/setup.sh).
# To try it on a phone on the same network: --host 0.0.0.0, then open
# http://THIS-MACHINE'S-ADDRESS:8080/brixolan.html on the phone.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 scripts/web/serve.py build-web/app "$@"
