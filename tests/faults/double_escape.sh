#!/usr/bin/env bash
# Two Esc presses typed ahead are two keys, through a terminal that
# pty_driver plays, both ESC bytes in one write:
#
# - while snapshot 1 waits: once the Esc delay has passed with nothing
#   after them, they end waits 1 and 2; snapshot 3 is complete and for
#   300 ms the program writes nothing more and keeps waiting;
# - while snapshot 14 waits: they end waits 14 and 15, so snapshot 15 is
#   drawn and the run ends with status 0 (frames: 30 in all), the
#   terminal's modes as at the start.
#
# The time from snapshot 1 to the end of snapshot 3 is reported.
#
# Usage: double_escape.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

drive env:TERM=xterm-256color log:"$WORK/out.log" \
  await:2:"$FRAME" send:'\x1b\x1b' await:6:"$FRAME" quiet:300 \
  send:abcdefghijk await:28:"$FRAME" quiet:100 send:'\x1b\x1b' exit:0 modes:same -- "$PROGRAM"
frames=$(grep -aoF -- "$FRAME" "$WORK/out.log" | wc -l)
((frames == 30)) || fail "the run drew $frames frame lines, wanted 30"
snapshot1_ms=$(report_value at_ms 1)
snapshot3_ms=$(report_value at_ms 2)
note "ESC ESC in one write: snapshots 2 and 3 complete $((snapshot3_ms - snapshot1_ms)) ms after snapshot 1, then the program waited; at wait 14 they ended the run (status 0)"
