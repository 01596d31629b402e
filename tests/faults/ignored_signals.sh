#!/usr/bin/env bash
# Signals ignored when the program starts stay ignored. From an interactive
# bash the program is started through `trap '' INT QUIT TSTP TERM USR1 PIPE;
# exec kupac-demo`. During the run those six stay ignored (SigIgn in
# /proc/PID/status), and each in turn is sent while the program waits:
# Ctrl+C, Ctrl+\ and Ctrl+Z typed in the pane, `kill -TERM`, `kill -USR1`
# and `kill -PIPE` from outside.
# None ends or stops the program, ends a wait or takes its modes: the next
# key shows exactly the next step, with nothing echoed, and the program
# waits again. The run then finishes with status 0 and the terminal's modes
# as before it.
#
# Usage: ignored_signals.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

# signal | number | how it is sent | in which wait
cases=(
  "INT|2|key C-c|3"
  "QUIT|3|key C-\\|6"
  "TSTP|20|key C-z|9"
  "TERM|15|kill|15"
  "USR1|10|kill|12"
  "PIPE|13|kill|13"
)
keys=(q w e r t y u i o p a s d f g)  # plain letters, none echoed

# ignores PID NUMBER: the signal's bit is set in the process's SigIgn mask.
ignores() {
  local mask
  mask=$(awk '/^SigIgn:/ { print $2 }' "/proc/$1/status") || return 1
  (((16#$mask >> ($2 - 1)) & 1))
}

printf "trap '' INT QUIT TSTP TERM USR1 PIPE; exec %q\n" "$PROGRAM" >"$WORK/ignoring.sh"
start_shell
rm -f "$WORK/status"
type_line "stty -g > run.before; bash ignoring.sh" "before the run"
await_step 1
pid=$(program_pid) || fail "the program is not running"
for entry in "${cases[@]}"; do
  IFS='|' read -r signal number _ _ <<<"$entry"
  ignores "$pid" "$number" || fail "SIG$signal is not ignored at snapshot 1"
done

for ((wait_no = 1; wait_no <= 15; wait_no++)); do
  for entry in "${cases[@]}"; do
    IFS='|' read -r signal number how at <<<"$entry"
    ((at == wait_no)) || continue
    assert_running "before SIG$signal"
    if [[ $how == kill ]]; then
      kill -s "$signal" "$pid"
    else
      send_key "${how#key }"
    fi
    note "SIG$signal ($how) sent in wait $wait_no"
  done
  ((wait_no < 15)) || break
  send_key "${keys[wait_no - 1]}"
  await_step $((wait_no + 1))
  assert_running "after key $wait_no"
  [[ $(program_pid) == "$pid" ]] || fail "after key $wait_no: a different process"
  # Once waiting again, still exactly that step at the end: the key ended
  # one wait, and no signal ended another.
  screen_matches "$(trim_trailing_empty <"$WORK/expected")" suffix ||
    fail "after key $wait_no: the pane no longer ends with step $((wait_no + 1))"
  modes_differ_from "$WORK/run.before" || fail "after key $wait_no: the program's modes are gone"
done
for entry in "${cases[@]}"; do
  IFS='|' read -r signal number _ _ <<<"$entry"
  ignores "$pid" "$number" || fail "SIG$signal is not ignored at snapshot 15"
done
send_key "${keys[14]}"
shell_after_run run 0
note "INT, QUIT, TSTP, TERM, USR1 and PIPE ignored at the start stayed ignored; status 0, modes as before"
