#!/usr/bin/env bash
# The ends of the real program while the wizard's adjustment tool runs (step 5), on a real X server
# (Xvfb with openbox) and the simulated sensor line, each on a run of its own: one SIGTERM, two
# SIGTERMs 5 ms apart, and the X connection cut under the program (xkill on its window). Each must
# end it with a status (0 after the signals, 1 after the lost display), never by a signal, the
# sensor written back to duty and then the close broadcast as the last frame on the line. Built
# with sanitizers, a fault of the teardown ends the program with another status and shows here.
#   ORVALE_BUILD_DIR   the build folder with the program and the simulator (default build)
#   ORVALE_DISPLAY     an X display to take when it is free (default: one Xvfb picks)
# Ends with a non-zero status and a FAILED line at the first failed check.
set -euo pipefail
cd "$(dirname "$0")/.."
check_name=end_check
source scripts/x_session.sh
start_desktop

# Qt and fontconfig keep caches to the end of the process: no leak report of theirs.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
title='Config Orvale Sensor'
sim_log=
seen() { grep -qF "$1" "$sim_log"; }
count() { grep -cF "$1" "$sim_log" || true; }
click() { # window x y
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Starts the simulated line and the program in folders of their own (run), and brings the program to
# wizard step 5 with the adjustment tool's ticks running. Sets sim_pid, program_pid and sim_log.
to_step5() {
  local run="$1" line="$work/$1-line" question step identifies ticks
  sim_log="$work/$run-sim.log"
  # Sensor 3 at threshold 7, speed 0, on duty (configuration 0x70).
  "$simulator" --log --sensor 3,model=25,mw=40,ir=20,config=0x70 --link "$line" >"$sim_log" 2>"$work/$run-sim-err.log" &
  sim_pid=$!
  pids+=("$sim_pid")
  wait_for "the simulated line starts" 20 test -e "$line"
  cp -r "$root/$dir/run" "$work/$run"
  printf '[General]\nLanguage=0\n' >"$work/$run/Settings.ini"
  mkdir -m 700 "$work/$run-xdg"
  (cd "$work/$run" && exec env XDG_RUNTIME_DIR="$work/$run-xdg" ORVALE_SERIAL_MAP="COM3=$line" \
    "$program" >"$work/$run-program.log" 2>&1) &
  program_pid=$!
  pids+=("$program_pid")
  wait_for "the main window appears" 60 xdotool search --onlyvisible --pid "$program_pid" --name "$title"
  main="$(xdotool search --onlyvisible --pid "$program_pid" --name "$title" | head -n 1)"

  # The automatic search (the choice's default) from its Next button.
  click_search_next "$main" "$work/$run-choice.png"
  wait_for "the search finds the sensor and switches the line" 120 seen "request 1200 8N1 FF 00 01 03"
  wait_for "the setup question appears" 60 other_window "$program_pid" "$main"
  question="$(other_window "$program_pid" "$main")"
  wait_for "the setup question is mapped" 20 sh -c "xwininfo -id $question | grep -q IsViewable"
  # "Yes", the question's left button, starts the wizard at step 1.
  click "$question" $((64 + 37)) $((88 + 12))
  wait_for "the setup question closes on Yes" 20 sh -c "! xwininfo -id $question 2>/dev/null | grep -q IsViewable"

  # Next, the step panel's right button, four times: each step sends its identify first.
  for step in 2 3 4 5; do
    identifies=$(count "request 9600 8N1 03 05")
    click "$main" $((274 - 4 + 48)) $((43 + 399 + 15))
    wait_for "Next leads to step $step" 20 sh -c "[ \$(grep -cF 'request 9600 8N1 03 05' '$sim_log') -gt $identifies ]"
  done
  wait_for "step 5 writes the adjustment mode" 20 seen "request 9600 8N1 03 02 23 72 01"
  # The tool's ticks run.
  ticks=$(count "request 9600 8N1 03 02 23")
  wait_for "the adjustment tool reads the sensor" 20 sh -c "[ \$(grep -cF 'request 9600 8N1 03 02 23' '$sim_log') -ge $((ticks + 4)) ]"
  pass "$run: at wizard step 5 with the adjustment tool running"
  import -window root "$work/$run-step5.png" 2>/dev/null || true
  if [ -n "${ORVALE_CAPTURE_DIR:-}" ]; then
    mkdir -p "$ORVALE_CAPTURE_DIR"
    cp "$work/$run-step5.png" "$ORVALE_CAPTURE_DIR/end_check_$run-step5.png"
  fi
}

# Waits for the program's end and checks its status, its log and the line: ends_with run status how.
ends_with() {
  local run="$1" expected="$2" how="$3" status=0 elapsed_ms last before left
  wait "$program_pid" || status=$?
  elapsed_ms=$((($(date +%s%N) - start_ns) / 1000000))
  program_pid=
  ((status == expected)) || fail "$run: the program ended with status $status after $how (expected $expected)"
  ! grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$work/$run-program.log" ||
    fail "$run: a sanitizer reported at the end: $(grep -m1 -E 'runtime error|AddressSanitizer|LeakSanitizer' "$work/$run-program.log")"
  pass "$run: $how at step 5 ended the program with status $status in $elapsed_ms ms"

  # The simulator's log: the duty write, then the close broadcast as the last request.
  kill -TERM "$sim_pid"
  wait "$sim_pid" || fail "$run: the simulator did not end cleanly"
  sim_pid=
  mapfile -t requests < <(grep '^request' "$sim_log")
  ((${#requests[@]} >= 2)) || fail "$run: too few requests on the line"
  last="${requests[-1]}"
  before="${requests[-2]}"
  [ "$last" = "request 9600 8N1 FF 00 01 00 00 00 00 CB" ] || fail "$run: the last request is not the close broadcast: $last"
  [[ "$before" == "request 9600 8N1 03 02 23 70 01 "* ]] || fail "$run: no duty write before the close broadcast: $before"
  left="$(grep '^sensor 3 ' "$sim_log")" || fail "$run: the simulator did not report the sensor"
  [ "$left" = "sensor 3 baud 1200 config 70" ] || fail "$run: the sensor was left as: $left"
  pass "$run: duty write ($before), then the close broadcast last; the sensor left at 1200 baud on duty"
}

# --- one end request ---
to_step5 sigterm
start_ns=$(date +%s%N)
kill -TERM "$program_pid"
ends_with sigterm 0 "SIGTERM"

# --- the request twice, as a session manager or an impatient Ctrl+C gives it: the second comes
# while the end of the first runs (unless that end took less than the gap) ---
to_step5 twice
start_ns=$(date +%s%N)
kill -TERM "$program_pid"
sleep 0.005
second="a second SIGTERM 5 ms later"
kill -TERM "$program_pid" 2>/dev/null || second="a second SIGTERM 5 ms later, after the end"
ends_with twice 0 "SIGTERM and $second"

# --- the display gone: the X server closes the program's connection ---
to_step5 display
start_ns=$(date +%s%N)
xkill -id "$main" >/dev/null
ends_with display 1 "the X connection cut"
grep -qF "The X11 connection broke" "$work/display-program.log" ||
  fail "display: the program did not see its X connection break: $(tail -n 3 "$work/display-program.log")"
echo "end_check: all checks passed"
