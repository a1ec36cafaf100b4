#!/usr/bin/env bash
# tools/ctest_cpu.py's verdicts on a small build folder of its own: a test that
# passes, one that fails, one whose pass pattern does not match, and one that
# outlives its timeout with a child of its own; that one is killed, process
# group and all, at its limit and reported as a timeout, and the tool's exit
# status is 1.
set -u
tool="$(dirname "$0")/../tools/ctest_cpu.py"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
cat > "$work/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(verdicts NONE)
enable_testing()
add_test(NAME passes COMMAND true)
add_test(NAME fails COMMAND false)
add_test(NAME says_no COMMAND echo no)
set_tests_properties(says_no PROPERTIES PASS_REGULAR_EXPRESSION "yes")
add_test(NAME outlives COMMAND sh -c "sleep 30 & sleep 30")
set_tests_properties(outlives PROPERTIES TIMEOUT 1)
CMAKE
if ! cmake -S "$work/src" -B "$work/build" > "$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  exit 1
fi
start=$(date +%s)
python3 "$tool" "$work/build" -j 4 > "$work/out" 2> "$work/err"
status=$?
elapsed=$(( $(date +%s) - start ))
failures=0
for want in "passes: ok" "fails: failed" "says_no: failed" "outlives: timeout"; do
  if ! grep -q "^$want," "$work/err"; then
    echo "FAIL: no line \"$want, ...\""
    failures=$((failures + 1))
  fi
done
if [ "$status" -ne 1 ]; then
  echo "FAIL: exit status $status, want 1"
  failures=$((failures + 1))
fi
if [ "$elapsed" -ge 20 ]; then
  echo "FAIL: took ${elapsed} s: the timed-out test's group was not killed at its limit"
  failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
  cat "$work/err" "$work/out"
  exit 1
fi
echo "ctest_cpu verdicts: all as expected"
