#!/usr/bin/env bash
# The modes the program gives back are the user's, as they stand when it
# last took the terminal, from an interactive sh (dash: job control, but no
# repair of a job's modes, so what is checked is the program's own doing):
#
# - changed while stopped: Ctrl+Z in the second wait, then `stty -echoctl`
#   at the prompt and `fg`; the keys go on unechoed, and after the run
#   `stty -g` reads as after the user's change (not as before the run);
# - SIGCONT while the program's modes are in force (`kill -CONT` from
#   outside, no stop): the program keeps its modes and its keys, and after
#   the run `stty -g` reads as before it (the program's own modes are not
#   taken for the user's);
# - started in the background: `stty -echo; kupac-demo &` stops the program
#   before it reads or changes anything (a stopped job, no snapshot drawn);
#   then `stty echo; fg` and the lesson's keys: after the run echo is on, as
#   it was when the program came to the foreground.
#
# Usage: modes_follow_user.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

keys=(q w e r t y u i o p a s d f g)  # plain letters, none echoed

# keys_from K: types the keys of waits K to 14, each step shown in turn.
keys_from() {
  local press
  for ((press = $1; press <= 14; press++)); do
    send_key "${keys[press - 1]}"
    await_step $((press + 1))
  done
}

start_shell dash

# Changed while stopped.
shell_start_run stopped
send_key "${keys[0]}"
await_step 2
pid=$(program_pid)
send_key C-z
poll "$WAIT_LIMIT_S" stopped "$pid" || fail "stopped: Ctrl+Z did not stop the program"
type_line "stty -echoctl; stty -g > resumed.before" "stopped: no prompt after Ctrl+Z"
poll "$WAIT_LIMIT_S" test -s "$WORK/resumed.before" || fail "stopped: stty did not run"
! cmp -s "$WORK/stopped.before" "$WORK/resumed.before" || fail "stopped: stty -echoctl changed nothing"
type_line "fg" "stopped: no prompt for fg"
poll "$WAIT_LIMIT_S" process_sleeping "$pid" || fail "stopped: the program did not go back to its wait after fg"
poll "$WAIT_LIMIT_S" modes_differ_from "$WORK/resumed.before" || fail "stopped: after fg the program's modes are not back"
keys_from 2
send_key "${keys[14]}"
shell_after_run resumed 0
note "stty -echoctl while stopped: kept after the run ($(cat "$WORK/resumed.after"))"
type_line clear "after the stopped run"

# SIGCONT while running.
shell_start_run continued
send_key "${keys[0]}"
await_step 2
pid=$(program_pid)
kill -CONT "$pid"
sleep 0.2
poll "$WAIT_LIMIT_S" process_sleeping "$pid" || fail "continued: the program is not waiting after SIGCONT"
modes_differ_from "$WORK/continued.before" || fail "continued: the program's modes went away after SIGCONT"
keys_from 2
send_key "${keys[14]}"
shell_after_run continued 0
note "kill -CONT while the program's modes were in force: the modes from before the run given back"
type_line clear "after the continued run"

# Started in the background.
type_line "stty -echo; $(printf %q "$PROGRAM") &" "background: before the start"
poll "$WAIT_LIMIT_S" program_pid >/dev/null || fail "background: the program did not start"
pid=$(program_pid)
poll "$WAIT_LIMIT_S" stopped "$pid" || fail "background: the program did not stop in the background"
[[ $(capture) != *"$FRAME"* ]] || fail "background: the program drew in the background"
rm -f "$WORK/status"
type_line "stty echo; stty -g > background.before; fg" "background: no prompt for fg"
await_step 1
keys_from 1
send_key "${keys[14]}"
shell_after_run background 0
note "started in the background with echo off, brought to the foreground with echo on: echo on after the run"
