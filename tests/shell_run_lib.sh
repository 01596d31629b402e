# shellcheck shell=bash
# Runs of the program started from an interactive shell (bash or dash) in a
# tmux pane, with something already on the pane's last row when it starts:
# keys typed ahead and echoed, or a full row. Sourced after tmux_lib.sh.

source "$TESTS_DIR/check_lib.sh"

# shell_runs NAME: the pane's shell has a child process called NAME.
shell_runs() {
  local shell child
  shell=$(tm display-message -p '#{pane_pid}')
  for child in $(cat "/proc/$shell/task/$shell/children" 2>/dev/null); do
    [[ $(cat "/proc/$child/comm" 2>/dev/null) == "$1" ]] && return 0
  done
  return 1
}

# prefixed_rows PREFIX K COLUMNS: the rows of the transcript through
# snapshot K in a COLUMNS-wide pane when the run starts after PREFIX on its
# row: the first line continues PREFIX, and everything after it follows.
prefixed_rows() {
  { printf '%s' "$1"; "$TESTS_DIR/run/expected_transcript.sh" "$2"; } | wrap_rows "$3"
}

# await_rows WHAT PREFIX K COLUMNS: the pane ends with prefixed_rows.
await_rows() {
  prefixed_rows "$2" "$3" "$4" >"$WORK/expected"
  wait_screen "$WORK/expected" suffix || { echo "  $1: not the transcript through snapshot $3 after '$2'"; return 1; }
}

# clean_end PREFIX COLUMNS: once the run has ended, the shell's prompt comes
# right after the last snapshot, and a command typed there runs as typed
# (nothing the program asked the terminal for reached the shell): it
# reports the program's exit status, 0.
clean_end() {
  local want
  poll "$WAIT_LIMIT_S" program_gone || { echo "  the program did not end"; return 1; }
  if ! poll "$WAIT_LIMIT_S" shell_ready; then
    echo "  no bare prompt after the run:"
    capture | tail -n 3 | sed 's/^/    |/'
    return 1
  fi
  type_line 'echo $? > status' "no prompt after the run"
  want=$(prefixed_rows "$1" 15 "$2" | trim_trailing_empty; printf '%s\n' 'ready$ echo $? > status' 'ready$')
  if ! poll "$WAIT_LIMIT_S" screen_matches "$want" suffix; then
    echo "  after the run the shell's rows are not the prompt and the command typed:"
    capture | tail -n 4 | sed 's/^/    |/'
    return 1
  fi
  poll "$WAIT_LIMIT_S" test -s "$WORK/status" || { echo "  the command typed after the run did not run"; return 1; }
  [[ $(<"$WORK/status") == 0 ]] || { echo "  exit status $(<"$WORK/status"), wanted 0"; return 1; }
}

# run_case NAME FUNCTION ARGS...: one case, on a server of its own, as a
# TAP line; the log of a failed case is shown, of a passing one its notes.
run_case() {
  local name=$1
  shift
  rm -f "$WORK/status"
  if ("$@") >"$WORK/case.log" 2>&1; then
    check_passed "$name"
    grep '^-- ' "$WORK/case.log" | sed 's/^/  /' || true
  else
    check_failed "$name"
    sed 's/^/  /' "$WORK/case.log"
  fi
  kill_servers "$WORK"
}
