#!/usr/bin/env bash
# bench/check_whole_run.cmake's verdicts on a stand-in for vx_bench that lists
# two benchmarks and then, by case: runs both (a pass), ends with status 1,
# reports an error for one (with what a program it started said), stops after the first (its results whole or cut
# off) and names the benchmark it did not run. Each failure names its cause.
set -u
check="$(dirname "$0")/../bench/check_whole_run.cmake"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cat > "$work/bench" <<'BENCH'
#!/usr/bin/env bash
for a in "$@"; do
  case $a in
    --benchmark_list_tests=true) [ "${ORRIN_BENCH_ONCE:-}" = 1 ] && printf 'BM_First\nBM_Second\n'; exit 0 ;;
    --benchmark_out=*) out=${a#--benchmark_out=} ;;
  esac
done
[ "${ORRIN_BENCH_ONCE:-}" = 1 ] || exit 4
case $CASE in
  exits) echo '{"benchmarks":[' > "$out"; exit 1 ;;
  error) echo '{"benchmarks":[{"run_name":"BM_First","error_occurred":true,"error_message":"the loop raised an error"},{"run_name":"BM_Second"}]}' > "$out" ;;
  probe) echo 'startup probe: the next floor was not set up in time' >&2
         echo '{"benchmarks":[{"run_name":"BM_First","error_occurred":true,"error_message":"the game: it exited with status 1"},{"run_name":"BM_Second"}]}' > "$out" ;;
  stops) echo '{"benchmarks":[{"run_name":"BM_First"}]}' > "$out" ;;
  cut) echo '{"benchmarks":[{"run_name":"BM_First"},' > "$out" ;;
  *) echo '{"benchmarks":[{"run_name":"BM_First"},{"run_name":"BM_Second"}]}' > "$out" ;;
esac
BENCH
chmod +x "$work/bench"
status=0
# case, expected exit status, a line the output must hold
while IFS='|' read -r name expected says; do
  output=$(CASE=$name cmake -DBENCH="$work/bench" -DOUT="$work/out.json" -P "$check" 2>&1)
  got=$?
  if [ "$got" -ne "$expected" ] || ! grep -qF -- "$says" <<<"$output"; then
    echo "case $name: status $got (expected $expected), output lacks \"$says\":"
    echo "$output"
    status=1
  fi
done <<'CASES'
passes|0|All 2 benchmarks ran once without an error.
exits|1|vx_bench ended with status '1' before the end of the run.
error|1|BM_First: the loop raised an error
probe|1|startup probe: the next floor was not set up in time
stops|1|Benchmarks listed but not run:
cut|1|are not whole JSON
CASES
exit $status
