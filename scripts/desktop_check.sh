#!/usr/bin/env bash
# The real program on a real X server (Xvfb, 1400 x 900) on the simulated sensor line, checked as a
# user sees it, under openbox and again under xfwm4 (window managers differ in what they send on a
# maximize and a restore): the search choice centred at the first show, the window manager's
# maximize giving the maximized layout, the restore giving back the design size, the place and the
# monitoring screen from before, a resize request put back, the setup question painted, fixed and
# centred on the main window wherever that stands, and (in Korean, under openbox) its empty title.
#   ORVALE_BUILD_DIR   the build folder with the program and the simulator (default build)
#   ORVALE_DISPLAY     an X display to take when it is free (default: one Xvfb picks)
# Ends with a non-zero status and a FAILED line at the first failed check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
check_name=desktop_check
source scripts/x_session.sh
start_desktop openbox

# --- helpers on windows of its own (the shared ones are in x_session.sh) ---
maximized() { xprop -id "$1" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && xprop -id "$1" _NET_WM_STATE | grep -q MAXIMIZED_VERT; }
not_maximized() { ! xprop -id "$1" _NET_WM_STATE | grep -q MAXIMIZED; }
wide() {
  geometry "$1"
  [ "$WIDTH" -ge "$2" ]
}
stands_at() {
  geometry "$1"
  [ "$X" -eq "$2" ] && [ "$Y" -eq "$3" ]
}
in_top_left() {
  geometry "$1"
  ((X < 100 && Y < 100))
}
# As wait_for, without the FAILED line: seconds command...
wait_for_quietly() {
  local end=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

# Copies a picture of the work folder (file, name) to ORVALE_CAPTURE_DIR when that is set.
keep() {
  [ -n "${ORVALE_CAPTURE_DIR:-}" ] || return 0
  mkdir -p "$ORVALE_CAPTURE_DIR"
  cp "$work/$1" "$ORVALE_CAPTURE_DIR/$2"
}
# A fixed window (window, width, height, what): minimum = maximum = its size in the size hints,
# and neither maximize nor resize among the window manager's allowed actions. (Openbox offers a
# minimize to every dialog whatever its hints say; only menus and tool bars lose it.)
fixed_size() {
  local hints actions
  hints="$(xprop -id "$1" WM_NORMAL_HINTS)"
  grep -q "minimum size: $2 by $3" <<<"$hints" && grep -q "maximum size: $2 by $3" <<<"$hints" ||
    fail "$4 is not fixed at ${2}x$3: $hints"
  actions="$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)"
  ! grep -qE "MAXIMIZE|RESIZE" <<<"$actions" || fail "$4 can be maximized or resized: $actions"
  pass "$4 is fixed at ${2}x$3 (${actions#*= })"
}

# --- one run of the program on its own simulated line, run folder and runtime folder ---
run=0
start_program() { # language, empty for a first launch
  run=$((run + 1))
  local here="$work/run$run"
  cp -r "$root/$dir/run" "$here"
  # No language: no settings file, the first launch.
  [ -z "$1" ] || printf '[General]\nLanguage=%s\n' "$1" >"$here/Settings.ini"
  mkdir -m 700 "$work/xdg$run"
  "$simulator" --sensor 3,model=25,mw=40 --sensor 7,model=47,mw=90 --link "$work/line$run" \
    >"$work/sim$run.log" 2>&1 &
  pids+=($!)
  wait_for "the simulated line starts" 20 test -e "$work/line$run"
  (cd "$here" && exec env XDG_RUNTIME_DIR="$work/xdg$run" ORVALE_SERIAL_MAP="COM3=$work/line$run" \
    "$program" >"$work/program$run.log" 2>&1) &
  program_pid=$!
  pids+=($program_pid)
  wait_for "the main window appears" 30 xdotool search --onlyvisible --pid "$program_pid" --name 'Config Orvale Sensor'
  main="$(xdotool search --onlyvisible --pid "$program_pid" --name 'Config Orvale Sensor' | head -n 1)"
  wait_for "the main window has its design size" 20 is_size "$main" 1016 565
}

# Clicks Next with the automatic search chosen and waits for the setup question.
search_to_question() {
  click_search_next "$main" "$work/choice$run.png"
  wait_for "the setup question appears after the search" 90 other_window "$program_pid" "$main"
  question="$(other_window "$program_pid" "$main")"
}

# "No", the dialog's right button, leads to the monitoring screen.
answer_no() {
  xdotool mousemove --window "$question" $((200 + 37)) $((88 + 12)) click 1
  wait_for "the setup question closes on No" 20 sh -c "! xwininfo -id $question 2>/dev/null | grep -q IsViewable"
}

ended() { ! alive "$1"; }
close_program() {
  wmctrl -i -c "$main"
  wait_for "the program ends when its window is closed" 20 ended "$program_pid"
}

# Pictures of the window until two in a row are the same (window, file): what it shows has settled.
settled() {
  import -window "$1" "$2.next.png" || return 1
  if [ -e "$2" ] && [ "$(compare -metric AE "$2" "$2.next.png" null: 2>&1 || true)" = 0 ]; then
    rm -f "$2.next.png"
    return 0
  fi
  mv "$2.next.png" "$2"
  return 1
}
# Pixels of two pictures that differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# The maximized layout widens the margin panels to a quarter of the centre column (of the outer
# width less the two side columns): their bevelled edges run down the window, a shadow line at the
# left margin's right edge and a light one at the right margin's left edge.
column() { # x: the mean brightness (percent) of the column over the working area
  convert "$work/maximized.png" -crop "1x$((HEIGHT - 60))+$1+20" +repage -colorspace gray \
    -format '%[fx:int(100*mean)]' info:
}
maximized_layout() {
  geometry "$main"
  margin=$(((WIDTH + 16 - 640) / 4))
  import -window "$main" "$work/maximized.png" || return 1
  left_edge=$(column $((margin - 1)))
  right_edge=$(column $((WIDTH - margin)))
  plain=$(column $((margin + 4)))
  ((left_edge + 15 < plain && right_edge > plain + 5))
}

# --- the checks that depend on the window manager: run 1, in English ---
window_manager_checks() {
  start_program 0
  geometry "$main"
  client_h=$HEIGHT
  wait_for "the search choice is drawn" 20 drawn "$main" "$work/first.png"
  box="$(dark_box "$work/first.png" 22)"
  read -r left top right bottom <<<"$box"
  # The stack is centred on the panel above the status bar (19 pixels).
  near $(((top + bottom) / 2)) $(((client_h - 19) / 2)) 8 ||
    fail "search choice not centred at the first show: rows $top to $bottom in a panel $((client_h - 19)) high"
  near $(((left + right) / 2)) $((WIDTH / 2)) 40 || fail "search choice not centred across: $left to $right"
  pass "$wm_name: search choice centred at the first show (rows $top to $bottom)"

  # The window manager offers the maximize (its title-bar button and key) ...
  xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE_HORZ ||
    fail "the window manager offers no maximize: $(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)"
  geometry "$main"
  local before_x=$X before_y=$Y
  # ... and does it on request.
  wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
  wait_for "the window manager maximizes the window" 20 maximized "$main"
  wait_for "the maximized window fills the screen's width" 20 wide "$main" 1390
  wait_for "the maximized layout shows its margins" 20 maximized_layout
  box="$(dark_box "$work/maximized.png" 22)" || fail "nothing drawn in the maximized window"
  read -r left top right bottom <<<"$box"
  near $(((top + bottom) / 2)) $(((HEIGHT - 19) / 2)) 8 || fail "maximized search choice not centred: rows $top to $bottom"
  pass "$wm_name: maximized through the window manager to ${WIDTH}x$HEIGHT with the maximized layout (margins $margin)"

  wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
  wait_for "the window manager restores the window" 20 not_maximized "$main"
  wait_for "the restored window has its design size" 20 is_size "$main" 1016 565
  wait_for "the restored window stands where it stood ($before_x,$before_y)" 5 stands_at "$main" "$before_x" "$before_y"
  pass "$wm_name: restore gives back the design size at $before_x,$before_y"

  xdotool windowsize "$main" 800 500
  wait_for "a resize to another size is put back" 20 is_size "$main" 1016 565
  pass "$wm_name: the single border keeps its size"

  # The setup question is centred on the main window, moved away from the screen's centre first.
  wmctrl -i -r "$main" -e 0,0,0,-1,-1
  wait_for "the main window moves to the top left" 20 in_top_left "$main"
  geometry "$main"
  local main_cx=$((X + WIDTH / 2)) main_cy=$((Y + HEIGHT / 2))
  search_to_question
  wait_for "the setup question is mapped" 20 sh -c "xwininfo -id $question | grep -q IsViewable"
  geometry "$question"
  near $((X + WIDTH / 2)) "$main_cx" 3 && near $((Y + HEIGHT / 2)) "$main_cy" 3 ||
    fail "the setup question's centre $((X + WIDTH / 2)),$((Y + HEIGHT / 2)) is not the main window's $main_cx,$main_cy"
  pass "$wm_name: the setup question stands at the main window's centre ($main_cx,$main_cy)"
  # The screen as a user sees it (a newly mapped window may still be black there): lit, with text.
  question_painted() {
    import -window root "$work/root.png" || return 1
    convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/question.png"
    mean="$(convert "$work/question.png" -colorspace gray -format '%[fx:int(100*mean)]' info:)"
    ((mean > 40)) && dark_box "$work/question.png" 0
  }
  wait_for "the setup question is painted, lit and with text" 20 question_painted
  [ "$(xdotool getwindowname "$question")" = "Setup Wizard" ] ||
    fail "the setup question's title is '$(xdotool getwindowname "$question")'"
  pass "$wm_name: setup question painted (${WIDTH}x$HEIGHT, brightness $mean %)"
  keep question.png "setup-question-$wm_name.png"

  # A dialog border is fixed: the size hints say so, the window manager offers no maximize, minimize
  # or resize, and a maximize request leaves it as it is.
  fixed_size "$question" "$WIDTH" "$HEIGHT" "the setup question"
  local qx=$X qy=$Y qw=$WIDTH qh=$HEIGHT
  wmctrl -i -r "$question" -b add,maximized_vert,maximized_horz
  sleep 1
  geometry "$question"
  [ "$X $Y $WIDTH $HEIGHT" = "$qx $qy $qw $qh" ] ||
    fail "a maximize request moved the setup question from $qx,$qy ${qw}x$qh to $X,$Y ${WIDTH}x$HEIGHT"
  not_maximized "$question" || fail "the setup question took the maximized state: $(xprop -id "$question" _NET_WM_STATE)"
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/question-maximize.png"
  keep root.png "setup-question-after-maximize-request-screen-$wm_name.png"
  pass "$wm_name: a maximize request leaves the setup question at $X,$Y ${WIDTH}x$HEIGHT"
  answer_no

  # The monitoring screen after a maximize and a restore is the one from before, pixel for pixel.
  rm -f "$work/monitoring.png"
  wait_for "the monitoring screen settles" 30 settled "$main" "$work/monitoring.png"
  wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
  wait_for "the window manager maximizes the monitoring screen" 20 maximized "$main"
  wait_for "the maximized monitoring screen fills the screen's width" 20 wide "$main" 1390
  wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
  wait_for "the window manager restores the monitoring screen" 20 not_maximized "$main"
  wait_for "the restored monitoring screen has its design size" 20 is_size "$main" 1016 565
  restored_as_before() {
    import -window "$main" "$work/restored.png" && [ "$(differing "$work/monitoring.png" "$work/restored.png")" = 0 ]
  }
  if ! wait_for_quietly 10 restored_as_before; then
    keep monitoring.png "monitoring-before-maximize-$wm_name.png"
    keep restored.png "monitoring-after-restore-$wm_name.png"
    fail "$wm_name: after the restore $(differing "$work/monitoring.png" "$work/restored.png") of $((1016 * 565)) pixels of the monitoring screen differ from before the maximize"
  fi
  pass "$wm_name: the restored monitoring screen is the one from before the maximize (0 pixels differ)"
  close_program
  pass "$wm_name: the program ends when its window is closed"
}

window_manager_checks

# --- run 2: Korean, whose setup question has no caption ---
start_program 7
search_to_question
title="$(xprop -id "$question" _NET_WM_NAME)"
[[ "$title" =~ =\ \"\ *\"$ ]] || fail "the Korean setup question's title is not empty: $title"
pass "the Korean setup question's title is empty"
answer_no
close_program

# --- run 3: the first launch, no settings file ---
start_program ""
wait_for "the first-launch prompt is drawn" 20 drawn "$main" "$work/prompt.png"
keep prompt.png first-launch-prompt.png
read -r left top right bottom <<<"$(dark_box "$work/prompt.png" 22)"
# The combo's arrow is mid grey: at half brightness it counts as drawn.
read -r w h < <(identify -format '%w %h\n' "$work/prompt.png")
box="$(convert "$work/prompt.png" -crop "${w}x$((h - 22))+0+0" +repage -colorspace gray -threshold 50% -negate \
  -format '%@' info:)"
[[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "nothing drawn in the first-launch prompt"
bottom=$((BASH_REMATCH[4] + BASH_REMATCH[2]))
# The question is the long line, wider than the combo: its left end alone shows where it stands.
# What else is drawn dark (the combo's arrow) must lie below it.
convert "$work/prompt.png" -crop "100x$((bottom + 1))+$left+0" +repage "$work/question-end.png"
read -r _ q_top _ q_bottom <<<"$(dark_box "$work/question-end.png" 0)"
((q_top <= top + 2 && q_bottom + 8 < bottom)) ||
  fail "the first-launch question (rows $q_top to $q_bottom) is not over its combo (drawn down to $bottom)"
pass "the first-launch question (rows $q_top to $q_bottom) stands over its combo (down to $bottom)"
close_program

# --- run 1 again under a second window manager ---
start_window_manager xfwm4
window_manager_checks

echo "desktop_check: all checks passed"
