#!/usr/bin/env bash
# Every signal that ends a process by default and can be caught puts the
# terminal back, and the program still dies by that signal. The pane runs
# the program once per signal under sh, which has no job control and so
# never repairs the terminal itself:
#
#   stty -g > SIG.before; kupac-demo; echo $? > SIG.status; stty -g > SIG.after
#
# For each signal in the table, while snapshot 1 waits (the program's modes
# are set), `kill -SIG` goes to the program: sh sees status 128 + the
# signal's number, and `stty -g` reads as before the run.
#
# Usage: fatal_signals.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

signals=(USR1 USR2 ALRM VTALRM PROF XCPU XFSZ PIPE SEGV BUS FPE ILL ABRT TRAP SYS
         IO PWR STKFLT RTMIN RTMAX TERM HUP QUIT INT)

{
  echo 'ulimit -c 0'
  for signal in "${signals[@]}"; do
    printf 'stty -g > %s.before; %q; echo $? > %s.status; stty -g > %s.after\n' \
      "$signal" "$PROGRAM" "$signal" "$signal"
  done
  echo 'exec sleep 86400'
} >"$WORK/runs.sh"
start_pane 80 24 "cd $(printf %q "$WORK") && exec sh runs.sh"

# new_run PREVIOUS_PID: a program other than PREVIOUS_PID is running; sets PID.
new_run() {
  PID=$(program_pid) || return 1
  [[ $PID != "$1" ]]
}

previous=none
for signal in "${signals[@]}"; do
  number=$(kill -l "$signal") || fail "no signal $signal here"
  poll "$WAIT_LIMIT_S" new_run "$previous" || fail "$signal: the program did not start"
  poll "$WAIT_LIMIT_S" test -s "$WORK/$signal.before" || fail "$signal: no modes read before the run"
  poll "$WAIT_LIMIT_S" process_sleeping "$PID" || fail "$signal: the program never waited for a key"
  poll "$WAIT_LIMIT_S" modes_differ_from "$WORK/$signal.before" || fail "$signal: the program's modes are not set"
  kill -s "$signal" "$PID"
  poll "$WAIT_LIMIT_S" test -s "$WORK/$signal.after" || fail "$signal: the program did not end"
  status=$(<"$WORK/$signal.status")
  ((status == 128 + number)) || fail "$signal: status $status, wanted $((128 + number))"
  cmp -s "$WORK/$signal.before" "$WORK/$signal.after" ||
    fail "$signal: modes before '$(<"$WORK/$signal.before")', after '$(<"$WORK/$signal.after")'"
  note "SIG$signal: status $status, modes as before"
  previous=$PID
done
note "${#signals[@]} signals: each put the modes back and ended the program by itself"
