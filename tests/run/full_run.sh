#!/usr/bin/env bash
# A whole run, one plain key at a time, in a COLUMNS x ROWS tmux pane that
# runs the program directly (an empty pane, cursor in column 1).
#
# Before the first key the pane shows snapshot 1. After key press k, once
# the program waits again, the pane with its scroll-back shows the
# transcript through snapshot k+1, wrapped at the pane's width, and the
# cursor is at the start of the row after it. The program runs through the
# first fourteen presses and ends with status 0 right after the fifteenth.
#
# Usage: full_run.sh PROGRAM COLUMNS ROWS
source "$(dirname "$0")/../tmux_lib.sh"

init_test "${1:-}"
cols=${2:?columns}
rows=${3:?rows}

# Plain keys: each ends exactly one wait.
keys=(Space x Enter 7 Escape é Z 0 Space q Enter 5 Escape a Space)

check_snapshot() {
  local k=$1 total cursor_row
  expected_rows "$k" "$cols" >"$WORK/expected"
  wait_screen "$WORK/expected" || fail "screen after snapshot $k differs (width $cols)"
  total=$(wc -l <"$WORK/expected")
  cursor_row=$((total < rows ? total : rows - 1))
  assert_cursor 0 "$cursor_row"
}

start_pane "$cols" "$rows" "$(direct_command)"
check_snapshot 1
assert_running "before key 1"
for ((press = 1; press <= 14; press++)); do
  send_key "${keys[press - 1]}"
  check_snapshot $((press + 1))
  assert_running "after key $press (${keys[press - 1]})"
done
send_key "${keys[14]}"
expect_exit 0
# Ending draws nothing and clears nothing.
check_snapshot 15
note "width $cols: 15 snapshots matched, exit status 0"
