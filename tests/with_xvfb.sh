#!/usr/bin/env bash
# Runs a command on an X server of its own:
#
#   with_xvfb.sh <command> [arguments...]
#
# Xvfb chooses a free display itself and writes its number to a descriptor once it listens
# (-displayfd), so tests that start together never pick the same display, as a look at the lock
# files (xvfb-run -a) can. The command runs with DISPLAY set to that display; the server ends with
# the command, whether it passed, failed or was stopped by a signal. The command's status is the
# result; a server that does not start fails the run with one line naming the cause, before the
# command runs.
#
# -noreset: Xvfb otherwise resets when its last client leaves, and a program that connects during
# the reset finds no display. -nolisten tcp: local clients only.
set -uo pipefail

readonly start_limit=30  # seconds for the server to come up on a loaded machine

if [[ $# -eq 0 ]]; then
  echo "with_xvfb: usage: with_xvfb.sh <command> [arguments...]" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/with_xvfb.XXXXXX") || {
  echo "with_xvfb: no display: a temporary folder cannot be made" >&2
  exit 1
}
server=""
child=""

cleanup() {
  if [[ -n $server ]] && kill -0 "$server" 2>/dev/null; then
    kill -TERM "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# A signal to this script reaches the command first; the EXIT trap then ends the server.
on_signal() {
  [[ -n $child ]] && kill -TERM "$child" 2>/dev/null && wait "$child" 2>/dev/null
  exit "$1"
}
trap 'on_signal 129' HUP
trap 'on_signal 130' INT
trap 'on_signal 143' TERM

if ! mkfifo "$work/display"; then
  echo "with_xvfb: no display: the pipe for Xvfb's display number cannot be made in $work" >&2
  exit 1
fi

# The server inherits the pipe's writing end as descriptor 3 and nothing else of this script's.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$work/display" </dev/null \
  >"$work/xvfb.log" 2>&1 &
server=$!

display=""
# Opening the pipe waits for the server's end to open; a server that exits before it writes
# closes it, and read sees the end of the file.
read -r -t "$start_limit" display <"$work/display"
read_status=$?
# True once the server has exited (a process that has exited but is not yet waited for still
# answers kill -0).
server_ended() { [[ ! -e /proc/$server ]] || [[ $(cut -d' ' -f3 "/proc/$server/stat" 2>/dev/null) == Z ]]; }
if [[ ! $display =~ ^[0-9]+$ ]]; then
  if ((read_status > 128)); then
    cause="it gave no display number within ${start_limit} s"
  else
    for _ in {1..50}; do server_ended && break; sleep 0.1; done
    if ! server_ended; then
      cause="it closed its display number's pipe without writing one"
    else
      wait "$server"
      cause="it exited with status $?"
      # Xvfb's own words: the line after "Fatal server error:", else its last line, without the
      # "(EE)" marks it sets before and after them.
      said=$(sed -e 's/^([A-Z][A-Z]) *//' -e 's/ *([A-Z][A-Z]) *$//' -e 's/^[[:space:]]*//' -e '/^$/d' \
        "$work/xvfb.log" |
        awk '/^Fatal server error:/ { fatal = 1; sub(/^Fatal server error: */, ""); if ($0 == "") next }
             fatal == 1 { print; exit } { last = $0 } END { if (fatal != 1) print last }')
      [[ -n $said ]] && cause+=": $said"
    fi
  fi
  echo "with_xvfb: no display: Xvfb did not start ($cause)" >&2
  exit 1
fi

# In the background so that a signal to this script is handled at once, not when the command ends.
DISPLAY=":$display" "$@" &
child=$!
wait "$child"
status=$?
child=""
exit "$status"
