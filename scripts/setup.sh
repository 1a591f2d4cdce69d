#!/usr/bin/env bash
# Installs whatever the build needs and is missing, then configures and builds.
# Usage: scripts/setup.sh [default|sanitize [TARGET...]]   (the CMake preset,
#        default: default; the targets to build, default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
(($#)) && shift
targets=("$@")

packages=(
  cmake ninja-build g++ pkg-config clang-format clang-tidy
  libsdl2-dev libbox2d-dev libglm-dev libstb-dev libsqlite3-dev libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  fonts-dejavu-core fonts-droid-fallback
  clang libclang-rt-dev xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

build_dir=build
[[ "$preset" == sanitize ]] && build_dir=build-sanitize
if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" -j "$(nproc)" ${targets[@]+--target "${targets[@]}"}
