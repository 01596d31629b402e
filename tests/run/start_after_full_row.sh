#!/usr/bin/env bash
# The program started right after a row filled to its last column
# (`printf '%80s' | tr ' ' y; kupac-demo` at 80 columns), where a terminal
# holds its cursor in the last column with the wrap still to come, and
# reports that column exactly as after one character fewer. The first
# frame's first star goes into that last column and the frame goes on at the
# start of the next row, as after a row one character short of full: the
# pane ends with the transcript through snapshot 1 continuing a row of
# COLUMNS-1 y's, under bash and dash, at 80 and 40 columns. Fifteen keys
# then end the run with status 0, and the shell's prompt follows it.
#
# Usage: start_after_full_row.sh PROGRAM
source "$(dirname "$0")/../tmux_lib.sh"
source "$TESTS_DIR/shell_run_lib.sh"

init_test "${1:-}"

# after_row SHELL COLUMNS LENGTH: LENGTH y's before the start.
after_row() {
  local shell=$1 cols=$2 length=$3 k prefix
  prefix=$(printf "%$((cols - 1))s" '' | tr ' ' y)
  start_shell "$shell" "$cols"
  type_line "printf '%${length}s' '' | tr ' ' y; $(printf %q "$PROGRAM")" "no prompt at the start"
  await_rows "at the start" "$prefix" 1 "$cols" || return 1
  assert_running "at snapshot 1"
  for ((k = 0; k < 15; k++)); do send_key x; done
  clean_end "$prefix" "$cols"
}

for shell in bash dash; do
  for cols in 80 40; do
    run_case "$shell, $cols columns: after $((cols - 1)) characters" after_row "$shell" "$cols" $((cols - 1))
    run_case "$shell, $cols columns: after a full row" after_row "$shell" "$cols" "$cols"
  done
done
finish
