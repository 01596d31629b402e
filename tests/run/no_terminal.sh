#!/usr/bin/env bash
# No terminal at all: standard input from /dev/null, standard output and
# error to files, and a new session with no controlling terminal (setsid),
# so /dev/tty cannot be opened either. Every key wait ends at once: the run
# ends with status 0 and writes nothing. The timeout only guards against a
# hang; the time taken is reported.
#
# Usage: no_terminal.sh PROGRAM
source "$(dirname "$0")/../tmux_lib.sh"

init_test "${1:-}"
guard_s=10

# The set-up itself: in a new session /dev/tty cannot be opened.
if setsid --wait sh -c "exec 3<>/dev/tty" </dev/null >/dev/null 2>&1; then
  fail "/dev/tty opens even after setsid: the set-up does not remove the terminal"
fi

start=$(date +%s%N)
status=0
timeout --kill-after=2 "$guard_s" setsid --wait "$PROGRAM" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))

((status != 124 && status != 137)) || fail "still running after ${guard_s}s"
((status == 0)) || fail "exit status $status, wanted 0"
[[ ! -s $WORK/out ]] || fail "standard output holds $(stat -c %s "$WORK/out") bytes"
[[ ! -s $WORK/err ]] || fail "standard error holds: $(head -c 200 "$WORK/err")"
note "no terminal: exit status 0, nothing written, ended after ${elapsed_ms} ms"
