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

# --- helpers on windows ---
# Sets X, Y, WIDTH, HEIGHT of a window (its client area, in screen coordinates).
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
}
is_size() {
  geometry "$1"
  [ "$WIDTH" -eq "$2" ] && [ "$HEIGHT" -eq "$3" ]
}
# Bounding box "LEFT TOP RIGHT BOTTOM" of the dark (text) pixels of an image, the last rows
# (the status bar) left out.
dark_box() {
  local image="$1" skip="$2" w h box
  read -r w h < <(identify -format '%w %h\n' "$image")
  box="$(convert "$image" -crop "${w}x$((h - skip))+0+0" +repage -colorspace gray -threshold 35% -negate \
    -format '%@' info:)"
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} $((BASH_REMATCH[3] + BASH_REMATCH[1])) $((BASH_REMATCH[4] + BASH_REMATCH[2]))"
}
near() { # value expected tolerance
  local d=$(($1 - $2))
  ((d < 0)) && d=$((-d))
  ((d <= $3))
}
# A picture of the window (window, file) that shows text.
drawn() {
  import -window "$1" "$2" && dark_box "$2" 22
}
# The first visible window of the program other than the given one.
other_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [ "$id" != "$2" ] && { echo "$id"; return 0; }
  done
  return 1
}
# Clicks Next of the search choice (window, picture file) with the automatic search chosen, once
# the window has its design size and the choice is drawn: the button is the stack's last row,
# centred like its title.
click_search_next() {
  wait_for "the main window has its design size" 20 is_size "$1" 1016 565
  wait_for "the search choice is drawn" 30 drawn "$1" "$2"
  local left top right bottom
  read -r left top right bottom <<<"$(dark_box "$2" 22)"
  xdotool mousemove --window "$1" $(((left + right) / 2)) $((bottom - 12)) click 1
}
