#!/usr/bin/env bash
# What ./test.sh costs from a cold start: configures fresh build folders as
# test.sh does (everything with the sanitizers, the unit tests again without),
# builds them with the compiler cache off, runs the tests, and prints the
# build and test minutes of each.
#
#   tools/measure_test_cost.sh                 # pinned to cores 0 and 1 (taskset), -j2
#                                              # (ctest one more, as ./test.sh runs it)
#   tools/measure_test_cost.sh --cores 0-3     # other cores
#   tools/measure_test_cost.sh --estimate      # no pinning, -j3: the build's CPU time
#                                              # (user + sys) / 2 stands for 2 cores
#   tools/measure_test_cost.sh --build-only    # skip the tests
#   tools/measure_test_cost.sh --per-test      # the sanitized tests through
#                                              # tools/ctest_cpu.py: each test's CPU
#                                              # and wall seconds, the dearest 15 shown
#
# --estimate suits a shared machine, where a pinned run waits on other people's
# work: CPU seconds are what the build needs, the wall time is what it got.
# It is an estimate: it leaves out the build's serial stretches (links, the
# content packer) that two cores cannot overlap. The build folders are
# build/cost and build/cost-unit unless ORRIN_COST_DIR names another first one
# (the second is its name with -unit); both are removed first.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/test_builds.sh

cores="0,1"
estimate=0
run_tests=1
per_test=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --estimate) estimate=1; shift ;;
    --build-only) run_tests=0; shift ;;
    --per-test) per_test=1; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

dir="${ORRIN_COST_DIR:-build/cost}"
unit_dir="$dir-unit"
rm -rf "$dir" "$unit_dir"
export CCACHE_DISABLE=1

if [[ $estimate -eq 1 ]]; then
  jobs=3
  pin=()
else
  jobs=$(( $(taskset -c "$cores" nproc) ))
  pin=(taskset -c "$cores")
fi

# Runs the command; prints "wall-seconds cpu-seconds status" on fd 3, the CPU
# time (user + sys) being that of the command's whole process tree.
cpu_of() {
  python3 - "$@" 3>&1 1>&2 <<'EOF'
import os, resource, subprocess, sys, time
start = time.monotonic()
code = subprocess.call(sys.argv[1:])
wall = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
os.write(3, f"{wall:.1f} {usage.ru_utime + usage.ru_stime:.1f} {code}\n".encode())
EOF
}

echo "configuring $dir (sanitizers on, compiler cache off)" >&2
read -r cfg_wall cfg_cpu cfg_code < <(cpu_of "${pin[@]}" cmake -S . -B "$dir" "${ORRIN_SANITIZED_OPTIONS[@]}" \
  -DORRIN_CONTENT_TWIN="$(realpath -m "$unit_dir")/run")
[[ $cfg_code -eq 0 ]] || { echo "configure failed" >&2; exit 1; }

echo "building with -j$jobs" >&2
read -r build_wall build_cpu build_code < <(cpu_of "${pin[@]}" cmake --build "$dir" -j "$jobs")
[[ $build_code -eq 0 ]] || { echo "build failed" >&2; exit 1; }

echo "configuring $unit_dir (sanitizers off: the unit tests and the benchmarks)" >&2
read -r ucfg_wall ucfg_cpu ucfg_code < <(cpu_of "${pin[@]}" cmake -S . -B "$unit_dir" "${ORRIN_UNSANITIZED_OPTIONS[@]}" \
  -DORRIN_UNIT_TESTS_FROM="$(realpath -m "$dir")")
[[ $ucfg_code -eq 0 ]] || { echo "configure of $unit_dir failed" >&2; exit 1; }

echo "building ${ORRIN_UNSANITIZED_TARGETS[*]} with -j$jobs" >&2
read -r ubuild_wall ubuild_cpu ubuild_code < <(cpu_of "${pin[@]}" cmake --build "$unit_dir" -j "$jobs" \
  --target "${ORRIN_UNSANITIZED_TARGETS[@]}")
[[ $ubuild_code -eq 0 ]] || { echo "build of $unit_dir failed" >&2; exit 1; }

test_wall=0 test_cpu=0 test_code=0 utest_wall=0 utest_cpu=0 utest_code=0
if [[ $run_tests -eq 1 ]]; then
  test_jobs=$(orrin_ctest_jobs "$jobs")
  echo "testing with -j$test_jobs" >&2
  if [[ $per_test -eq 1 ]]; then
    sanitized_tests=(python3 "$PWD/tools/ctest_cpu.py" . -j "$test_jobs" --top 15 --csv tests-cpu.csv)
  else
    sanitized_tests=(ctest -j "$test_jobs" --output-on-failure)
  fi
  read -r test_wall test_cpu test_code < <(cd "$dir" && cpu_of "${pin[@]}" "${sanitized_tests[@]}")
  echo "testing $unit_dir with -j$test_jobs" >&2
  read -r utest_wall utest_cpu utest_code < <(cd "$unit_dir" && cpu_of "${pin[@]}" ctest -j "$test_jobs" \
    --output-on-failure -L unsanitized)
fi

minutes() { python3 -c "print(f'{($1) / 60:.1f}')"; }
echo "sanitized build: $(minutes "$build_wall") min wall, $(minutes "$build_cpu") min CPU (user+sys)"
[[ $run_tests -eq 1 ]] && echo "sanitized tests: $(minutes "$test_wall") min wall, $(minutes "$test_cpu") min CPU (user+sys), ctest status $test_code"
echo "unsanitized build (unit tests, benchmarks): $(minutes "$ubuild_wall") min wall, $(minutes "$ubuild_cpu") min CPU (user+sys)"
[[ $run_tests -eq 1 ]] && echo "unsanitized unit tests: $(minutes "$utest_wall") min wall, $(minutes "$utest_cpu") min CPU (user+sys), ctest status $utest_code"
all_wall="$build_wall + $test_wall + $ubuild_wall + $utest_wall"
all_cpu="$build_cpu + $test_cpu + $ubuild_cpu + $utest_cpu"
if [[ $estimate -eq 1 ]]; then
  echo "2-core estimate (CPU / 2): sanitized $(minutes "($build_cpu + $test_cpu) / 2") min," \
       "unsanitized unit tests $(minutes "($ubuild_cpu + $utest_cpu) / 2") min, total $(minutes "($all_cpu) / 2") min"
else
  echo "on cores $cores: sanitized $(minutes "$build_wall + $test_wall") min," \
       "unsanitized unit tests $(minutes "$ubuild_wall + $utest_wall") min, total $(minutes "$all_wall") min"
fi
[[ $test_code -eq 0 ]] || exit "$test_code"
exit "$utest_code"
