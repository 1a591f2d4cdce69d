#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the optimised build (with
# warnings as errors, as every preset builds) and its tests, the layer check
# among them; the formatting check and the naming check of the engine and the
# app; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a minute of fuzzing of
# each file reader; then the web page, built with Emscripten and played in
# headless Chromium.
# Usage: scripts/test.sh [default|sanitize|web]   (one of them only; default: all three)
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
# The sanitizer runtime's tracking of dynamic thread-local storage crashes its
# leak check at exit when the software GL driver's threads are still alive
# ("Tracer caught signal 11"); the leak check itself stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"

presets=("$@")
((${#presets[@]})) || presets=(default sanitize web)

# The web page: its set-up builds the web libraries once per checkout, then
# the page; the test plays it.
web_test() {
  scripts/web/setup.sh
  echo "test: web page in headless Chromium"
  (cd tests/web && npm ci --no-audit --no-fund --silent)
  node tests/web/page_test.mjs build-web/app
}

for preset in "${presets[@]}"; do
  if [[ "$preset" == web ]]; then
    web_test
    continue
  fi
  build_dir=build
  [[ "$preset" == sanitize ]] && build_dir=build-sanitize
  scripts/setup.sh "$preset"
  if [[ "$preset" == default ]]; then
    echo "test: formatting"
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
    echo "test: naming"
    scripts/check_naming.sh "$build_dir"
  fi
  echo "test: $preset build"
  ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
  if [[ "$preset" == sanitize ]]; then
    # The readers of what a player hands the game, fuzzed for a minute each, side by side.
    echo "test: fuzzing the level-file, input-script and share-code readers"
    if command -v clang++ >/dev/null; then  # both built first: the two runs then share the folder
      [[ -f build-fuzz/build.ninja ]] || cmake --preset fuzz >/dev/null
      cmake --build build-fuzz --target fuzz_level_file fuzz_input_script fuzz_share_code
    fi
    mkdir -p build-fuzz
    scripts/fuzz.sh level_file 60 >build-fuzz/level_file.log 2>&1 &
    level_file=$!
    scripts/fuzz.sh share_code 60 >build-fuzz/share_code.log 2>&1 &
    share_code=$!
    scripts/fuzz.sh input_script 60 >build-fuzz/input_script.log 2>&1 || {
      cat build-fuzz/input_script.log
      exit 1
    }
    wait "$level_file" || {
      cat build-fuzz/level_file.log
      exit 1
    }
    wait "$share_code" || {
      cat build-fuzz/share_code.log
      exit 1
    }
    tail -n 3 build-fuzz/level_file.log build-fuzz/input_script.log build-fuzz/share_code.log
  fi
done
