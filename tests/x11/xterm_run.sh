#!/usr/bin/env bash
# A whole run in xterm, one plain key at a time, in a COLUMNS x 24 window
# that runs the program under a parent without job control. Before the
# first key and after every key, xterm's saved lines and screen are the
# transcript through the next snapshot, wrapped at the window's width; the
# program waits again after each of the first fourteen keys and ends with
# status 0 after the fifteenth, the terminal's modes as before the run.
#
# Usage: xterm_run.sh PROGRAM COLUMNS
source "$(dirname "$0")/x11_lib.sh"

init_test "$(realpath -e -- "${1:-}" 2>/dev/null || echo "${1:-}")"
cols=${2:?columns}

# Plain keys (xdotool names), each ending exactly one wait; all on the X
# server's keyboard map: xdotool types a character off the map, such as é,
# by remapping a key for a moment, which can lose the key.
keys=(space x Return 7 Escape minus Z 0 space q Return 5 Escape a space)

start_x
start_xterm "$cols" 24 "$(printf %q "$PROGRAM")"
xterm_shows 1 "$cols"
for ((k = 1; k <= 14; k++)); do
  press "${keys[k - 1]}"
  xterm_shows $((k + 1)) "$cols"
  [[ ! -e $WORK/run.status ]] || fail "the program ended after key $k"
  program_process || fail "the program is not running after key $k"
  poll "$WAIT_LIMIT_S" process_sleeping "$PID" || fail "the program did not wait again after key $k"
done
press "${keys[14]}"
expect_run_end 0
xterm_shows 15 "$cols"
note "xterm, width $cols: the transcript after every key, status 0, modes as before"
