#!/usr/bin/env bash
# Fetches the Debian sources of the libraries the web build compiles itself
# (SDL2, Box2D, SQLite) into build-web-deps/src, adding a deb-src entry for
# the machine's own archive when there is none.
set -euo pipefail
cd "$(dirname "$0")/../.."
deps=build-web-deps
mkdir -p "$deps/src"

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

have_src() { apt-get source --print-uris "$1" >/dev/null 2>&1; }
if ! have_src libsdl2; then
  list=/etc/apt/sources.list.d/brixolan-deb-src.sources
  echo "web: adding deb-src entries ($list)"
  src=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" && "$f" != "$list" ]] || continue
    # Every "Types: deb" stanza again as "Types: deb-src".
    src+="$(sed -n '/^Types:.*deb/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/')"$'\n\n'
  done
  if [[ -z "$src" && -f /etc/apt/sources.list ]]; then
    src="$(grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /')"
    list=/etc/apt/sources.list.d/brixolan-deb-src.list
  fi
  printf '%s\n' "$src" | "${sudo_cmd[@]}" tee "$list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

cd "$deps/src"
for pkg in libsdl2 box2d sqlite3 libdeflate; do
  if ! compgen -G "${pkg}-[0-9]*/" >/dev/null && ! compgen -G "${pkg#lib}*-[0-9]*/" >/dev/null; then
    echo "web: fetching the source of $pkg"
    apt-get source --download-only -qq "$pkg" >/dev/null
    dsc=$(ls ${pkg}_*.dsc | head -1)
    dpkg-source --no-check -x "$dsc" >/dev/null
  fi
done
ls -d */
