#!/usr/bin/env bash
# Keys typed ahead are not lost: fourteen keys sent in one burst while
# snapshot 1 waits end waits 1 to 14, leaving snapshot 15 on the screen and
# the program waiting; one more key ends the run with status 0.
#
# Usage: type_ahead.sh PROGRAM
source "$(dirname "$0")/../tmux_lib.sh"

init_test "${1:-}"

burst=(a b Space 1 2 Enter x y z 3 Space Enter w 9)
((${#burst[@]} == 14)) || fail "the burst must hold 14 keys"

start_pane 80 24 "$(direct_command)"
expected_rows 1 80 >"$WORK/expected"
wait_screen "$WORK/expected" || fail "snapshot 1 not shown"
assert_running "at snapshot 1"

send_key "${burst[@]}"
expected_rows 15 80 >"$WORK/expected"
wait_screen "$WORK/expected" || fail "after the burst the screen is not the transcript through snapshot 15"
assert_running "after the burst of 14 keys"

send_key x
expect_exit 0
wait_screen "$WORK/expected" || fail "the screen changed at the end"
note "a burst of 14 keys showed snapshots 2 to 15; key 15 ended the run with status 0"
