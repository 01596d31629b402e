#!/usr/bin/env bash
# The keyboard is a terminal that is not the program's controlling terminal:
# `setsid kupac-demo < TTY > TTY`, TTY being the terminal of a tmux pane
# that only runs `sleep` (so nothing else reads its keys). In its own
# session the program has no controlling terminal at all, so the terminal
# has no foreground process group for it (tcgetpgrp fails) and it must
# still treat the terminal as its own.
#
# While the run waits, the terminal is in the program's modes (-icanon
# -echo, read from outside); the snapshots appear as in any run. Ended by
# its fifteenth plain key the run ends with status 0; ended by SIGTERM in
# its fourth wait, with 143 (killed by that signal). Either way `stty -g`
# on the terminal afterwards reads as before the run. The time from the
# last key or the signal to the end is reported.
#
# Usage: not_controlling_terminal.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"
# The program is this script's child in a session of its own: a failed
# test kills it before the usual cleanup.
PID=''
end_test() {
  local rc=$?
  if [[ -n $PID ]]; then kill -KILL "$PID" 2>/dev/null || true; fi
  (exit "$rc")
  cleanup
}
trap end_test EXIT

keys=(a s d f g h j k l q w e r t y)  # plain letters

# what ends the run | the status it ends with
cases=(
  "keys|0"
  "TERM|143"
)

# program_modes_on TTY: the terminal is in the program's modes.
program_modes_on() {
  local modes
  modes=$(stty -a -F "$1") || return 1
  grep -qw -- -icanon <<<"$modes" && grep -qw -- -echo <<<"$modes"
}

# waiting_alive PID WHAT: the program has not ended and waits again.
waiting_alive() {
  poll "$WAIT_LIMIT_S" process_sleeping "$1" || fail "$2: the program is not waiting"
  ! ended "$1" || fail "$2: the program has ended"
}

for entry in "${cases[@]}"; do
  IFS='|' read -r ending want <<<"$entry"
  SOCKET="kupac-faults-$$-$RANDOM"  # a new tmux server for each case
  start_pane 80 24 "exec sleep 86400"
  tty=$(tm display-message -p '#{pane_tty}')
  before=$(stty -g -F "$tty")

  setsid "$PROGRAM" <"$tty" >"$tty" 2>"$WORK/stderr" &
  PID=$!
  await_snapshot 1
  # Its own session, no controlling terminal (fields 6 and 7 of the stat
  # line); a forked setsid would show a different process here.
  read -r _ _ _ _ _ session tty_nr _ <"/proc/$PID/stat"
  [[ $(cat "/proc/$PID/comm") == "${PROGRAM_NAME:0:15}" ]] || fail "$ending: process $PID is not the program"
  [[ $session == "$PID" && $tty_nr == 0 ]] ||
    fail "$ending: the program has session $session and controlling terminal $tty_nr, wanted $PID and none"
  waiting_alive "$PID" "$ending: snapshot 1"
  program_modes_on "$tty" || fail "$ending: the terminal is not in the program's modes: $(stty -a -F "$tty")"
  [[ $(stty -g -F "$tty") != "$before" ]] || fail "$ending: the modes during the run equal those before it"

  if [[ $ending == keys ]]; then
    for ((press = 1; press <= 14; press++)); do
      send_key "${keys[press - 1]}"
      await_snapshot $((press + 1))
      waiting_alive "$PID" "after key $press"
    done
    program_modes_on "$tty" || fail "keys: the program's modes are gone before the last key"
    start_us=$(now_us)
    send_key "${keys[14]}"
  else
    send_key a b c
    await_snapshot 4
    waiting_alive "$PID" "$ending: snapshot 4"
    start_us=$(now_us)
    kill -s "$ending" "$PID"
  fi
  while ! ended "$PID"; do
    (($(now_us) - start_us < 10000000)) || fail "$ending: the program did not end within 10 s"
    sleep 0.002
  done
  end_ms=$((($(now_us) - start_us) / 1000))
  status=0
  wait "$PID" || status=$?
  PID=''
  [[ $status == "$want" ]] || fail "$ending: exit status $status, wanted $want"
  after=$(stty -g -F "$tty")
  [[ $after == "$before" ]] || fail "$ending: modes before '$before', after '$after'"
  [[ ! -s $WORK/stderr ]] || fail "$ending: the program wrote to standard error: $(head -c 200 "$WORK/stderr")"
  note "no controlling terminal, ended by $ending: status $status after ${end_ms} ms, stty -g as before the run"
  tm kill-server
done
