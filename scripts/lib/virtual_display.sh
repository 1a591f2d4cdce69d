# Sourced by the scripts that run the game in a real window: starts a virtual
# X display and a private session bus for it.
#
#   start_virtual_display WORK_FOLDER SCREEN LABEL   (SCREEN as 1280x720x24)
#
# Sets xvfb_pid and bus_pid (for the caller's clean-up), exports DISPLAY and
# DBUS_SESSION_BUS_ADDRESS; exits 1, with Xvfb's log, when the server does not
# start.
start_virtual_display() {
  local work="$1" screen="$2" label="$3"
  # -displayfd lets the server take a free display itself: two runs at once
  # never race for one.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 500); do
    [[ -s "$work/display" ]] && break
    sleep 0.02
  done
  if [[ ! -s "$work/display" ]]; then
    echo "$label: Xvfb did not start:" && cat "$work/xvfb.log"
    exit 1
  fi
  export DISPLAY=":$(tr -d '\n' <"$work/display")"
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
}
