#!/usr/bin/env bash
# Extended keys: one press of an arrow, a function key or an editing key
# ends two successive key waits, so seven presses step through snapshots 3,
# 5, ..., 15. An eighth ends the fifteenth wait; the second code it leaves
# pending is dropped and the program ends with status 0.
#
# Usage: extended_keys.sh PROGRAM
source "$(dirname "$0")/../tmux_lib.sh"

init_test "${1:-}"

# tmux sends each in the terminal's own encoding: CSI A, CSI 15 ~, SS3 P,
# CSI 1 ~, CSI 5 ~, CSI 3 ~, CSI 24 ~.
keys=(Up F5 F1 Home PPage DC F12)

start_pane 80 24 "$(direct_command)"
shown=1
expected_rows "$shown" 80 >"$WORK/expected"
wait_screen "$WORK/expected" || fail "snapshot 1 not shown"
for key in "${keys[@]}"; do
  send_key "$key"
  shown=$((shown + 2))
  expected_rows "$shown" 80 >"$WORK/expected"
  wait_screen "$WORK/expected" || fail "after $key: screen is not the transcript through snapshot $shown"
  assert_running "after $key (snapshot $shown)"
done
send_key Left
expect_exit 0
wait_screen "$WORK/expected" || fail "the screen changed at the end"
note "each of ${keys[*]} ended two waits; Left ended the last one; exit status 0"
