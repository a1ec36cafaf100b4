#!/usr/bin/env python3
"""What each ctest entry of a build folder costs: CPU (user + sys of its whole
process tree) and wall seconds, dearest first.

Runs the folder's tests itself from `ctest --show-only=json-v1` (command,
environment, working directory, timeout), a few at once, each measured from
the rusage of its own process tree, so a test's CPU time is its own even
while others run beside it. A test that needs a fixture runs after the rest.

  tools/ctest_cpu.py build/test                   # every test, 3 at once
  tools/ctest_cpu.py build/test -j 2 -R '^play\\.' -L x11 --top 15 --csv out.csv

The exit status is 1 when a test failed or timed out (listed at the end).
"""
import argparse
import csv
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

# The workers' progress lines share standard error; one line is written whole.
PROGRESS_LOCK = threading.Lock()


def tests_of(build_dir):
    listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build_dir, capture_output=True, text=True,
                             check=True)
    tests = []
    for test in json.loads(listing.stdout)["tests"]:
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        tests.append({
            "name": test["name"],
            "command": test.get("command"),
            "labels": props.get("LABELS", []),
            "env": props.get("ENVIRONMENT", []),
            "cwd": props.get("WORKING_DIRECTORY", build_dir),
            "timeout": float(props.get("TIMEOUT", 1500)),
            "needs_fixture": bool(props.get("FIXTURES_REQUIRED")),
            "pass": props.get("PASS_REGULAR_EXPRESSION", []),
            "fail": props.get("FAIL_REGULAR_EXPRESSION", []),
        })
    return tests


def run_one(test):
    """(wall, cpu, verdict, output) of one test, its process tree measured by wait4."""
    env = dict(os.environ)
    for pair in test["env"]:
        key, _, value = pair.partition("=")
        env[key] = value
    start = time.monotonic()
    proc = subprocess.Popen(test["command"], cwd=test["cwd"], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, start_new_session=True)
    # The verdict is "timeout" only when the kill was sent to a test still running, not when a
    # test ends near its limit; the lock keeps the kill from racing the test's own end.
    lock = threading.Lock()
    state = {"ended": False, "killed": False}

    def kill_at_timeout():
        with lock:
            if state["ended"]:
                return
            try:
                os.killpg(proc.pid, signal.SIGKILL)
                state["killed"] = True
            except ProcessLookupError:
                pass  # the whole group ended; wait4 below reaps the leader

    timer = threading.Timer(test["timeout"], kill_at_timeout)
    timer.start()
    output = proc.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(proc.pid, 0)
    with lock:
        state["ended"] = True
    timer.cancel()
    proc.returncode = os.waitstatus_to_exitcode(status)
    wall = time.monotonic() - start
    cpu = usage.ru_utime + usage.ru_stime
    if state["killed"]:
        verdict = "timeout"
    elif test["pass"]:
        verdict = "ok" if any(re.search(p, output, re.DOTALL) for p in test["pass"]) else "failed"
    else:
        verdict = "ok" if proc.returncode == 0 else "failed"
    if verdict == "ok" and any(re.search(p, output, re.DOTALL) for p in test["fail"]):
        verdict = "failed"
    with PROGRESS_LOCK:
        print(f"{test['name']}: {verdict}, {cpu:.1f} s CPU, {wall:.1f} s wall", file=sys.stderr, flush=True)
    return wall, cpu, verdict, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("-j", type=int, default=3, help="tests at once (default 3)")
    parser.add_argument("-R", help="only tests whose name matches this regex")
    parser.add_argument("-L", help="only tests with a label matching this regex")
    parser.add_argument("--top", type=int, default=0, help="print only the dearest N")
    parser.add_argument("--csv", help="write every test's figures to this file")
    options = parser.parse_args()

    build_dir = os.path.realpath(options.build_dir)
    tests = [t for t in tests_of(build_dir) if t["command"]
             and (not options.R or re.search(options.R, t["name"]))
             and (not options.L or any(re.search(options.L, label) for label in t["labels"]))]
    results = {}
    start = time.monotonic()
    for group in ([t for t in tests if not t["needs_fixture"]], [t for t in tests if t["needs_fixture"]]):
        with ThreadPoolExecutor(options.j) as pool:
            for test, result in zip(group, pool.map(run_one, group)):
                results[test["name"]] = (test, result)
    total_wall = time.monotonic() - start

    rows = sorted(results.values(), key=lambda r: -r[1][1])
    if options.csv:
        with open(options.csv, "w", newline="") as f:
            writer = csv.writer(f)
            writer.writerow(["test", "labels", "cpu_s", "wall_s", "verdict"])
            for test, (wall, cpu, verdict, _) in rows:
                writer.writerow([test["name"], ";".join(test["labels"]), f"{cpu:.1f}", f"{wall:.1f}", verdict])
    shown = rows[:options.top] if options.top else rows
    print(f"{'test':48} {'labels':14} {'CPU s':>8} {'wall s':>8}")
    for test, (wall, cpu, verdict, _) in shown:
        mark = "" if verdict == "ok" else f"  {verdict.upper()}"
        print(f"{test['name']:48} {','.join(test['labels']):14} {cpu:8.1f} {wall:8.1f}{mark}")
    cpu_sum = sum(r[1][1] for r in rows)
    print(f"{len(rows)} tests: {cpu_sum / 60:.1f} CPU min, {total_wall / 60:.1f} min wall at -j{options.j}")
    failed = [(t["name"], output) for t, (_, _, verdict, output) in rows if verdict != "ok"]
    for name, output in failed:
        print(f"--- {name}, the end of its output:")
        print("\n".join(output.splitlines()[-60:]))
    if failed:
        print("not passed: " + " ".join(name for name, _ in failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
