# shellcheck shell=bash
# kupac-jatszoter.exe in wine's console, in a tmux pane (80x25): the cases
# of tests/run/playground_cases.sh, with the visible window checked against
# the model (tests/run/playground_model.sh) after every command, and a run
# with standard output redirected. Sourced by wine_tests.sh, which defines
# tm, start_pane, pane_screen, wait_raw, wait_status, status_is and the
# timeouts, and sets PLAYGROUND_EXE.

source "$ROOT/tests/rows_lib.sh"
source "$ROOT/tests/run/playground_model.sh"
source "$ROOT/tests/run/playground_cases.sh"

PG_PANE=playground

pg_send() { tm send-keys -t "$PG_PANE" "$@"; }

# What the 80x25 window shows: the expected rows from the top of the empty
# window, or once they fill it, the last 25, the cursor's row at the bottom
# (with "fresh", an empty row after the last line holds it). Every
# command's output is shorter than the window, so each row is seen in some
# window checked.
pg_view() {
  local rows n
  # wrap_rows counts letters
  rows=$(export LC_ALL=C.UTF-8 && { pg_expected_lines; [ "${1:-}" != fresh ] || echo; } | wrap_rows 80 | tail -n 25)
  printf '%s\n' "$rows"
  for ((n = $(wc -l <<<"$rows"); n < 25; n++)); do echo; done
}

pg_view_shown() { pane_screen "$PG_PANE" >"$WORK/playground-screen.txt" && cmp -s "$WORK/playground-view.txt" "$WORK/playground-screen.txt"; }

pg_running() { [ ! -s "$WORK/$PG_PANE.status" ] || fail "$1: the program ended, status $(cat "$WORK/$PG_PANE.status")"; }

# pg_await WHAT: the window shows the model's view, and the program still runs.
pg_await() {
  pg_view >"$WORK/playground-view.txt"
  if ! poll "$KEY_TIMEOUT" pg_view_shown; then
    diff -u "$WORK/playground-view.txt" "$WORK/playground-screen.txt" | sed 's/^/  /' | head -n 40
    fail "$1: the window is not the model's"
  fi
  pg_running "$1"
}

pg_unchanged() {
  pane_screen "$PG_PANE" >"$WORK/playground-view.txt"
  holds 10 pg_view_shown || fail "$1: the window changed"
  pg_running "$1"
}

# The window's size is wine's, whatever the case asks for.
pg_start() {
  start_pane "$PG_PANE" "timeout --foreground $RUN_LIMIT wine '$PLAYGROUND_EXE' 2>'$WORK/playground.stderr'"
  pg_model_start "$WORK/playground.lines"
  wait_raw "$PG_PANE" || fail "wine's console did not start"
  pg_view >"$WORK/playground-view.txt"
  poll "$START_TIMEOUT" pg_view_shown || fail "the start snapshot did not show"
}

# Every window after each command was the model's, so the model's lines
# are what the console showed; set aside the start snapshot, the '>' rows
# and the blank rows, they are the lesson's transcript.
pg_lesson_check() {
  local got
  got=$(tail -n +14 "$PG_LINES" | grep -v -e '^>' -e '^$')
  [ "$got" = "$(pg_lesson_lines)" ] || {
    diff <(pg_lesson_lines) <(echo "$got") | sed 's/^/  /' | head -n 20
    fail "the lesson's operations do not give the lesson"
  }
}

pg_quit() {
  pg_quit_model
  wait_status "$PG_PANE" "$KEY_TIMEOUT" && status_is "$PG_PANE" 0 ||
    fail "v did not end the program with status 0 (status $(cat "$WORK/$PG_PANE.status" 2>/dev/null))"
  pg_view fresh >"$WORK/playground-view.txt"
  poll "$KEY_TIMEOUT" pg_view_shown || fail "after v: the window is not the model's"
}

# playground_case CASE: one case in a subshell, its first failure ending it.
playground_case() {
  (
    fail() { echo "  $*"; exit 1; }
    note() { echo "  -- $*"; }
    "$1"
  )
  local rc=$?
  tm kill-session -t "$PG_PANE" >/dev/null 2>&1
  stop_wine
  return "$rc"
}

# Output to a file: key presses put into the console's input queue are read
# (x names no command), v ends the program with status 0, nothing is written.
playground_redirected() {
  local out=$WORK/playground-redirected.out
  rm -f "$out"
  start_pane "$PG_PANE" "timeout --foreground $RUN_LIMIT wine '$PLAYGROUND_EXE' >'$out' 2>'$WORK/playground.stderr'"
  if wait_raw "$PG_PANE"; then
    check "playground, redirected: five key presses are read" \
      run_in_gui wine "$GUI/console_keys.exe" "$(basename "$PLAYGROUND_EXE")" 5
    check "playground, redirected: still waiting after them" not_ending "$PG_PANE"
    tm send-keys -t "$PG_PANE" b x Enter k v
    check "playground, redirected: b x Enter k v end the program with status 0" ends_with_status "$PG_PANE" 0
    check "playground, redirected: the file stays empty" empty_file "$out"
    check "playground, redirected: nothing drawn on the console" blank_pane "$PG_PANE"
  else
    check_failed "playground, redirected: wine's console started"
  fi
  tm kill-session -t "$PG_PANE" >/dev/null 2>&1
  stop_wine
}

playground_runs() {
  local name
  for name in $PG_CASES; do
    check "playground under wine: $name, the window against the model after every command" playground_case "$name"
  done
  playground_redirected
}
