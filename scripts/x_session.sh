# Sourced by the checks that drive the real program on a real X server: a work folder, the
# processes to end at the exit (newest first), the FAILED and ok lines, polling, and Xvfb with
# openbox on a display of its own. The sourcing script sets check_name first and runs from the
# repository's root.

# The program and the simulator of ORVALE_BUILD_DIR (default build).
root="$PWD"
dir="${ORVALE_BUILD_DIR:-build}"
program="$root/$dir/run/orvale-config"
simulator="$root/$dir/sim/orvale-sim"
[ -x "$program" ] && [ -x "$simulator" ] || {
  echo "$check_name: build the program and the simulator in $dir first (scripts/test.sh)" >&2
  exit 1
}

work="$(mktemp -d)"
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$check_name: FAILED: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 30 "$log" >&2; }
  done
  exit 1
}
pass() { echo "$check_name: ok: $*"; }
set -E
trap 'fail "a command failed at line $LINENO"' ERR

# Polls a command until it succeeds or the seconds are up: wait_for what seconds command...
wait_for() {
  local what="$1" seconds="$2"
  shift 2
  local end=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || fail "$what (no result within $seconds s)"
    sleep 0.1
  done
}

# Xvfb (1400 x 900) on the first free display from ORVALE_DISPLAY, or from the number given, away
# from the low numbers other sessions take by default; then openbox on it. Exports DISPLAY.
start_desktop() {
  local n xvfb end display=
  for n in $(seq "${ORVALE_DISPLAY:-$1}" 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1400x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    end=$((SECONDS + 20))
    until xdpyinfo >/dev/null 2>&1 || ! kill -0 "$xvfb" 2>/dev/null || ((SECONDS >= end)); do sleep 0.1; done
    if kill -0 "$xvfb" 2>/dev/null && xdpyinfo >/dev/null 2>&1; then
      pids+=("$xvfb")
      display=$n
      break
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  done
  [ -n "$display" ] || fail "no X server could be started"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for "openbox manages the screen" 20 sh -c 'wmctrl -m | grep -qi openbox'
}
