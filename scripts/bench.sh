#!/usr/bin/env bash
# Builds and runs the benchmarks of bench/ (Google Benchmark), optimised.
set -euo pipefail
source "$(dirname "$0")/common.sh"
BUILD_DIR="${BUILD_DIR:-$ROOT/build-bench}"
[[ "$BUILD_DIR" == "$ROOT/build" ]] && BUILD_DIR="$ROOT/build-bench"

bash "$ROOT/scripts/install-deps.sh"
BUILD_TYPE=Release configure -DZAZOR_BENCH=ON
cmake --build "$BUILD_DIR" -j "$JOBS" --target zazor_bench zazor_start_bench DozudOru
export QT_QPA_PLATFORM=offscreen
"$BUILD_DIR/bench/zazor_bench" "$@"
# The start, first paint and idle figures (separate processes, each in a
# temporary profile).
"$BUILD_DIR/bench/zazor_start_bench" "$@"
