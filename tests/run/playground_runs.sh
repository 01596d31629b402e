#!/usr/bin/env bash
# kupac-jatszoter's ways out, one case at a time:
#   no_keyboard  standard input from /dev/null in a new session with no
#                controlling terminal: it ends at once with status 0 and
#                writes nothing
#   hung_up      its terminal goes away while it waits for a command, with
#                SIGHUP ignored: it sees no keyboard and ends with status 0
#   redirected   `kupac-jatszoter > out.txt` in a terminal: commands are
#                still read (v ends it with status 0), nothing is written
#                to the file or the terminal
#   modes        from an interactive sh (dash, which never repairs a job's
#                modes), `stty -g` reads the same before and after a run
#                ended by v (status 0), one ended by Ctrl+C while a text is
#                typed (status 130), and one stopped by Ctrl+Z (the modes
#                from before while it is stopped, its own after fg), then
#                ended by v
#
# Usage: playground_runs.sh PROGRAM CASE
source "$(dirname "$0")/../tmux_lib.sh"

init_test "${1:-}"
case_name=${2:?case}
PROMPT_ROW='> parancs (b k e h u v):'

prompt_waits() { [[ $(capture) == *"$PROMPT_ROW" ]]; }
shows() { [[ $(capture) == *"$1"* ]]; }
modes_are_not() { [[ $(pane_modes) != "$(<"$1")" ]]; }
has_read() { (($(awk '$1 == "rchar:" { print $2 }' "/proc/$1/io") >= $2)); }
found_program() { pid=$(program_pid) && [[ -n $pid ]]; }
stopped() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat%% *} == T ]]
}

no_keyboard() {
  local start elapsed_ms status=0
  if setsid --wait sh -c "exec 3<>/dev/tty" </dev/null >/dev/null 2>&1; then
    fail "/dev/tty opens even after setsid: the set-up does not remove the terminal"
  fi
  start=${EPOCHREALTIME/./}
  timeout --kill-after=2 10 setsid --wait "$PROGRAM" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
  elapsed_ms=$(((${EPOCHREALTIME/./} - start) / 1000))
  ((status != 124 && status != 137)) || fail "still running after 10 s"
  ((status == 0)) || fail "exit status $status, wanted 0"
  [[ ! -s $WORK/out ]] || fail "standard output holds $(stat -c %s "$WORK/out") bytes"
  [[ ! -s $WORK/err ]] || fail "standard error holds: $(head -c 200 "$WORK/err")"
  note "no keyboard: exit status 0, nothing written, ended after ${elapsed_ms} ms"
}

hung_up() {
  local pid start gone_ms
  start_pane 80 24 "cd $(printf %q "$WORK") && trap '' HUP; $(printf %q "$PROGRAM"); echo \$? > status"
  poll "$WAIT_LIMIT_S" prompt_waits || fail "no prompt"
  send_key b
  send_key -l abc
  send_key Enter
  poll "$WAIT_LIMIT_S" prompt_waits || fail "no prompt after an insertion"
  assert_running "before the hang-up"
  pid=$(program_pid)
  start=${EPOCHREALTIME/./}
  tm kill-server
  poll "$WAIT_LIMIT_S" process_gone "$pid" || fail "still running after the hang-up"
  gone_ms=$(((${EPOCHREALTIME/./} - start) / 1000))
  poll "$WAIT_LIMIT_S" test -s "$WORK/status" || fail "the shell saw no exit status"
  [[ $(<"$WORK/status") == 0 ]] || fail "exit status $(<"$WORK/status"), wanted 0"
  note "terminal hung up (SIGHUP ignored): exit status 0, gone after ${gone_ms} ms"
}

redirected() {
  local pid
  start_pane 80 24 "$(direct_command '> out.txt')"
  poll "$WAIT_LIMIT_S" found_program || fail "the program did not start"
  poll "$WAIT_LIMIT_S" process_sleeping "$pid" || fail "the program never waited for a key"
  send_key b
  send_key -l xyz
  send_key Enter
  send_key k e h u
  # Each of those was read; the program still waits for a command.
  poll "$WAIT_LIMIT_S" has_read "$pid" 9 || fail "the keys were not read"
  assert_running "after five commands"
  send_key v
  expect_exit 0
  [[ -e $WORK/out.txt && ! -s $WORK/out.txt ]] || fail "out.txt is missing or not empty"
  [[ -z $(capture) ]] || { capture >&2; fail "the terminal shows output"; }
  note "out.txt: 0 bytes, terminal empty, v ended it with status 0"
}

# start_run NAME: the modes read, then the program, up to its prompt.
start_run() {
  rm -f "$WORK/status"
  tm clear-history
  type_line "clear; stty -g > $1.before; $(printf %q "$PROGRAM")" "before run $1"
  poll "$WAIT_LIMIT_S" prompt_waits || fail "$1: no prompt"
}

modes() {
  local pid
  start_shell dash

  start_run whole
  send_key b
  send_key -l Q
  send_key Enter k v
  shell_after_run whole 0

  start_run interrupted
  send_key b
  send_key -l ab
  poll "$WAIT_LIMIT_S" shows "szöveg: ab" || fail "the typed text is not echoed"
  [[ $(pane_modes) != "$(<"$WORK/interrupted.before")" ]] || fail "the modes during the run equal those before it"
  send_key C-c
  shell_after_run interrupted 130

  start_run suspended
  pid=$(program_pid)
  send_key C-z
  poll "$WAIT_LIMIT_S" stopped "$pid" || fail "Ctrl+Z did not stop the program"
  [[ $(pane_modes) == "$(<"$WORK/suspended.before")" ]] ||
    fail "the stopped program left the modes '$(pane_modes)', before the run '$(<"$WORK/suspended.before")'"
  type_line "fg" "no prompt for fg"
  poll "$WAIT_LIMIT_S" process_sleeping "$pid" || fail "the program did not go back to its wait after fg"
  poll "$WAIT_LIMIT_S" modes_are_not "$WORK/suspended.before" || fail "after fg the program's modes are not back"
  send_key e
  poll "$WAIT_LIMIT_S" shows "e:=k.Elso -- után => hibás" || fail "no snapshot after fg"
  send_key v
  shell_after_run suspended 0
  note "stty -g unchanged by runs ended by v (0), Ctrl+C while typing (130), Ctrl+Z then fg then v (0)"
}

case $case_name in
  no_keyboard | hung_up | redirected | modes) "$case_name" ;;
  *) fail "unknown case '$case_name'" ;;
esac
