#!/usr/bin/env bash
# Fuzzes one of the game's file readers for a given time with libFuzzer
# (clang), starting from its seed corpus in tests/fuzz/corpus/TARGET/. New
# inputs it finds are kept in build-fuzz/corpus/TARGET/ for the next run; a
# crash is written to build-fuzz/artifacts/ and the script fails.
# Usage: scripts/fuzz.sh level_file|input_script|share_code SECONDS
# Without clang it says so and exits 0 (skipped).
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# != 2)); then
  echo "usage: scripts/fuzz.sh level_file|input_script|share_code SECONDS" >&2
  exit 2
fi
target="$1"
seconds="$2"
case "$target" in
  level_file | input_script | share_code) ;;
  *)
    echo "fuzz: no target \"$target\" (level_file, input_script or share_code)" >&2
    exit 2
    ;;
esac
if ! command -v clang++ >/dev/null; then
  echo "fuzz: skipped: clang++ is not installed"
  exit 0
fi

if [[ ! -f build-fuzz/build.ninja ]]; then
  cmake --preset fuzz >/dev/null
fi
cmake --build build-fuzz --target "fuzz_$target"

corpus="build-fuzz/corpus/$target"
artifacts="build-fuzz/artifacts"
mkdir -p "$corpus" "$artifacts"
echo "fuzz: $target for ${seconds}s"
# Inputs up to 64 KiB; a run that needs more than 2 GB counts as a fault.
"build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 \
  -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$artifacts/$target-" "$corpus" "tests/fuzz/corpus/$target"
