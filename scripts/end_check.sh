#!/usr/bin/env bash
# One end request to the real program while the wizard's adjustment tool runs (step 5), on a real X
# server (Xvfb with openbox) and the simulated sensor line: SIGTERM must end it with status 0, the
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

# --- the simulated line: sensor 3 at threshold 7, speed 0, on duty (configuration 0x70) ---
"$simulator" --log --sensor 3,model=25,mw=40,ir=20,config=0x70 --link "$work/line" >"$work/sim.log" 2>"$work/sim-err.log" &
sim_pid=$!
pids+=("$sim_pid")
wait_for "the simulated line starts" 20 test -e "$work/line"

# --- the program in a run folder and a runtime folder of its own ---
cp -r "$root/$dir/run" "$work/run"
printf '[General]\nLanguage=0\n' >"$work/run/Settings.ini"
mkdir -m 700 "$work/xdg"
# Qt and fontconfig keep caches to the end of the process: no leak report of theirs.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
(cd "$work/run" && exec env XDG_RUNTIME_DIR="$work/xdg" ORVALE_SERIAL_MAP="COM3=$work/line" \
  "$program" >"$work/program.log" 2>&1) &
program_pid=$!
pids+=("$program_pid")
title='Config Orvale Sensor'
wait_for "the main window appears" 60 xdotool search --onlyvisible --pid "$program_pid" --name "$title"
main="$(xdotool search --onlyvisible --pid "$program_pid" --name "$title" | head -n 1)"

seen() { grep -qF "$1" "$work/sim.log"; }
count() { grep -cF "$1" "$work/sim.log" || true; }
click() { # window x y
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The automatic search (the choice's default) from its Next button.
click_search_next "$main" "$work/choice.png"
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
  wait_for "Next leads to step $step" 20 sh -c "[ \$(grep -cF 'request 9600 8N1 03 05' '$work/sim.log') -gt $identifies ]"
done
adjust="request 9600 8N1 03 02 23 72 01"
wait_for "step 5 writes the adjustment mode" 20 seen "$adjust"
# The tool's ticks run.
ticks=$(count "request 9600 8N1 03 02 23")
wait_for "the adjustment tool reads the sensor" 20 sh -c "[ \$(grep -cF 'request 9600 8N1 03 02 23' '$work/sim.log') -ge $((ticks + 4)) ]"
pass "at wizard step 5 with the adjustment tool running"
import -window root "$work/step5.png" 2>/dev/null || true
if [ -n "${ORVALE_CAPTURE_DIR:-}" ]; then
  mkdir -p "$ORVALE_CAPTURE_DIR"
  cp "$work/step5.png" "$ORVALE_CAPTURE_DIR/end_check_step5.png"
fi

# --- the end request ---
start_ns=$(date +%s%N)
kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
end_ns=$(date +%s%N)
elapsed_ms=$(((end_ns - start_ns) / 1000000))
program_pid=
((status == 0)) || fail "the program ended with status $status after SIGTERM"
! grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$work/program.log" ||
  fail "a sanitizer reported at the end: $(grep -m1 -E 'runtime error|AddressSanitizer|LeakSanitizer' "$work/program.log")"
pass "SIGTERM at step 5 ended the program with status 0 in $elapsed_ms ms"

# The simulator's log: the duty write, then the close broadcast as the last request.
kill -TERM "$sim_pid"
wait "$sim_pid" || fail "the simulator did not end cleanly"
sim_pid=
mapfile -t requests < <(grep '^request' "$work/sim.log")
((${#requests[@]} >= 2)) || fail "too few requests on the line"
last="${requests[-1]}"
before="${requests[-2]}"
[ "$last" = "request 9600 8N1 FF 00 01 00 00 00 00 CB" ] || fail "the last request is not the close broadcast: $last"
[[ "$before" == "request 9600 8N1 03 02 23 70 01 "* ]] || fail "no duty write before the close broadcast: $before"
left="$(grep '^sensor 3 ' "$work/sim.log")" || fail "the simulator did not report the sensor"
[ "$left" = "sensor 3 baud 1200 config 70" ] || fail "the sensor was left as: $left"
pass "duty write ($before), then the close broadcast last; the sensor left at 1200 baud on duty"
echo "end_check: all checks passed"
