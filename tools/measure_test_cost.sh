#!/usr/bin/env bash
# What ./test.sh costs from a cold start: configures a fresh build folder as
# test.sh does, builds everything with the compiler cache off, runs every
# test, and prints the build and test minutes.
#
#   tools/measure_test_cost.sh                 # pinned to cores 0 and 1 (taskset), -j2
#   tools/measure_test_cost.sh --cores 0-3     # other cores
#   tools/measure_test_cost.sh --estimate      # no pinning, -j3: the build's CPU time
#                                              # (user + sys) / 2 stands for 2 cores
#   tools/measure_test_cost.sh --build-only    # skip the tests
#
# --estimate suits a shared machine, where a pinned run waits on other people's
# work: CPU seconds are what the build needs, the wall time is what it got.
# It is an estimate: it leaves out the build's serial stretches (links, the
# content packer) that two cores cannot overlap. The build folder is
# build/cost unless ORRIN_COST_DIR says otherwise; it is removed first.
set -euo pipefail
cd "$(dirname "$0")/.."

cores="0,1"
estimate=0
run_tests=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --estimate) estimate=1; shift ;;
    --build-only) run_tests=0; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

dir="${ORRIN_COST_DIR:-build/cost}"
rm -rf "$dir"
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
read -r cfg_wall cfg_cpu cfg_code < <(cpu_of "${pin[@]}" cmake -S . -B "$dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORRIN_SANITIZE=ON)
[[ $cfg_code -eq 0 ]] || { echo "configure failed" >&2; exit 1; }

echo "building with -j$jobs" >&2
read -r build_wall build_cpu build_code < <(cpu_of "${pin[@]}" cmake --build "$dir" -j "$jobs")
[[ $build_code -eq 0 ]] || { echo "build failed" >&2; exit 1; }

test_wall=0 test_cpu=0 test_code=0
if [[ $run_tests -eq 1 ]]; then
  echo "testing with -j$jobs" >&2
  read -r test_wall test_cpu test_code < <(cd "$dir" && cpu_of "${pin[@]}" ctest -j "$jobs" --output-on-failure)
fi

minutes() { python3 -c "print(f'{($1) / 60:.1f}')"; }
echo "build: $(minutes "$build_wall") min wall, $(minutes "$build_cpu") min CPU (user+sys)"
[[ $run_tests -eq 1 ]] && echo "tests: $(minutes "$test_wall") min wall, $(minutes "$test_cpu") min CPU (user+sys), ctest status $test_code"
if [[ $estimate -eq 1 ]]; then
  echo "2-core estimate (CPU / 2): build $(minutes "$build_cpu / 2") min, tests $(minutes "$test_cpu / 2") min," \
       "total $(minutes "($build_cpu + $test_cpu) / 2") min"
else
  echo "total on cores $cores: $(minutes "$build_wall + $test_wall") min"
fi
exit "$test_code"
