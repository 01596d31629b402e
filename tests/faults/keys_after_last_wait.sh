#!/usr/bin/env bash
# Keys typed past the last wait stay in the terminal for the program that
# reads next. The pane runs, under sh (no job control, so nothing repairs
# or flushes the terminal between the two):
#
#   kupac-demo; echo $? > status; IFS= read -r line; printf %s "$line" > next
#
# While snapshot 1 waits, one burst arrives: Up (an escape sequence, two
# waits), thirteen letters (the other thirteen waits), then the command line
# "echo hi ő" and a line feed. The program shows snapshot 15 and ends with
# status 0 after exactly those keys; the read that follows gets the command
# line exactly, byte for byte.
#
# Usage: keys_after_last_wait.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

line='echo hi ő'
printf '%q; echo $? > status; IFS= read -r line; printf %%s "$line" > next; exec sleep 86400\n' \
  "$PROGRAM" >"$WORK/next.sh"
start_pane 80 24 "cd $(printf %q "$WORK") && exec sh next.sh"
await_snapshot 1
assert_running "at snapshot 1"

# One send-keys: tmux writes the burst to the terminal at once.
send_key Up a b c d e f g h i j k l m "$line" C-j
expect_exit 0
await_snapshot 15
poll "$WAIT_LIMIT_S" test -e "$WORK/next" || fail "the next reader got no line (the program read it away)"
got=$(cat "$WORK/next")
[[ $got == "$line" ]] || fail "the next reader got '$got', wanted '$line'"
note "15 waits ended by Up and 13 letters, status 0; the next reader got '$got' exactly"
