#!/usr/bin/env bash
# Builds and runs the benchmarks of bench/ (Google Benchmark) in the
# optimised tree the tests use (build/, or BUILD_DIR), with the benchmark
# targets switched on: the benchmarks link the whole program, which that
# tree has already built, so no second tree of the program is compiled.
# Arguments go to both benchmark programs (e.g. --benchmark_filter=...).
set -euo pipefail
source "$(dirname "$0")/common.sh"

bash "$ROOT/scripts/install-deps.sh"
configure -DZAZOR_BENCH=ON
cmake --build "$BUILD_DIR" -j "$JOBS" --target zazor_bench zazor_start_bench DozudOru
export QT_QPA_PLATFORM=offscreen
"$BUILD_DIR/bench/zazor_bench" "$@"
# The start, first paint and idle figures (separate processes, each in a
# temporary profile).
"$BUILD_DIR/bench/zazor_start_bench" "$@"
