#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh                 plain build in build/
#   ORVALE_SANITIZE=address,undefined scripts/test.sh   sanitizer build in build-address-undefined/
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
san="${ORVALE_SANITIZE:-}"
dir="build${san:+-${san//,/-}}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALE_SANITIZE="$san" >/dev/null
cmake --build "$dir" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" ${ORVALE_CTEST_ARGS:-}
