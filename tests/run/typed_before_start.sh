#!/usr/bin/env bash
# Keys typed while the shell still runs the command before the program
# (`sleep 1; kupac-demo`) are queued in the terminal ahead of the reply to
# the program's start-up cursor query, and echoed by the terminal, so the
# run starts after them on their row. Each case, under bash and dash, at 80
# and 40 columns:
#
#   - the first snapshot starts right after the echoed keys, however many
#     there are: its frame continues their row, and every later row follows
#     (the keys end the first waits, in order);
#   - the rest of the fifteen keys end the run with status 0;
#   - the shell's next prompt comes right after the last snapshot, and a
#     command typed there runs as typed: the terminal's reply to the query
#     never reaches the shell, however many keys came before it.
#
# Usage: typed_before_start.sh PROGRAM
source "$(dirname "$0")/../tmux_lib.sh"
source "$TESTS_DIR/shell_run_lib.sh"

init_test "${1:-}"

# typed_ahead SHELL COLUMNS KEY...: KEY is x (one wait, echoed "x") or Up
# (two waits, echoed "^[[A").
typed_ahead() {
  local shell=$1 cols=$2 key echo='' waits=0 k
  shift 2
  for key in "$@"; do
    case $key in
      x) echo+=x waits=$((waits + 1)) ;;
      Up) echo+='^[[A' waits=$((waits + 2)) ;;
    esac
  done
  start_shell "$shell" "$cols"
  type_line "sleep 1; $(printf %q "$PROGRAM")" "no prompt at the start"
  wait_until "the shell to run sleep" shell_runs sleep || return 1
  send_key "$@"  # one burst, echoed by the terminal while sleep runs
  if ((waits < 15)); then
    await_rows "at the start" "$echo" $((waits + 1)) "$cols" || return 1
    assert_running "after $waits waits ended by keys typed ahead"
    for ((k = waits; k < 15; k++)); do send_key x; done
  fi
  clean_end "$echo" "$cols"
}

xs() { printf 'x %.0s' $(seq "$1"); }
ups() { printf 'Up %.0s' $(seq "$1"); }

for shell in bash dash; do
  for cols in 80 40; do
    # shellcheck disable=SC2046  # the keys are separate words
    {
      run_case "$shell, $cols columns: 6 letters typed ahead" typed_ahead "$shell" "$cols" $(xs 6)
      run_case "$shell, $cols columns: 7 letters typed ahead" typed_ahead "$shell" "$cols" $(xs 7)
      run_case "$shell, $cols columns: 15 letters typed ahead (the whole run)" typed_ahead "$shell" "$cols" $(xs 15)
      run_case "$shell, $cols columns: 8 arrows typed ahead (16 waits' worth)" typed_ahead "$shell" "$cols" $(ups 8)
    }
  done
done
finish
