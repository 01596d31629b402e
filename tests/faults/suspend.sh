#!/usr/bin/env bash
# Ctrl+Z in the middle of a run, from an interactive sh (dash: job control,
# but unlike bash no repair of a stopped job's terminal modes). While the
# program is stopped the terminal has the modes from before the run again
# (`stty -g` from the shell), put back by the program itself. After `fg` the program takes its
# modes again: each typed letter ends one wait and shows the next step's
# rows at the bottom of the pane with nothing echoed before them (an echoed
# letter would stand in the first of those rows). The run goes on to its
# fifteenth key, ends with status 0 and leaves the modes as they were. The
# program is stopped three times: in its third wait, in its eighth (sent to
# the background with `bg` first, where it stops again by itself, so that
# `fg` brings its modes back), and in its last.
#
# Usage: suspend.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

# suspend_and_resume NAME [bg]: Ctrl+Z, the modes read from the shell,
# optionally `bg` (the program must stop again), then `fg`.
suspend_and_resume() {
  local name=$1 via=${2:-} pid
  assert_running "before Ctrl+Z ($name)"
  pid=$(program_pid)
  send_key C-z
  poll "$WAIT_LIMIT_S" stopped "$pid" || fail "$name: Ctrl+Z did not stop the program"
  [[ $(pane_modes) == "$(cat "$WORK/run.before")" ]] ||
    fail "$name: the stopped program left the modes '$(pane_modes)', before the run '$(cat "$WORK/run.before")'"
  type_line "stty -g > $name.stopped" "$name: no prompt after Ctrl+Z"
  poll "$WAIT_LIMIT_S" test -s "$WORK/$name.stopped" || fail "$name: stty did not run while stopped"
  cmp -s "$WORK/run.before" "$WORK/$name.stopped" ||
    fail "$name: modes while stopped '$(cat "$WORK/$name.stopped")', before the run '$(cat "$WORK/run.before")'"
  if [[ $via == bg ]]; then
    local switches
    switches=$(context_switches "$pid")
    type_line "bg" "$name: no prompt for bg"
    poll "$WAIT_LIMIT_S" stopped_again "$pid" "$switches" ||
      fail "$name: after bg the program did not stop again in the background"
  fi
  type_line "fg" "$name: no prompt for fg"
  poll "$WAIT_LIMIT_S" process_sleeping "$pid" || fail "$name: the program did not go back to its wait after fg"
  poll "$WAIT_LIMIT_S" modes_differ_from "$WORK/run.before" || fail "$name: after fg the program's modes are not back"
  [[ $(program_pid) == "$pid" ]] || fail "$name: a different process after fg"
}

# context_switches PID: how often the process has left a CPU.
context_switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/status"; }

# stopped_again PID SWITCHES: it has run since (SIGCONT) and is stopped again.
stopped_again() { stopped "$1" && (($(context_switches "$1") > $2)); }

keys=(q w e r t y u i o p a s d f g)  # plain letters, none echoed

start_shell dash
shell_start_run run
send_key "${keys[0]}"
await_step 2
send_key "${keys[1]}"
await_step 3
suspend_and_resume wait3
for ((press = 3; press <= 14; press++)); do
  send_key "${keys[press - 1]}"
  await_step $((press + 1))
  ((press == 7)) && suspend_and_resume wait8 bg
done
suspend_and_resume wait15
send_key "${keys[14]}"
shell_after_run run 0
note "Ctrl+Z three times (once with bg in between): the shell's modes back while stopped; after fg the keys went on unechoed; status 0"
