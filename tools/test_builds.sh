# The two builds ./test.sh makes; tools/measure_test_cost.sh configures the same. Sourced, not run.
#
# build/test: everything with the sanitizers on, tests of every label.
# build/unit: the unit tests once more without the sanitizers, as the game players run is built
# (glibc hands a freed address to the next object at once), and the benchmarks, each run once to
# see it finish, which compile there in half the time. It compiles at -O1 (ORRIN_CHECK_BUILD_O1: it
# is never timed), leaves out line tables (ORRIN_DEBUG_INFO=OFF) and compiles no unit tests of its own: it links the batches build/test
# compiled, with theirs (-DORRIN_UNIT_TESTS_FROM, which test.sh and tools/measure_test_cost.sh
# pass; tests/CMakeLists.txt).
ORRIN_SANITIZED_OPTIONS=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORRIN_SANITIZE=ON -DORRIN_BUILD_BENCH=OFF)
ORRIN_UNSANITIZED_OPTIONS=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORRIN_SANITIZE=OFF -DORRIN_BUILD_BENCH=ON
  -DORRIN_DEBUG_INFO=OFF -DORRIN_CHECK_BUILD_O1=ON)
ORRIN_UNSANITIZED_TARGETS=(vx_unit_tests vx_bench)

# ctest's parallel level for N build jobs: one more, since many tests spend part of their time
# waiting (on child processes, a window server, a watchdog's sleep) and the extra test uses it.
# The sanitized tests on two cores took 1,049 s at -j3 against 1,081 s at -j2.
orrin_ctest_jobs() { echo $(( $1 + 1 )); }
