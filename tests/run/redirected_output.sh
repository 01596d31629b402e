#!/usr/bin/env bash
# Standard output redirected to a file: `kupac-demo > out.txt` in a terminal
# pane. Nothing is written, neither to the file nor to the terminal, yet the
# key waits still take place: after fourteen keys the program still runs
# and waits, the fifteenth ends it with status 0.
#
# With no screen output to watch, the program's progress is read from
# /proc: its count of bytes read (rchar) shows it took every key sent, and
# its state shows it blocked in the next wait.
#
# Usage: redirected_output.sh PROGRAM
source "$(dirname "$0")/../tmux_lib.sh"

init_test "${1:-}"

bytes_read() { awk '$1 == "rchar:" { print $2 }' "/proc/$1/io"; }
has_read() { (($(bytes_read "$1") >= $2)); }
found_program() { pid=$(program_pid) && [[ -n $pid ]]; }

start_pane 80 24 "$(direct_command '> out.txt')"
pid=
poll "$WAIT_LIMIT_S" found_program || fail "the program did not start"
poll "$WAIT_LIMIT_S" process_sleeping "$pid" || fail "the program never waited for a key"
before=$(bytes_read "$pid")

# Fourteen one-byte keys, one at a time, each once the last was taken.
for ((press = 1; press <= 14; press++)); do
  send_key x
  poll "$WAIT_LIMIT_S" has_read "$pid" $((before + press)) || fail "key $press was never read"
  assert_running "after key $press"
done
[[ -e $WORK/out.txt && ! -s $WORK/out.txt ]] || fail "out.txt is missing or not empty"

send_key x
expect_exit 0
size=$(stat -c %s "$WORK/out.txt")
((size == 0)) || fail "out.txt holds $size bytes"
[[ -z $(capture) ]] || { capture >&2; fail "the terminal shows output"; }
note "out.txt: 0 bytes, terminal empty, 15 key waits, exit status 0"
