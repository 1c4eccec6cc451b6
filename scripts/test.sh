#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest
# on the offscreen platform. With --sanitize first, builds in build-sanitize
# with the address, leak and undefined-behaviour sanitizers instead; the
# remaining arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/common.sh"

options=()
if [[ "${1:-}" == "--sanitize" ]]; then
  shift
  BUILD_DIR="$ROOT/build-sanitize"
  options+=(-DZAZOR_SANITIZE=ON)
fi

bash "$ROOT/scripts/install-deps.sh"
start=$(date +%s)
configure "${options[@]}"
cmake --build "$BUILD_DIR" -j "$JOBS"
echo "Build took $(( $(date +%s) - start )) s"
export QT_QPA_PLATFORM=offscreen
# The test programs print only their failures, so a failed run's report
# names them near its end.
export GTEST_BRIEF="${GTEST_BRIEF:-1}"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" "$@"
