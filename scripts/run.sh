#!/usr/bin/env bash
# Installs what is missing, builds the tool and starts it in its run folder (build/run), where it
# finds its pictures, alarm sound, manual and Settings.ini.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=build
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --target orvale-config -j "$(nproc)"

# --- simulated sensor line ---
# When the machine has no sensor line, the simulator is started here, before the tool, and the
# tool is pointed at its pseudo-terminal through ORVALE_SERIAL_MAP.

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found; set DISPLAY, or QT_QPA_PLATFORM=offscreen to run without one" >&2
fi
cd "$dir/run"
exec ./orvale-config
