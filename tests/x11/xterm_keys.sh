#!/usr/bin/env bash
# Keys in xterm, the program run under a parent without job control in an
# 80 x 24 window:
# - an arrow and a function key each end two waits: Up shows snapshot 3,
#   F5 snapshot 5, and the program waits again;
# - Ctrl+C in the fifth wait ends the program with status 130 (killed by
#   SIGINT), and `stty -g` reads the same after the run as before it, while
#   during the run the terminal was in the program's modes.
#
# Usage: xterm_keys.sh PROGRAM
source "$(dirname "$0")/x11_lib.sh"

init_test "$(realpath -e -- "${1:-}" 2>/dev/null || echo "${1:-}")"

# program_modes_on: the program's terminal is in its modes (no line
# editing, no echo), read from outside.
program_modes_on() {
  local modes
  modes=$(stty -a -F "$(readlink "/proc/$PID/fd/0")") || return 1
  grep -qw -- -icanon <<<"$modes" && grep -qw -- -echo <<<"$modes"
}

start_x
start_xterm 80 24 "$(printf %q "$PROGRAM")"
xterm_shows 1 80
program_process || fail "the program is not running"
shown=1
for key in Up F5; do
  press "$key"
  shown=$((shown + 2))
  xterm_shows "$shown" 80
  poll "$WAIT_LIMIT_S" process_sleeping "$PID" || fail "the program did not wait again after $key"
  [[ ! -e $WORK/run.status ]] || fail "the program ended after $key"
done
poll "$WAIT_LIMIT_S" program_modes_on || fail "the terminal is not in the program's modes during the run"
press ctrl+c
expect_run_end 130
xterm_shows 5 80
note "xterm: Up and F5 ended two waits each; Ctrl+C: status 130, stty -g as before the run"
