#!/usr/bin/env bash
# Plays the road intro → menu → game → pause → main menu (leaving the game)
# → Level1 → pause → main menu → Level2 → pause → main menu (the part from the
# menu on repeated)
# in a real window on a virtual X display (Xvfb), with SDL's disk audio driver
# taking the sound in real time into a file. Prints the start-up time (to the
# intro's first drawn frame), the longest load frame of each scene, the
# longest frame of the whole road, and the breaks in the sound: runs of exact
# silence of MS milliseconds or more between its first and last sound.
#
# Usage: scripts/measure_scene_loads.sh [--repeats N] [--min-silence MS]
#            [--scan SILENCE_SCAN] [--keep DIR] [BRIXOLAN]
# Defaults: 10 repeats, 5 ms, build/tests/app/silence_scan, build/app/brixolan.
# --keep DIR keeps the recording (sound.raw: 48 kHz stereo float), the log
# and the input script there. Exit status 1 when the sound breaks, 77 when
# Xvfb is not installed.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
repeats=10
min_silence=5
scan="$root/build/tests/app/silence_scan"
game="$root/build/app/brixolan"
keep=""
while (($#)); do
  case "$1" in
    --repeats) repeats="$2"; shift 2 ;;
    --min-silence) min_silence="$2"; shift 2 ;;
    --scan) scan="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) game="$1"; shift ;;
  esac
done
if ! command -v Xvfb >/dev/null; then
  echo "scene loads: skipped: Xvfb is not installed"
  exit 77
fi
work="$(mktemp -d)"
xvfb_pid=""
bus_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null
  if [[ -n "$keep" ]]; then
    mkdir -p "$keep" && cp "$work"/sound.raw "$work"/road.txt "$work"/data/brixolan.log "$keep"/ 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The GL driver compiles each shader the first time it draws with it and
# keeps the result on disk; on a machine that never ran the game, that first
# compile (about 0.3 s on a software driver) lands in the first menu frame. A
# short headless visit of every scene first leaves the road to judge the
# loads themselves, as every launch after the first sees them.
for scene in Start Intro Menu Game; do
  "$game" --headless --mute --scene "$scene" --frames 3 --data-dir "$work/warm" >/dev/null 2>&1
done

# A screen whose usable height makes the window 540 × 960, the size the
# road's points are given in.
source "$root/scripts/lib/virtual_display.sh"
start_virtual_display "$work" 1280x1129x24 "scene loads"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"

# Times are seconds since the start; points are pixels of the 540 × 960
# window, origin bottom left.
# The intro plays 2.5 s first, as a player watching the titles would.
awk -v repeats="$repeats" 'BEGIN {
  print "2.5s key press Space"
  t = 3.0
  for (r = 0; r < repeats; ++r) {
    printf "%.1fs click 270 610\n", t             # Play: the game starts 2 s later
    printf "%.1fs key press Escape\n", t + 2.6    # pause
    printf "%.1fs click 270 390\n", t + 3.1       # Main menu
    printf "%.1fs click 270 500\n", t + 3.3       # Leave this game
    printf "%.1fs click 270 515\n", t + 3.7       # Levels
    printf "%.1fs click 270 567\n", t + 4.1       # Level 1
    printf "%.1fs key press Escape\n", t + 4.9
    printf "%.1fs click 270 390\n", t + 5.3
    printf "%.1fs click 270 500\n", t + 5.5
    printf "%.1fs click 270 515\n", t + 5.9
    printf "%.1fs click 270 460\n", t + 6.3       # Level 2
    printf "%.1fs key press Escape\n", t + 7.1
    printf "%.1fs click 270 390\n", t + 7.5
    printf "%.1fs click 270 500\n", t + 7.7
    t += 8.1
  }
  printf "%.1fs quit\n", t + 0.5
}' >"$work/road.txt"

mkdir -p "$work/data"
"$game" --input "$work/road.txt" --data-dir "$work/data" >"$work/run.log" 2>&1
rc=$?
if ((rc != 0)); then
  echo "scene loads: exit status $rc" && cat "$work/run.log"
  exit 1
fi
log="$work/data/brixolan.log"
grep -o 'Start-up: .*' "$log"
# Each load's longest frame: the one that built the scene or the next.
sed -n 's/.*Scene "\([A-Za-z0-9]*\)" loaded: \([0-9.]*\) ms in its frame, \([0-9.]*\) ms in the next.*/\1 \2 \3/p' "$log" |
  awk '{ m = $2 > $3 ? $2 : $3; n[$1]++; if (m > worst[$1]) worst[$1] = m; if (m > all) all = m }
       END { for (s in n) printf "load frame %-7s longest %6.1f ms over %d loads\n", s, worst[s], n[s]
             printf "load frame, any scene: longest %.1f ms\n", all }' | sort
grep -o 'Frames: .*' "$log"
loads=$(grep -c 'Scene ".*" loaded' "$log")
expected=$((1 + 6 * repeats))
if ((loads != expected)); then
  echo "scene loads: $loads loads instead of $expected: the road went astray"
  exit 1
fi
"$scan" "$work/sound.raw" "$min_silence"
