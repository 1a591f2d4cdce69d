#!/usr/bin/env bash
# A windowed run of the game on a virtual X display (Xvfb): it plays a few
# seconds and ends by itself, then it is started again and stopped with
# SIGTERM. Both must exit with status 0 and without a sanitizer report (in the
# sanitizer build a leak or a fault makes the exit status non-zero).
# Usage: windowed_run.sh BRIXOLAN_EXECUTABLE   (exit 77, skipped, without Xvfb)
set -uo pipefail
game="$1"
if ! command -v Xvfb >/dev/null; then
  echo "windowed run: skipped: Xvfb is not installed"
  exit 77
fi
work="$(mktemp -d)"
xvfb_pid=""
bus_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
start_virtual_display "$work" 1280x720x24 "windowed run"
export SDL_AUDIODRIVER=dummy

status=0
echo "windowed run: 120 frames on $DISPLAY"
"$game" --frames 120 --data-dir "$work/run1" >"$work/run1.log" 2>&1
rc=$?
if ((rc != 0)); then
  echo "windowed run: exit status $rc" && cat "$work/run1.log"
  status=1
fi

echo "windowed run: stopped by SIGTERM"
"$game" --data-dir "$work/run2" >"$work/run2.log" 2>&1 &
pid=$!
for _ in $(seq 1 1500); do
  [[ -e "$work/run2/settings.db" ]] && break
  sleep 0.02
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
rc=$?
if ((rc != 0)); then
  echo "windowed run: exit status $rc after SIGTERM" && cat "$work/run2.log"
  status=1
elif [[ -e "$work/run2/settings.db-wal" ]]; then
  echo "windowed run: the settings store was left open"
  status=1
fi
exit $status
