#!/usr/bin/env bash
# Sets everything up, builds, and starts the game. Options go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default brixolan
exec build/app/brixolan "$@"
