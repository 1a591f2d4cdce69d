#!/usr/bin/env bash
# CPU use of a windowed game under a virtual X display (Xvfb, which honours
# no vsync): a scene (the attract mode unless another scene is named) in a
# 540 × 960 window for a while at a paced
# frame rate, at the default pacing (vsync, held to the refresh rate), then
# unpaced, each reported as the cores it used (CPU seconds of all
# the game's threads over wall seconds). A loaded machine may not keep the
# paced rate, which makes those figures low; the last line does not depend on
# it: the CPU of a frame at the paced rate, times the rate, from two runs of a
# set number of frames (their difference leaves out the start-up).
# Usage: scripts/measure_window_cpu.sh [BINARY] [SECONDS] [FPS] [SCENE]
#   (defaults: build/app/brixolan, 30, 60, Game; SCENE also Menu or Intro)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/app/brixolan}")
seconds=${2:-30}
fps=${3:-60}
scene=${4:-Game}
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (scripts/setup.sh installs it)" >&2; exit 2; }
# The first window takes 85 % of the display's height: 1129 rows give 540 × 960.
screen="1280x1129x24"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {
  local label=$1
  shift
  # SIGINT reaches the game as a quit request, so it ends its frame and exits.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 $screen" \
    /usr/bin/time -f "%U %S %e" -o "$work/time" \
    timeout -s INT "$seconds" "$binary" --scene "$scene" --autoplay --seed 1 "$@" \
    --data-dir "$work" >"$work/log" 2>&1 || true
  read -r user sys wall < <(tail -n 1 "$work/time")
  awk -v l="$label" -v u="$user" -v s="$sys" -v w="$wall" \
    'BEGIN { printf "%-10s %.3f cores  (user %.1f s, system %.1f s, over %.1f s)\n", l, (u + s) / w, u, s, w }'
}

# CPU seconds of a run of exactly $1 frames at the paced rate.
frames_cpu() {
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 $screen" \
    /usr/bin/time -f "%U %S" -o "$work/time" \
    "$binary" --scene "$scene" --autoplay --seed 1 --fps "$fps" --frames "$1" \
    --data-dir "$work" >"$work/log" 2>&1 || true
  awk '{ printf "%.3f", $1 + $2 }' < <(tail -n 1 "$work/time")
}

measure "--fps $fps" --fps "$fps"
measure "default"
measure "--fps 0" --fps 0
short=$((fps * 2))
long=$((fps * seconds / 2 > short + fps ? fps * seconds / 2 : short + fps))
short_cpu=$(frames_cpu "$short")
long_cpu=$(frames_cpu "$long")
awk -v a="$short_cpu" -v b="$long_cpu" -v n="$((long - short))" -v f="$fps" \
  'BEGIN { printf "%-10s %.3f cores  (%.2f ms of CPU a frame over %d frames, times %d)\n", "per frame", (b - a) / n * f, (b - a) / n * 1000, n, f }'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
