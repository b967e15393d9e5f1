#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh                 plain build in build/
#   ORVALE_SANITIZE=address,undefined scripts/test.sh   sanitizer build in build-address-undefined/
#   ORVALE_BUILD_TYPE=Release scripts/test.sh           another build type, in build-release/
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
san="${ORVALE_SANITIZE:-}"
type="${ORVALE_BUILD_TYPE:-RelWithDebInfo}"
dir="build${san:+-${san//,/-}}"
[ "$type" = RelWithDebInfo ] || dir="$dir-${type,,}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DORVALE_SANITIZE="$san" >/dev/null
cmake --build "$dir" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" ${ORVALE_CTEST_ARGS:-}
