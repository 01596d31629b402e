#!/usr/bin/env bash
# Two Esc presses typed ahead are two keys, through a terminal that
# pty_driver plays (it answers the cursor query), both ESC bytes in one
# write:
#
# - while snapshot 1 waits: once the Esc delay has passed with nothing
#   after them, they end waits 1 and 2; snapshot 3 is complete and for
#   300 ms the program writes nothing more and keeps waiting;
# - then an arrow whose bytes come 25 ms apart (ESC, then [ A, as over a
#   slow link), well within the Esc delay: it ends exactly two waits
#   (snapshot 5), and nothing more is drawn for 300 ms;
# - while snapshot 14 waits: they end waits 14 and 15, so snapshot 15 is
#   drawn and the run ends with status 0 (frames: 30 in all), the
#   terminal's modes as at the start.
#
# The time from snapshot 1 to the end of snapshot 3 is reported.
#
# Usage: double_escape.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

# The terminal answers the cursor query, as most do: once the reply is in,
# no sequence is held for it.
drive env:TERM=xterm-256color log:"$WORK/out.log" await:1:'\x1b[6n' send:'\x1b[1;1R' \
  await:2:"$FRAME" send:'\x1b\x1b' await:6:"$FRAME" quiet:300 count:6:"$FRAME" \
  send:'\x1b' pause:25 send:'[A' await:10:"$FRAME" quiet:300 count:10:"$FRAME" \
  send:abcdefghi await:28:"$FRAME" quiet:100 send:'\x1b\x1b' exit:0 modes:same -- "$PROGRAM"
frames=$(grep -aoF -- "$FRAME" "$WORK/out.log" | wc -l)
((frames == 30)) || fail "the run drew $frames frame lines, wanted 30"
snapshot1_ms=$(report_value at_ms 2)
snapshot3_ms=$(report_value at_ms 3)
note "ESC ESC in one write: snapshots 2 and 3 complete $((snapshot3_ms - snapshot1_ms)) ms after snapshot 1, then the program waited; at wait 14 they ended the run (status 0)"
note "ESC, 25 ms, [A: exactly two waits ended (snapshot 5 complete $(($(report_value at_ms 4) - snapshot3_ms)) ms after snapshot 3)"
