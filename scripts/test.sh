#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest
# on the offscreen platform.
set -euo pipefail
source "$(dirname "$0")/common.sh"

bash "$ROOT/scripts/install-deps.sh"
start=$(date +%s)
configure
cmake --build "$BUILD_DIR" -j "$JOBS"
echo "Build took $(( $(date +%s) - start )) s"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" "$@"
