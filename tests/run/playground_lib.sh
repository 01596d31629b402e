# shellcheck shell=bash
# kupac-jatszoter in a tmux pane against the model of playground_model.sh.
# Sourced after tmux_lib.sh.

source "$TESTS_DIR/run/playground_model.sh"

pg_send() { send_key "$@"; }

# pg_start COLUMNS ROWS: the program in a new pane, and the model's start.
pg_start() {
  PG_COLS=$1
  rm -f "$WORK/status"
  start_pane "$1" "$2" "$(direct_command)"
  pg_model_start "$WORK/expected.lines"
}

# pg_expected_rows: the expected screen, rows wrapped at the pane's width.
pg_expected_rows() { pg_expected_lines | wrap_rows "$PG_COLS"; }

# pg_await WHAT: the pane shows the expected screen and the program waits.
pg_await() {
  pg_expected_rows >"$WORK/expected"
  wait_screen "$WORK/expected" || fail "$1: the screen is not the model's"
  assert_running "$1"
}

# pg_quit: v ends the program with status 0, its row ended.
pg_quit() {
  pg_quit_model
  expect_exit 0
  pg_expected_rows >"$WORK/expected"
  wait_screen "$WORK/expected" || fail "after v: the screen is not the model's"
}
