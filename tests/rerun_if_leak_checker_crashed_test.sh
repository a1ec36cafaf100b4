#!/usr/bin/env bash
# The rerun wrapper: a run that failed only with the leak checker's tracer
# crash runs once more and its second status counts; every other run's status
# stands, and a run is never repeated more than once.
set -u
wrapper="$(dirname "$0")/rerun_if_leak_checker_crashed.sh"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# A fake test program: its Nth run (counted in $work/runs) prints the Nth
# line of its script, "<status> <output>", and ends with that status.
cat > "$work/fake.sh" <<'FAKE'
#!/usr/bin/env bash
runs=$(( $(cat "$1/runs" 2>/dev/null || echo 0) + 1 ))
echo "$runs" > "$1/runs"
line=$(sed -n "${runs}p" "$1/script")
echo "${line#* }"
exit "${line%% *}"
FAKE
chmod +x "$work/fake.sh"

crash='Tracer caught signal 11: addr=0x1878 ==1==LeakSanitizer has encountered a fatal error.'
check() {  # name, expected status, expected runs, script lines...
  local name=$1 want=$2 wantRuns=$3
  shift 3
  rm -f "$work/runs"
  printf '%s\n' "$@" > "$work/script"
  "$wrapper" "$work/fake.sh" "$work" > "$work/out" 2>&1
  local got=$? runs
  runs=$(cat "$work/runs")
  if [[ $got -ne $want || $runs -ne $wantRuns ]]; then
    echo "FAIL $name: status $got (wanted $want), runs $runs (wanted $wantRuns)"
    cat "$work/out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

check "a passing run runs once" 0 1 "0 all passed"
check "a plain failure stands" 1 1 "1 [  FAILED  ] Some.Test"
check "a tracer crash, then a pass" 0 2 "1 ${crash}" "0 all passed"
check "a tracer crash twice fails" 1 2 "1 ${crash}" "1 ${crash}"
check "a tracer crash, then a real failure" 2 2 "1 ${crash}" "2 [  FAILED  ] Some.Test"
check "half the signature is not the crash" 1 1 "1 Tracer caught signal 11"
exit $((failures > 0))
