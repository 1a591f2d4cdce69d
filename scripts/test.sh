#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the optimised build (with
# warnings as errors, as every preset builds) and its tests, the layer check
# among them; the formatting check; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/test.sh [default|sanitize]   (one preset only; default: both)
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy

presets=("$@")
((${#presets[@]})) || presets=(default sanitize)

for preset in "${presets[@]}"; do
  build_dir=build
  [[ "$preset" == sanitize ]] && build_dir=build-sanitize
  scripts/setup.sh "$preset"
  if [[ "$preset" == default ]]; then
    echo "test: formatting"
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
  fi
  echo "test: $preset build"
  ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
done
