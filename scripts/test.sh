#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh                 plain build in build/
#   ORVALE_SANITIZE=address,undefined scripts/test.sh   sanitizer build in build-address-undefined/
#   ORVALE_BUILD_TYPE=Release scripts/test.sh           another build type, in build-release/
#   ORVALE_WERROR=ON                  warnings in the project's own code stop the build (CI)
#   ORVALE_BUILD_DIR=DIR ORVALE_CMAKE_ARGS="..."         a build of its own, configured with more
#                                     arguments (CI builds one without the optional packages)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
san="${ORVALE_SANITIZE:-}"
type="${ORVALE_BUILD_TYPE:-RelWithDebInfo}"
dir="build${san:+-${san//,/-}}"
[ "$type" = RelWithDebInfo ] || dir="$dir-${type,,}"
dir="${ORVALE_BUILD_DIR:-$dir}"
# The configure's own lines are kept quiet, but what it leaves out is said.
# shellcheck disable=SC2086
configured="$(cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DORVALE_SANITIZE="$san" \
  -DORVALE_WERROR="${ORVALE_WERROR:-OFF}" ${ORVALE_CMAKE_ARGS:-})"
grep -E '^-- Left out' <<<"$configured" || true
cmake --build "$dir" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" ${ORVALE_CTEST_ARGS:-}
