#!/usr/bin/env bash
# Standard input from /dev/null while the program runs in a terminal
# (`kupac-demo < /dev/null` from an interactive bash): the keys still come
# from the terminal. The whole run works, a plain key ending one wait and
# an arrow two; the screen shows the transcript; the status is 0 and the
# terminal's modes are as before the run.
#
# Usage: stdin_null.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

# key | the snapshot it leads to
presses=(a:2 Up:4 b:5 Enter:6 Space:7 Right:9 c:10 1:11 Escape:12 d:13 F5:15)

start_shell
rm -f "$WORK/status"
type_line "stty -g > run.before; $(printf %q "$PROGRAM") < /dev/null" "before the run"
await_snapshot 1 suffix
pid=$(program_pid) || fail "the program is not running"
[[ $(readlink "/proc/$pid/fd/0") == /dev/null ]] || fail "standard input is $(readlink "/proc/$pid/fd/0"), not /dev/null"
poll "$WAIT_LIMIT_S" modes_differ_from "$WORK/run.before" || fail "the terminal's modes were not set"
for press in "${presses[@]}"; do
  send_key "${press%%:*}"
  await_snapshot "${press##*:}" suffix
  assert_running "after key ${press%%:*}"
done
send_key x
shell_after_run run 0
note "standard input /dev/null: 12 keys from the terminal ended the 15 waits, status 0, modes as before"
