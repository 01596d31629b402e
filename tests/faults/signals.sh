#!/usr/bin/env bash
# Deadly signals in the middle of a run (snapshot 4 waiting), from an
# interactive sh (dash, which unlike bash never repairs the terminal's modes
# of a killed job): the program puts the modes back (`stty -g` reads as
# before the run) and ends by that very signal, so the shell sees 128 + its
# number.
#
# Usage: signals.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

# how | what is done | shell status
cases=(
  "kill -TERM|kill|TERM|143"
  "kill -QUIT|kill|QUIT|131"
  "Ctrl+\\|key|C-\\|131"
  "kill -HUP|kill|HUP|129"
)

start_shell dash
run=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name how what status <<<"$entry"
  run=$((run + 1))
  shell_start_run "run$run"
  send_key a b c
  await_step 4
  assert_running "$name: before the signal"
  poll "$WAIT_LIMIT_S" modes_differ_from "$WORK/run$run.before" || fail "$name: the program's modes are not set"
  if [[ $how == kill ]]; then
    kill -s "$what" "$(program_pid)"
  else
    send_key "$what"
  fi
  shell_after_run "run$run" "$status"
  note "$name: modes put back, shell status $status"
  type_line "clear" "after $name"
done
