#!/usr/bin/env bash
# The window is resized in the middle of a run: the program keeps drawing
# for the 80 x 24 window it found at start-up. Started at 80 x 24, shrunk to
# 60 x 20 while snapshot 2 waits, grown to 100 x 30 while snapshot 8 waits.
#
# - The program's own bytes after the shrink (recorded with pipe-pane):
#   every frame line is still 79 asterisks and one line end (CR IND), the
#   program inserts no line break of its own at column 60; the 26 frame
#   lines of snapshots 3 to 15 are all there.
# - The pane, its wrapped rows joined (capture-pane -J), shows the 80-column
#   transcript after every key: tmux itself wraps at its current width, the
#   program did not.
# - Nothing crashes: the program waits after every key and ends with 0.
#
# Usage: resize.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

joined() { tm capture-pane -p -J -S - | trim_trailing_empty; }
joined_is() { [[ $(joined) == "$1" ]]; }

# await_joined K: the joined pane equals the transcript through snapshot K.
await_joined() {
  local want
  want=$(expected_rows "$1" 80 | trim_trailing_empty)
  if ! poll "$WAIT_LIMIT_S" joined_is "$want"; then
    diff <(printf '%s\n' "$want") <(joined) >&2 || true
    fail "snapshot $1: the joined pane is not the 80-column transcript (pane $(tm display-message -p '#{pane_width}x#{pane_height}'))"
  fi
}

# resize COLUMNS ROWS
resize() {
  tm resize-window -x "$1" -y "$2"
  [[ $(tm display-message -p '#{pane_width}x#{pane_height}') == "$1x$2" ]] || fail "the pane did not become $1x$2"
}

start_pane 80 24 "$(direct_command)"
await_joined 1
send_key a
await_joined 2
tm pipe-pane -o "cat >> $(printf %q "$WORK/bytes")"
resize 60 20
assert_running "after the shrink to 60 x 20"

keys=(b c d e f g h i j k l m n)
for ((i = 0; i < ${#keys[@]}; i++)); do
  step=$((i + 3))
  send_key "${keys[i]}"
  await_joined "$step"
  assert_running "after key ${keys[i]} (snapshot $step)"
  if ((step == 8)); then
    resize 100 30
    assert_running "after the growth to 100 x 30"
  fi
done
send_key p
expect_exit 0
await_joined 15

# The bytes drawn after the shrink, one line per line end (CR ESC D).
poll "$WAIT_LIMIT_S" test -s "$WORK/bytes" || fail "pipe-pane recorded nothing"
lines=$(sed 's/\r\x1bD/\n/g' "$WORK/bytes")
frames=$(grep -cxF -- "$FRAME" <<<"$lines" || true)
((frames == 26)) || fail "after the shrink: $frames frame lines of 79 asterisks and a line end, wanted 26"
longest=0
while IFS= read -r line; do
  ((${#line} <= longest)) || longest=${#line}  # characters: LC_ALL is C.UTF-8
done <<<"$lines"
((longest == 79)) || fail "after the shrink the longest line drawn is $longest characters, wanted 79"
note "resized 80x24 -> 60x20 -> 100x30 mid-run: lines still drawn for 80 columns (26 frames of 79), status 0"
