#!/usr/bin/env bash
# The real program on a real X server (Xvfb, 1400 x 900, with the openbox window manager) on the
# simulated sensor line, checked as a user sees it: the search choice centred at the first show,
# the window manager's maximize giving the maximized layout, the restore giving back the design
# size, a resize request put back, the setup question painted, and (in Korean) its empty title.
# Needs the program and the simulator built in build/ (scripts/test.sh builds them); ends with a
# non-zero status and a FAILED line at the first failed check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
check_name=desktop_check
source scripts/x_session.sh
start_desktop 90

# --- helpers on windows of its own (the shared ones are in x_session.sh) ---
maximized() { xprop -id "$1" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && xprop -id "$1" _NET_WM_STATE | grep -q MAXIMIZED_VERT; }
not_maximized() { ! xprop -id "$1" _NET_WM_STATE | grep -q MAXIMIZED; }
wide() {
  geometry "$1"
  [ "$WIDTH" -ge "$2" ]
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

# Gone, or a zombie of this script.
ended() {
  local state
  state="$(ps -o stat= -p "$1")" || return 0
  [[ "$state" == Z* ]]
}
close_program() {
  wmctrl -i -c "$main"
  wait_for "the program ends when its window is closed" 20 ended "$program_pid"
}

# --- run 1: English ---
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
pass "search choice centred at the first show (rows $top to $bottom)"

# The window manager offers the maximize (its title-bar button and key) ...
xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE_HORZ ||
  fail "the window manager offers no maximize: $(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)"
# ... and does it on request.
wmctrl -r "Config Orvale Sensor" -b add,maximized_vert,maximized_horz
wait_for "the window manager maximizes the window" 20 maximized "$main"
wait_for "the maximized window fills the screen's width" 20 wide "$main" 1390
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
wait_for "the maximized layout shows its margins" 20 maximized_layout
box="$(dark_box "$work/maximized.png" 22)" || fail "nothing drawn in the maximized window"
read -r left top right bottom <<<"$box"
near $(((top + bottom) / 2)) $(((HEIGHT - 19) / 2)) 8 || fail "maximized search choice not centred: rows $top to $bottom"
pass "maximized through the window manager to ${WIDTH}x$HEIGHT with the maximized layout (margins $margin)"

wmctrl -r "Config Orvale Sensor" -b remove,maximized_vert,maximized_horz
wait_for "the window manager restores the window" 20 not_maximized "$main"
wait_for "the restored window has its design size" 20 is_size "$main" 1016 565
pass "restore gives back the design size"

xdotool windowsize "$main" 800 500
wait_for "a resize to another size is put back" 20 is_size "$main" 1016 565
pass "the single border keeps its size"

search_to_question
geometry "$question"
wait_for "the setup question is mapped" 20 sh -c "xwininfo -id $question | grep -q IsViewable"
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
pass "setup question painted (${WIDTH}x$HEIGHT, brightness $mean %)"
keep question.png setup-question.png

# A dialog border is fixed: the size hints say so, the window manager offers no maximize, minimize
# or resize, and a maximize request leaves it as it is.
fixed_size "$question" "$WIDTH" "$HEIGHT" "the setup question"
qx=$X qy=$Y qw=$WIDTH qh=$HEIGHT
wmctrl -i -r "$question" -b add,maximized_vert,maximized_horz
sleep 1
geometry "$question"
[ "$X $Y $WIDTH $HEIGHT" = "$qx $qy $qw $qh" ] ||
  fail "a maximize request moved the setup question from $qx,$qy ${qw}x$qh to $X,$Y ${WIDTH}x$HEIGHT"
not_maximized "$question" || fail "the setup question took the maximized state: $(xprop -id "$question" _NET_WM_STATE)"
import -window root "$work/root.png"
convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/question-maximize.png"
keep root.png setup-question-after-maximize-request-screen.png
pass "a maximize request leaves the setup question at $X,$Y ${WIDTH}x$HEIGHT"
answer_no
close_program
pass "the program ends when its window is closed"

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

echo "desktop_check: all checks passed"
