# Sourced by the checks that drive the real program on a real X server: a work folder, the
# processes to end at the exit (newest first), the FAILED and ok lines, polling, and Xvfb with a
# window manager on a display of its own. The sourcing script sets check_name first and runs from
# the repository's root.

# The program and the simulator of ORVALE_BUILD_DIR (default build), a folder of the checkout or
# an absolute one; dir is kept relative to the checkout, so that "$root/$dir" names it either way.
root="$PWD"
dir="${ORVALE_BUILD_DIR:-build}"
[[ "$dir" != /* ]] || dir="$(realpath -m --relative-to="$root" "$dir")"
program="$root/$dir/run/orvale-config"
simulator="$root/$dir/sim/orvale-sim"
[ -x "$program" ] && [ -x "$simulator" ] || {
  echo "$check_name: build the program and the simulator in ${ORVALE_BUILD_DIR:-build} first (scripts/test.sh)" >&2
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

# A process that runs (not ended, not a zombie of this script).
alive() {
  local state
  state="$(ps -o stat= -p "$1" 2>/dev/null)" && [[ "$state" != Z* ]]
}

# Polls a command until it succeeds or the seconds are up: wait_for what seconds command...
# The X server of the check ending meanwhile ends the check at once.
wait_for() {
  local what="$1" seconds="$2"
  shift 2
  local end=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ -z "${xvfb:-}" ] || alive "$xvfb" || fail "$what: the check's X server (process $xvfb) has ended"
    ((SECONDS < end)) || fail "$what (no result within $seconds s)"
    sleep 0.1
  done
}

# The X server process serves the display alone: each socket listening for it (the file and the
# abstract one) is one of the process's own, and there is one. A server of someone else's on the
# same number (a container's, one started with -nolock) fails this.
x_server_is() { # pid display
  local own inode n=0
  own="$(ls -l "/proc/$1/fd" 2>/dev/null | grep -o 'socket:\[[0-9]*\]')" || return 1
  while read -r inode; do
    grep -qxF "socket:[$inode]" <<<"$own" || return 1
    n=$((n + 1))
  done < <(awk -v f="/tmp/.X11-unix/X$2" -v a="@/tmp/.X11-unix/X$2" \
    '$4 == "00010000" && ($8 == f || $8 == a) { print $7 }' /proc/net/unix)
  ((n > 0))
}

# Xvfb (1400 x 900) on the given display, or with none on a free one it picks itself; sets xvfb and
# exports DISPLAY when the server runs and is the one that answers there.
try_x_server() { # [:display]
  local end number
  : >"$work/xvfb.display"
  Xvfb "$@" -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/xvfb.display" >>"$work/xvfb.log" 2>&1 &
  xvfb=$!
  end=$((SECONDS + 20))
  until [ -s "$work/xvfb.display" ] || ! alive "$xvfb" || ((SECONDS >= end)); do sleep 0.1; done
  number="$(head -n 1 "$work/xvfb.display")"
  if [[ "$number" =~ ^[0-9]+$ ]] && alive "$xvfb" && x_server_is "$xvfb" "$number" &&
    DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
    export DISPLAY=":$number"
    pids+=("$xvfb")
    return 0
  fi
  echo "no X server of this check on display ${number:-${1:-(none)}}" >>"$work/xvfb.log"
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
  return 1
}

# The X server of the check: on ORVALE_DISPLAY when that is set and free, else on the display Xvfb
# picks; then a window manager (openbox unless named). Exports DISPLAY.
start_desktop() { # [window manager]
  { [ -n "${ORVALE_DISPLAY:-}" ] && try_x_server ":$ORVALE_DISPLAY"; } || try_x_server ||
    fail "no X server could be started"
  pass "the X server of this check (process $xvfb) serves display $DISPLAY alone"
  start_window_manager "${1:-openbox}"
}

# A window manager on the check's display, openbox or xfwm4 (with a session bus of its own);
# the one running before is ended first.
start_window_manager() { # name
  stop_window_manager
  case "$1" in
  openbox) openbox --sm-disable >"$work/openbox.log" 2>&1 & ;;
  xfwm4)
    if [ -z "${bus_pid:-}" ]; then
      : >"$work/bus"
      dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
      bus_pid=$!
      pids+=("$bus_pid")
      wait_for "the session bus starts" 20 test -s "$work/bus"
      DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")"
      export DBUS_SESSION_BUS_ADDRESS
    fi
    xfwm4 --compositor=off >"$work/xfwm4.log" 2>&1 &
    ;;
  *) fail "no window manager $1" ;;
  esac
  wm_pid=$!
  wm_name=$1
  pids+=("$wm_pid")
  wait_for "$1 manages the screen" 20 sh -c "wmctrl -m | grep -qi '^name: $1'"
}
stop_window_manager() {
  [ -n "${wm_pid:-}" ] || return 0
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  local i
  for i in "${!pids[@]}"; do
    [ "${pids[i]}" != "$wm_pid" ] || unset 'pids[i]'
  done
  pids=("${pids[@]}")
  wm_pid=
}

# --- helpers on windows ---
# Sets X, Y, WIDTH, HEIGHT of a window (its client area, in screen coordinates).
geometry() {
  local info
  info="$(xwininfo -id "$1")" || return 1
  X="$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")"
  Y="$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")"
  WIDTH="$(awk '/Width:/ { print $2 }' <<<"$info")"
  HEIGHT="$(awk '/Height:/ { print $2 }' <<<"$info")"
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
