#!/usr/bin/env bash
# Runs the same seeded, fixed-step headless games through two builds of the
# executable and checks that their last frames are identical, pixel for pixel.
# Usage: scripts/compare_screenshots.sh BEFORE_BINARY AFTER_BINARY
# Exit status 0 when every pair matches, 1 when any differs.
set -euo pipefail
if (($# != 2)); then
  echo "usage: $0 BEFORE_BINARY AFTER_BINARY" >&2
  exit 2
fi
before=$(realpath "$1")
after=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tap in the middle of the screen after one second, then the paddle held
# to the right: the road of a player who launches the ball and steers.
cat >"$work/input.txt" <<'SCRIPT'
1.0s click 270 480
1.5s touch down 500 700
2.5s touch up 500 700
SCRIPT

# name | arguments (a later --scene or --seed wins over the defaults)
cases=(
  "start|--frames 1"
  "waiting-ball|--frames 90"
  "autoplay-10s|--autoplay --frames 600"
  "autoplay-60s-seed7|--autoplay --seed 7 --frames 3600"
  "autoplay-200s-seed3|--autoplay --seed 3 --frames 12000"
  "player-input|--input $work/input.txt --frames 400"
  "intro-30s|--scene Intro --frames 1800"
  "menu|--scene Menu --frames 300"
)

status=0
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  args=${entry#*|}
  for side in before after; do
    binary=$before
    [[ $side == after ]] && binary=$after
    mkdir -p "$work/$side-$name"
    # shellcheck disable=SC2086
    if ! SDL_AUDIODRIVER=dummy "$binary" --headless --scene Game --dt 0.0166667 --seed 1 $args \
      --data-dir "$work/$side-$name" --screenshot "$work/$side-$name.png" >/dev/null 2>&1; then
      echo "FAILED    $name ($side: $binary)"
      status=1
    fi
  done
  if cmp -s "$work/before-$name.png" "$work/after-$name.png"; then
    echo "same      $name"
  else
    echo "DIFFERENT $name"
    status=1
  fi
done
exit $status
