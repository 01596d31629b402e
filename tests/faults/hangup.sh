#!/usr/bin/env bash
# The terminal goes away in the middle of a run (snapshot 4 waiting for its
# key). With SIGHUP at its default the program dies of it; with SIGHUP
# ignored from the start it sees the hang-up on its keyboard (end of file)
# and runs out its remaining waits at once, ending with status 0. Either
# way it is gone within a second and uses next to no CPU time meanwhile (no
# spinning on a dead terminal). The measured figures are reported.
#
# Cases: tmux kill-server and kill-pane (the program a child of the pane's
# shell, which holds `trap '' HUP` for the ignored case), and pty_driver
# closing the master side (the program the session leader).
#
# Usage: hangup.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"
GONE_LIMIT_MS=1000
CPU_LIMIT_US=50000  # CPU time allowed between the hang-up and the end

# tmux_case KILL_COMMAND HUP(default|ignored)
tmux_case() {
  local kill=$1 hup=$2 pid cpu_before cpu_last start_us gone_ms
  SOCKET="kupac-faults-$$-$RANDOM"
  rm -f "$WORK/status"
  if [[ $hup == ignored ]]; then
    start_pane 80 24 "cd $(printf %q "$WORK") && trap '' HUP; $(printf %q "$PROGRAM"); echo \$? > status"
  else
    start_pane 80 24 "$(direct_command)"
  fi
  await_snapshot 1
  send_key a b c
  await_snapshot 4
  assert_running "before the hang-up"
  pid=$(program_pid)
  proc_stat "$pid" || fail "no /proc entry for $pid"
  cpu_before=$STAT_CPU
  cpu_last=$STAT_CPU
  start_us=$(now_us)
  tm "$kill"
  while proc_stat "$pid" && [[ $STAT_STATE != Z ]]; do
    cpu_last=$STAT_CPU
    (($(now_us) - start_us < 5000000)) || fail "$kill, SIGHUP $hup: still running after 5 s"
    sleep 0.002
  done
  gone_ms=$((($(now_us) - start_us) / 1000))
  note "tmux $kill, SIGHUP $hup: gone after ${gone_ms} ms (from issuing the command), CPU ticks $cpu_before -> $cpu_last"
  ((gone_ms <= GONE_LIMIT_MS)) || fail "$kill, SIGHUP $hup: gone only after ${gone_ms} ms"
  ((cpu_last - cpu_before <= 5)) || fail "$kill, SIGHUP $hup: $((cpu_last - cpu_before)) CPU ticks after the hang-up"
  if [[ $hup == ignored ]]; then
    poll "$WAIT_LIMIT_S" test -s "$WORK/status" || fail "$kill, SIGHUP ignored: the shell saw no exit status"
    [[ $(cat "$WORK/status") == 0 ]] || fail "$kill, SIGHUP ignored: exit status $(cat "$WORK/status"), wanted 0"
  fi
}

# pty_case HUP(default|ignored) STATUS
pty_case() {
  local hup=$1 want=$2 settings=() gone_ms cpu_us
  [[ $hup == ignored ]] && settings=(nohup)
  drive "${settings[@]}" await:2:"$FRAME" send:abc await:8:"$FRAME" quiet:100 cpu close exit:"$want" -- "$PROGRAM"
  gone_ms=$(report_value after_ms)
  cpu_us=$(($(report_value cpu_us 2) - $(report_value cpu_us 1)))
  note "pty master closed, SIGHUP $hup: ended with $want after ${gone_ms} ms, ${cpu_us} us CPU after the hang-up"
  ((gone_ms <= GONE_LIMIT_MS)) || fail "pty, SIGHUP $hup: ended only after ${gone_ms} ms"
  ((cpu_us <= CPU_LIMIT_US)) || fail "pty, SIGHUP $hup: ${cpu_us} us CPU after the hang-up"
}

tmux_case kill-server default
tmux_case kill-server ignored
tmux_case kill-pane default
tmux_case kill-pane ignored
pty_case default s1  # killed by SIGHUP, after the modes were put back
pty_case ignored 0
