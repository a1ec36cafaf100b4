#!/usr/bin/env bash
# The X server wrapper: runs started together each get a live display of their own, the command's
# status is the result, the server ends with the command (also when a signal stops it), and a
# server that cannot start fails the run with one line, before the command runs.
set -u
wrapper="$(dirname "$0")/with_xvfb.sh"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# The probe each run makes: its display, whether that display accepts a connection, and the pid
# of the server its wrapper (the probe's parent) started.
cat > "$work/probe.sh" <<'PROBE'
#!/usr/bin/env bash
out=$1
shift
live=$(python3 -c 'import socket, sys
s = socket.socket(socket.AF_UNIX)
try:
    s.connect("/tmp/.X11-unix/X" + sys.argv[1].lstrip(":"))
    print("live")
except OSError as e:
    print("dead:", e)' "$DISPLAY")
echo "$DISPLAY $live $(pgrep -P "$PPID" -x Xvfb)" > "$out"
"$@"
PROBE
chmod +x "$work/probe.sh"

# Twelve runs at once.
pids=()
for i in $(seq 1 12); do
  "$wrapper" "$work/probe.sh" "$work/run$i" sleep 0.5 > "$work/out$i" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || fail "run $((i + 1)) of twelve ended with status $?: $(cat "$work/out$((i + 1))")"
done
displays=$(cat "$work"/run* | cut -d' ' -f1 | sort)
if [[ $(echo "$displays" | wc -l) -ne 12 || $(echo "$displays" | uniq | wc -l) -ne 12 ]]; then
  fail "twelve runs at once did not have twelve displays of their own: $(echo $displays)"
fi
if grep -v ' live ' "$work"/run* > /dev/null; then
  fail "a run's display did not accept a connection: $(grep -hv ' live ' "$work"/run*)"
fi
for f in "$work"/run*; do
  server=$(cut -d' ' -f3 "$f")
  if [[ -z $server ]]; then
    fail "no server found beside the command ($(cat "$f"))"
  elif kill -0 "$server" 2> /dev/null; then
    fail "the server $server was still running after its command ended"
  fi
done
[[ $failures -eq 0 ]] && echo "ok   twelve runs at once, each on a live display of its own, ended with their servers"

# The command's status is the wrapper's.
"$wrapper" "$work/probe.sh" "$work/status" bash -c 'exit 7' > "$work/out" 2>&1
got=$?
if [[ $got -ne 7 ]]; then fail "a command's status 7 came back as $got"; else echo "ok   the command's status"; fi

# A signal to the wrapper ends the command and the server.
"$wrapper" "$work/probe.sh" "$work/signal" sleep 60 > "$work/out" 2>&1 &
wrapped=$!
for _ in $(seq 1 100); do [[ -s $work/signal ]] && break; sleep 0.1; done
command=$(pgrep -P "$wrapped" -x sleep)
kill -TERM "$wrapped"
wait "$wrapped"
got=$?
server=$(cut -d' ' -f3 "$work/signal")
if [[ $got -ne 143 ]]; then
  fail "a wrapper ended by SIGTERM gave status $got"
elif [[ -z $server ]] || kill -0 "$server" 2> /dev/null; then
  fail "the server '$server' outlived a wrapper ended by SIGTERM"
elif [[ -n $command ]] && kill -0 "$command" 2> /dev/null; then
  fail "the command $command outlived a wrapper ended by SIGTERM"
else
  echo "ok   a signal ends the command and the server"
fi

# A server that cannot start: one line with its cause, and the command never runs.
mkdir "$work/bin"
cat > "$work/bin/Xvfb" <<'FAKE'
#!/usr/bin/env bash
printf "(EE) \nFatal server error:\n(EE) no screens found\n(EE) \n" >&2
exit 1
FAKE
chmod +x "$work/bin/Xvfb"
PATH="$work/bin:$PATH" "$wrapper" touch "$work/ran" > "$work/out" 2>&1
got=$?
want="with_xvfb: no display: Xvfb did not start (it exited with status 1: no screens found)"
if [[ $got -ne 1 || -e $work/ran || $(cat "$work/out") != "$want" ]]; then
  fail "a server that cannot start: status $got, command ran: $([[ -e $work/ran ]] && echo yes || echo no), said: $(cat "$work/out")"
else
  echo "ok   a server that cannot start"
fi

exit $((failures > 0))
