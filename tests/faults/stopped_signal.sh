#!/usr/bin/env bash
# A deadly signal for a program stopped by Ctrl+Z, from an interactive sh
# (dash: job control, but no repair of the terminal's modes): `kill -SIG
# %1`, then `kill -CONT %1`, as bash's own `kill` does for SIGTERM and
# SIGHUP. The program is in the background then, so it must not touch the
# terminal's modes (the shell has the terminal, and a background tcsetattr
# would stop it again with SIGTTOU): it ends at once, the shell reports it
# killed by that signal, and the modes are those the program put back when
# it stopped, the ones from before the run.
#
# Usage: stopped_signal.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

# signal | how bash reports the job's end
cases=(
  "TERM|Terminated"
  "HUP|Hangup"
)

start_shell dash
run=0
for entry in "${cases[@]}"; do
  IFS='|' read -r signal report <<<"$entry"
  run=$((run + 1))
  shell_start_run "run$run"
  send_key a
  await_step 2
  pid=$(program_pid)
  send_key C-z
  poll "$WAIT_LIMIT_S" stopped "$pid" || fail "SIG$signal: Ctrl+Z did not stop the program"
  [[ $(pane_modes) == "$(cat "$WORK/run$run.before")" ]] ||
    fail "SIG$signal: the stopped program left the modes '$(pane_modes)', before the run '$(cat "$WORK/run$run.before")'"
  type_line "kill -$signal %1; kill -CONT %1" "SIG$signal: no prompt after Ctrl+Z"
  if ! poll "$WAIT_LIMIT_S" ended "$pid"; then
    proc_stat "$pid" || true
    fail "SIG$signal: the stopped program did not end after kill -$signal %1 (state ${STAT_STATE:-?})"
  fi
  type_line "stty -g > run$run.after; jobs" "SIG$signal: after the end"
  poll "$WAIT_LIMIT_S" test -s "$WORK/run$run.after" || fail "SIG$signal: stty did not run"
  cmp -s "$WORK/run$run.before" "$WORK/run$run.after" ||
    fail "SIG$signal: modes before '$(cat "$WORK/run$run.before")', after '$(cat "$WORK/run$run.after")'"
  [[ $(capture) == *"[1] + $report"* ]] || fail "SIG$signal: the shell did not report '$report'"
  note "kill -$signal %1 and kill -CONT %1 on the stopped program: ended at once ($report), modes as before the run"
  type_line "clear" "after SIG$signal"
done
