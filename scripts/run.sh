#!/usr/bin/env bash
# Installs what is missing, builds the tool and starts it in its run folder (build/run), where it
# finds its pictures, alarm sound, manual and Settings.ini.
set -euo pipefail
cd "$(dirname "$0")/.."
# Said before the build: without a display the tool could only abort at its start. A platform
# named in QT_QPA_PLATFORM (offscreen, vnc, ...) needs none. A Wayland display alone serves only
# with Qt's Wayland plugin, which the build does not install; a Wayland desktop's X server is in
# DISPLAY.
has_display() {
  [ -n "${DISPLAY:-}${QT_QPA_PLATFORM:-}" ] && return 0
  [ -n "${WAYLAND_DISPLAY:-}" ] && compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland*.so' >/dev/null
}
if ! has_display; then
  echo "run.sh: the tool needs a desktop: set DISPLAY, or QT_QPA_PLATFORM=offscreen to run it without one" >&2
  exit 1
fi
scripts/deps.sh
dir=build
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --target orvale-config orvale-sim -j "$(nproc)"

# --- simulated sensor line ---
# Unless the machine has a USB serial adapter (the usual way a sensor line is wired to a PC), or
# ORVALE_SIMULATE=0, or a map of your own in ORVALE_SERIAL_MAP, the simulator is started here,
# before the tool, with two sensors of different models, and the tool is pointed at its
# pseudo-terminal through ORVALE_SERIAL_MAP. A built-in UART (ttyS) alone does not count: most PCs
# and virtual machines have one with nothing on it.
has_line_adapter() {
  local tty
  for tty in /sys/class/tty/ttyUSB* /sys/class/tty/ttyACM*; do
    [ -e "$tty" ] && return 0
  done
  return 1
}
simulate="${ORVALE_SIMULATE:-}"
[ "${1:-}" = --simulate ] && simulate=1
if [ -z "$simulate" ]; then
  if [ -n "${ORVALE_SERIAL_MAP+set}" ] || has_line_adapter; then simulate=0; else simulate=1; fi
fi
sim_pid=
if [ "$simulate" = 1 ]; then
  line_dir="$(mktemp -d)"
  link="$line_dir/line"
  "$dir/sim/orvale-sim" --sensor 3,model=25,mw=40 --sensor 7,model=47,mw=90 --link "$link" >/dev/null &
  sim_pid=$!
  trap 'kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; rm -rf "$line_dir"' EXIT
  for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
  [ -e "$link" ] || { echo "run.sh: the simulated sensor line did not start" >&2; exit 1; }
  export ORVALE_SERIAL_MAP="COM3=$link"
  echo "run.sh: simulated sensor line on $link (COM3): sensors 3 (ORVALE-50) and 7 (ORVALE-200)"
  # Its own process number: a signal by name would reach every simulator on the machine.
  echo "run.sh: simulator process $sim_pid; to cut its sensors' power: kill -USR1 $sim_pid"
fi

cd "$dir/run"
if [ -n "$sim_pid" ]; then
  ./orvale-config
else
  exec ./orvale-config
fi
