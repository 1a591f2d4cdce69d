#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the formatting check and the
# naming check of the engine and the app; the optimised build (with warnings as
# errors, as every preset builds); the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and half a minute of fuzzing of each file reader;
# then the web page, built with Emscripten and played in headless Chromium.
# Run whole, the optimised build builds the game and the benchmarks and runs
# only the tests labelled "optimised" (those that need full speed or the plain
# runtime), since the sanitizer build runs the whole suite; asked for alone
# ("default"), it builds and runs the whole suite too.
# Usage: scripts/test.sh [default|sanitize|web]   (one of them only; default: all three)
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
# The sanitizer runtime's tracking of dynamic thread-local storage crashes its
# leak check at exit when the software GL driver's threads are still alive
# ("Tracer caught signal 11"); the leak check itself stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"

presets=("$@")
whole=false
((${#presets[@]})) || { presets=(default sanitize web) && whole=true; }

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
  if [[ "$preset" == default ]] && $whole; then
    scripts/setup.sh default optimised_checks
    tests=(-L optimised)
  else
    scripts/setup.sh "$preset"
    tests=()
  fi
  if [[ "$preset" == default ]]; then
    echo "test: formatting"
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
    echo "test: naming"
    scripts/check_naming.sh "$build_dir"
  fi
  echo "test: $preset build${tests[*]:+ (the tests labelled optimised)}"
  ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "${tests[@]}"
  if [[ "$preset" == sanitize ]]; then
    # The readers of what a player hands the game, fuzzed side by side.
    echo "test: fuzzing the level-file, input-script and share-code readers"
    seconds=30
    if command -v clang++ >/dev/null; then  # both built first: the two runs then share the folder
      [[ -f build-fuzz/build.ninja ]] || cmake --preset fuzz >/dev/null
      cmake --build build-fuzz --target fuzz_level_file fuzz_input_script fuzz_share_code
    fi
    mkdir -p build-fuzz
    scripts/fuzz.sh level_file "$seconds" >build-fuzz/level_file.log 2>&1 &
    level_file=$!
    scripts/fuzz.sh share_code "$seconds" >build-fuzz/share_code.log 2>&1 &
    share_code=$!
    scripts/fuzz.sh input_script "$seconds" >build-fuzz/input_script.log 2>&1 || {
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
