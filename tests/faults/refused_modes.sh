#!/usr/bin/env bash
# A terminal that refuses the program's modes (every tcsetattr fails, from
# a preloaded library), through a terminal that pty_driver plays. The
# program says so on standard error before anything else, sends no cursor
# query (with line input its reply would wait for Enter, on the screen),
# and runs the lesson in the terminal's own modes: a line of fifteen
# letters and Enter ends every wait, status 0, the modes untouched.
#
# Usage: refused_modes.sh PROGRAM PTY_DRIVER CONSOLE_PROBE REFUSING_LIBRARY
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"
LIBRARY=$(realpath -e -- "${4:-}" 2>/dev/null) || fail "the refusing library not found: '${4:-}'"
MESSAGE='kupac-demo: the terminal refused key-at-a-time input without echo'

drive env:LD_PRELOAD="$LIBRARY" env:TERM=xterm-256color log:"$WORK/out.log" \
  await:1:"$MESSAGE" await:2:"$FRAME" quiet:200 send:'abcdefghijklmno\x0d' await:30:"$FRAME" exit:0 modes:same \
  -- "$PROGRAM"
grep -aqF $'\e[6n' "$WORK/out.log" && fail "the cursor query went out to a terminal in line mode"
[[ $(head -n 1 "$WORK/out.log") == "$MESSAGE"* ]] || fail "the message is not the first thing written"
note "refused modes: '$(head -n 1 "$WORK/out.log" | tr -d '\r')'; no query; a typed line ended the run, status 0"
