#!/usr/bin/env bash
# Fails when a source file includes what its layer must not see:
#   - outside platform/: no platform/*/detail/ headers, no SDL, GL, EGL,
#     Box2D, SQLite or stb headers;
#   - platform/ includes only platform/ (and the libraries it wraps), and
#     each engine module only the modules below it: core nothing else;
#     physics, input, render (drawing, window) and audio only core; ui (the
#     user interface) core, input and render, whose overlay it fills;
#   - each engine module's CMake target links only those modules' targets
#     (so the renderer neither links nor includes input or the interface);
#   - intro/ and tools/ include only platform/ and themselves;
#   - frontend/ includes platform/, the game (game/, play/) and itself;
#   - game/ and play/ include platform/ and each other;
#   - assets/ includes platform/ and itself;
#   - editor/ includes platform/, the game (game/, play/) and itself;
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
    editor) echo "platform game play editor" ;;
    app) echo "platform game play frontend intro tools assets editor app" ;;
  esac
}

# Engine modules each platform/ folder may include besides itself.
modules_for() {
  case "$1" in
    core) echo "" ;;
    physics | input | render | audio) echo "core" ;;
    ui) echo "core input render" ;;
    *) echo "-" ;;  # a folder the check does not know yet
  esac
}

third_party='^(SDL|GL/|GLES|EGL|KHR/|box2d|sqlite3|stb|libdeflate)'

for layer in platform intro tools frontend game play assets editor app; do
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
        elif [[ "$layer" == platform && "$top" == platform ]]; then
          own="${file#platform/}"
          own="${own%%/*}"
          rest="${inc#platform/}"
          module="${rest%%/*}"
          below=" $(modules_for "$own") "
          if [[ "$module" != "$own" && "$below" != *" $module "* ]]; then
            violation "$file" "includes \"$inc\" (platform/$own/ may include only:${below% } and itself)"
          fi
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

# Each engine module's target links only the modules below it.
for cmake in platform/*/CMakeLists.txt; do
  own="$(basename "$(dirname "$cmake")")"
  below=" $(modules_for "$own") "
  [[ "$below" == " - " ]] && violation "$cmake" "platform/$own/ is unknown to the layer check"
  for linked in $(grep -oE 'platform_[a-z0-9_]+' "$cmake" | sort -u); do
    module="${linked#platform_}"
    if [[ "$module" != "$own" && "$below" != *" $module "* ]]; then
      violation "$cmake" "links $linked (platform_$own may link only:${below% })"
    fi
  done
done

if ((status == 0)); then echo "layer check: every include keeps to its layer"; fi
exit "$status"
