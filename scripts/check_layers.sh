#!/usr/bin/env bash
# Fails when a source file includes what its layer must not see:
#   - outside platform/: no platform/*/detail/ headers, no SDL, GL, EGL,
#     Box2D, SQLite or stb headers;
#   - platform/ includes only platform/ (and the libraries it wraps);
#   - intro/ and tools/ include only platform/ and themselves;
#   - frontend/ includes platform/, the game (game/, play/) and itself;
#   - game/ and play/ include platform/ and each other;
#   - assets/ includes platform/ and itself;
#   - nothing but app/ itself (and tests and benchmarks) includes app/.
# Usage: scripts/check_layers.sh   (from anywhere; prints every violation)
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
violation() {
  echo "layer check: $1: $2" >&2
  status=1
}

# Project includes allowed from each folder (first path component).
allowed_for() {
  case "$1" in
    platform) echo "platform" ;;
    intro) echo "platform intro" ;;
    tools) echo "platform tools" ;;
    frontend) echo "platform game play frontend" ;;
    game | play) echo "platform game play" ;;
    assets) echo "platform assets" ;;
    app) echo "platform game play frontend intro tools assets app" ;;
  esac
}

third_party='^(SDL|GL/|GLES|EGL|KHR/|box2d|sqlite3|stb|libdeflate)'

for layer in platform intro tools frontend game play assets app; do
  [[ -d "$layer" ]] || continue
  allowed=" $(allowed_for "$layer") "
  while IFS= read -r file; do
    while IFS= read -r line; do
      if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        inc="${BASH_REMATCH[1]}"
        top="${inc%%/*}"
        [[ "$inc" == */* ]] || continue  # a file next to this one
        if [[ "$allowed" != *" $top "* ]]; then
          violation "$file" "includes \"$inc\" ($layer/ may include only:${allowed% })"
        elif [[ "$layer" != platform && "$inc" == platform/*/detail/* ]]; then
          violation "$file" "includes the engine's private \"$inc\""
        fi
      elif [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        inc="${BASH_REMATCH[1]}"
        if [[ "$layer" != platform && "$inc" =~ $third_party ]]; then
          violation "$file" "includes the third-party <$inc>, which only platform/ may use"
        fi
      fi
    done <"$file"
  done < <(find "$layer" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort)
done

if ((status == 0)); then echo "layer check: every include keeps to its layer"; fi
exit "$status"
