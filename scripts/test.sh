#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest
# on the offscreen platform. With --sanitize first, builds in build-sanitize
# with the address, leak and undefined-behaviour sanitizers instead; the
# remaining arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/common.sh"

options=()
sanitize=0
if [[ "${1:-}" == "--sanitize" ]]; then
  shift
  sanitize=1
  BUILD_DIR="$ROOT/build-sanitize"
  options+=(-DZAZOR_SANITIZE=ON)
fi

# Whether a failed test's output in CTest's log is LeakSanitizer's tracer
# crashing as it stopped the threads, after every case of the test program
# passed and with no leak reported: a fault of the checker, not of the code.
tracer_crash_only() {
  awk -v name="$1" '
    $0 ~ "^[0-9]+/[0-9]+ Test: " name "$" { inside = 1; next }
    inside && /^Test time =/ { exit }
    inside { print }
  ' "$BUILD_DIR/Testing/Temporary/LastTest.log" > "$BUILD_DIR/Testing/Temporary/retry-$1.log"
  local out="$BUILD_DIR/Testing/Temporary/retry-$1.log"
  grep -q 'Tracer caught signal 11' "$out" &&
    grep -q 'LeakSanitizer has encountered a fatal error' "$out" &&
    grep -q '^\[  PASSED  \] [0-9]* test' "$out" &&
    ! grep -q '^\[  FAILED  \]' "$out" &&
    ! grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$out"
}

bash "$ROOT/scripts/install-deps.sh"
start=$(date +%s)
configure "${options[@]}"
cmake --build "$BUILD_DIR" -j "$JOBS"
echo "Build took $(( $(date +%s) - start )) s"
export QT_QPA_PLATFORM=offscreen
# The test programs print only their failures, so a failed run's report
# names them near its end.
export GTEST_BRIEF="${GTEST_BRIEF:-1}"
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" "$@" || status=$?
failed_list="$BUILD_DIR/Testing/Temporary/LastTestsFailed.log"
if (( status != 0 && sanitize )) && [[ -s "$failed_list" ]]; then
  # A test whose only fault was the tracer's crash runs once more; a leak,
  # a failed case or any other failure is never retried.
  retry=()
  while IFS=: read -r _ name; do
    if ! tracer_crash_only "$name"; then
      exit "$status"
    fi
    retry+=("$name")
  done < "$failed_list"
  for name in "${retry[@]}"; do
    echo "$name: every case passed, then LeakSanitizer's tracer crashed (signal 11) as it stopped the threads; running it once more"
  done
  pattern="^($(IFS='|'; echo "${retry[*]}"))\$"
  ctest --test-dir "$BUILD_DIR" --output-on-failure -R "$pattern"
  exit $?
fi
exit "$status"
