#!/usr/bin/env bash
# Sets up the machine, builds everything with the sanitizers on, and runs every test.
# Tests that need a display start their own (offscreen SDL or Xvfb); none needs one here.
# The unit tests then build and run once more without the sanitizers, as the game players
# run is built: there glibc hands a freed address to the next object, so a test that leans
# on the sanitizers' quarantine of freed memory fails. The GL, X11 and play tests run in
# the sanitized build only; the benchmarks build in the unsanitized one, where one check runs each
# of them once (bench.whole_run), so they keep compiling and running to their end. ORRIN_TEST_JOBS caps the parallel jobs (default: every core); ctest runs one test
# more than that (tools/test_builds.sh).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
source tools/test_builds.sh
jobs=${ORRIN_TEST_JOBS:-$(nproc)}
# The sanitized build checks its archives against the unsanitized build's, made by tools compiled
# otherwise, instead of building them all again.
cmake -S . -B build/test "${ORRIN_SANITIZED_OPTIONS[@]}" -DORRIN_CONTENT_TWIN="$PWD/build/unit/run"
cmake --build build/test -j "$jobs"
# The unit tests' batches are compiled once, in the sanitized build, without the sanitizers' own
# instrumentation; the unsanitized build links them against its own libraries.
cmake -S . -B build/unit "${ORRIN_UNSANITIZED_OPTIONS[@]}" -DORRIN_UNIT_TESTS_FROM="$PWD/build/test"
cmake --build build/unit -j "$jobs" --target "${ORRIN_UNSANITIZED_TARGETS[@]}"
status=0
test_jobs=$(orrin_ctest_jobs "$jobs")
(cd build/test && ctest --output-on-failure -j "$test_jobs" "$@") || status=$?
(cd build/unit && ctest --output-on-failure -j "$test_jobs" -L unsanitized "$@") || status=$?
exit "$status"
