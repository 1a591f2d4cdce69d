#!/usr/bin/env bash
# Sets up and builds the web version (WebAssembly) from a fresh machine:
# installs Emscripten and the browser for its test, fetches the Debian sources
# of SDL2, Box2D, SQLite and libdeflate (build-web-deps/src, once), makes
# SQLite's amalgamation, then builds the libraries and the game into
# build-web/ (the page in build-web/app/).
# Usage: scripts/web/setup.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
deps=$root/build-web-deps
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Emscripten's tools need Debian's modules

packages=(emscripten cmake ninja-build tcl dpkg-dev chromium fonts-dejavu-core fonts-droid-fallback libglm-dev libstb-dev
          python3-fonttools brotli)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "web: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

scripts/web/fetch_sources.sh >/dev/null
prefix=$deps/prefix
jobs=$(nproc)
sqlite_dir=$(ls -d "$deps"/src/sqlite3-*/ | head -1)
if [[ ! -f $sqlite_dir/sqlite3.c ]]; then
  echo "web: making SQLite's amalgamation (once)"
  (cd "$sqlite_dir" && ./configure >/dev/null && make sqlite3.c >/dev/null)
fi
# The header-only libraries, from the system's packages.
mkdir -p "$prefix/include"
[[ -d $prefix/include/glm ]] || cp -r /usr/include/glm "$prefix/include/"
[[ -d $prefix/include/stb ]] || cp -r /usr/include/stb "$prefix/include/"

if [[ ! -f build-web/build.ninja ]]; then
  emcmake cmake --preset web >/dev/null
fi
cmake --build --preset web -j "$jobs"
echo "web: built build-web/app/brixolan.html (serve it with scripts/web/serve.sh)"
