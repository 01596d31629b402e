#!/usr/bin/env bash
# The terminal's modes survive a run. From an interactive sh in the pane
# (dash, which unlike bash never repairs the modes of a job a signal
# killed, so what is checked is the program's own doing), `stty -g` reads
# the same before and after a whole run, and before and after a run ended
# by Ctrl+C in its fifth key wait; the shell sees status 0 for the first and
# 130 (killed by SIGINT) for the second.
#
# Usage: terminal_modes.sh PROGRAM
source "$(dirname "$0")/../tmux_lib.sh"

init_test "${1:-}"

# start_run NAME: reads the modes, starts the program, waits for snapshot 1
# at the bottom of the pane.
start_run() {
  rm -f "$WORK/status"
  type_line "stty -g > $1.before; $(printf %q "$PROGRAM")" "before run $1"
  expected_rows 1 80 >"$WORK/expected"
  wait_screen "$WORK/expected" suffix || fail "$1: snapshot 1 not shown"
}

start_shell dash

start_run whole
for ((press = 1; press <= 14; press++)); do
  send_key Space
  expected_rows $((press + 1)) 80 >"$WORK/expected"
  wait_screen "$WORK/expected" suffix || fail "whole run: snapshot $((press + 1)) not shown"
done
assert_running "before key 15"
send_key Space
shell_after_run whole 0

start_run interrupted
for ((press = 1; press <= 4; press++)); do send_key Space; done
expected_rows 5 80 >"$WORK/expected"
wait_screen "$WORK/expected" suffix || fail "interrupted run: snapshot 5 not shown"
assert_running "before Ctrl+C"
# Single keys without Enter: the program has changed the modes, so the
# comparison after Ctrl+C checks that they were put back.
during=$(stty -g -F "$(tm display-message -p "#{pane_tty}")")
[[ $during != "$(cat "$WORK/interrupted.before")" ]] || fail "the modes during the run equal those before it"
send_key C-c
shell_after_run interrupted 130
note "stty -g unchanged by a whole run (status 0) and by Ctrl+C (status 130)"
