#!/usr/bin/env bash
# Runs a test command. LeakSanitizer's stop-the-world tracer has now and then
# crashed at a process's exit on a loaded machine ("Tracer caught signal 11",
# then "LeakSanitizer has encountered a fatal error"), after every test of the
# program had passed: the sanitizer runtime failed, not a test and not a leak
# check. When a failed run's output shows exactly that, the command runs once
# more and the second run's status is the result; any other failure stands.
set -uo pipefail
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [[ $status -ne 0 ]] && grep -q "Tracer caught signal" "$log" &&
   grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
  echo "rerun_if_leak_checker_crashed: the leak checker's tracer crashed (status $status); running the command once more"
  "$@"
  status=$?
fi
exit "$status"
