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

# -displayfd lets the server take a free display itself: two test runs at once
# never race for one.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 500); do
  [[ -s "$work/display" ]] && break
  sleep 0.02
done
if [[ ! -s "$work/display" ]]; then
  echo "windowed run: Xvfb did not start:" && cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$(tr -d '\n' <"$work/display")"
export SDL_AUDIODRIVER=dummy
# Without a session bus libdbus tries to start one, and its failed attempt
# leaks inside libdbus; a private bus stands in for the desktop's, or else an
# address with no bus behind it keeps libdbus from trying.
if command -v dbus-daemon >/dev/null &&
  dbus-daemon --session --fork --print-address=3 --print-pid=4 \
    3>"$work/bus-address" 4>"$work/bus-pid" 2>/dev/null; then
  bus_pid="$(tr -d '\n' <"$work/bus-pid")"
  DBUS_SESSION_BUS_ADDRESS="$(tr -d '\n' <"$work/bus-address")"
else
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
fi
export DBUS_SESSION_BUS_ADDRESS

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
