#!/usr/bin/env bash
# Runs the same seeded, fixed-step headless games through two builds of the
# executable and checks that their last frames are identical, pixel for pixel
# (files that differ are compared by their pixels when the comparison program
# below is built).
# With --psnr the intro and the menu may differ where a viewer cannot tell:
# their pictures need a PSNR of at least 40 dB over the whole frame, and their
# named regions (the hint, the buttons with their captions) stay identical;
# the game's frames stay identical in either mode. The comparison program is
# build/tests/screenshot_psnr (SCREENSHOT_PSNR=PATH names another).
# Usage: scripts/compare_screenshots.sh [--psnr] BEFORE_BINARY AFTER_BINARY
# Exit status 0 when every pair matches, 1 when any differs.
set -euo pipefail
psnr=0
if [[ ${1:-} == --psnr ]]; then
  psnr=1
  shift
fi
if (($# != 2)); then
  echo "usage: $0 [--psnr] BEFORE_BINARY AFTER_BINARY" >&2
  exit 2
fi
before=$(realpath "$1")
after=$(realpath "$2")
psnr_tool=${SCREENSHOT_PSNR:-$(dirname "$0")/../build/tests/screenshot_psnr}
if ((psnr)) && [[ ! -x $psnr_tool ]]; then
  echo "--psnr needs $psnr_tool (build the default preset first)" >&2
  exit 2
fi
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

# Regions that stay identical in --psnr mode, NAME=X,Y,W,H in pixels of the
# 540 × 960 frame from its top left: the hint's line, and each menu button's
# face inside its rounded corners, caption included.
declare -A regions=(
  [intro-30s]="hint=20,865,500,40"
  [menu]="play=130,315,280,70 levels=130,410,280,70 settings=130,505,280,70 high-scores=130,600,280,70 quit=130,695,280,70"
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
  elif [[ -x $psnr_tool ]] && "$psnr_tool" "$work/before-$name.png" "$work/after-$name.png" \
    --min-psnr inf >/dev/null; then
    # The same pixels in files that differ: the PNG encoder changed.
    echo "same      $name (pixels)"
  elif ((psnr)) && [[ -v "regions[$name]" ]]; then
    # shellcheck disable=SC2086
    if report=$("$psnr_tool" "$work/before-$name.png" "$work/after-$name.png" ${regions[$name]}); then
      echo "close     $name: $(tr '\n' ';' <<<"$report")"
    else
      echo "DIFFERENT $name: $(tr '\n' ';' <<<"$report")"
      status=1
    fi
  else
    echo "DIFFERENT $name"
    status=1
  fi
done
exit $status
