#!/usr/bin/env bash
# The start of a run in xterm, in a COLUMNS x 24 window, under a parent
# without job control:
#
# - right after a row filled to its last column (`printf '%80s' | tr ' ' y`
#   at 80 columns), where xterm holds its cursor in that column with the wrap
#   still to come and reports the column as after one character fewer: the
#   first frame's first star goes into the last column and the rest follows
#   from the next row, so xterm's saved lines and screen are the transcript
#   through snapshot 1 after COLUMNS-1 y's;
# - with the whole run's fifteen keys typed while `sleep 1` runs before it
#   (echoed by the terminal): the run starts after them, ends with status 0
#   and shows the transcript through snapshot 15 after them, and whatever
#   the terminal holds afterwards for the next reader is empty (the reply to
#   the program's cursor query does not stay behind).
#
# Usage: xterm_start.sh PROGRAM COLUMNS
source "$(dirname "$0")/x11_lib.sh"

init_test "$(realpath -e -- "${1:-}" 2>/dev/null || echo "${1:-}")"
cols=${2:?columns}

# xterm_shows_after PREFIX K: xterm shows the transcript through snapshot K
# continuing PREFIX's row. xterm keeps the blanks written at the end of a
# row, which the expected rows drop (a line wrapped at 40 columns ends a row
# with one).
rows_shown() { xterm_screen | sed 's/ *$//'; }
rows_are() { [[ $(rows_shown) == "$1" ]]; }
xterm_shows_after() {
  local want
  want=$({ printf '%s' "$1"; "$TESTS_DIR/run/expected_transcript.sh" "$2"; } | wrap_rows "$cols" | trim_trailing_empty)
  if ! poll "$WAIT_LIMIT_S" rows_are "$want"; then
    echo "--- expected / +++ xterm shows:" >&2
    diff <(printf '%s\n' "$want") <(rows_shown) >&2 || true
    fail "xterm does not show the transcript through snapshot $2 after '$1'"
  fi
}

end_xterm() {
  local pid
  pid=$(<"$WORK/xterm.pid")
  kill "$pid" 2>/dev/null || true
  poll "$WAIT_LIMIT_S" process_gone "$pid" || fail "xterm did not end"
  rm -f "$WORK"/run.*
}

fifteen=(x x x x x x x x x x x x x x x)  # the run's keys, one wait each

start_x

# After a full row.
yes=$(printf "%$((cols - 1))s" '' | tr ' ' y)
start_xterm "$cols" 24 "printf '%${cols}s' '' | tr ' ' y; $(printf %q "$PROGRAM")"
xterm_shows_after "$yes" 1
press "${fifteen[@]}"
expect_run_end 0
xterm_shows_after "$yes" 15
end_xterm
note "xterm, width $cols: after a full row the first frame went on in the next row, status 0"

# Fifteen keys typed ahead. Afterwards the terminal's queue is read without
# waiting for a line end: what it still held goes to the file next.
sleeping() {  # the wrapper's command (its child) runs sleep (its child)
  local wrapper command
  wrapper=$(pgrep -f -n -- "$WORK/pane.sh") || return 1
  for command in $(pgrep -P "$wrapper"); do
    pgrep -P "$command" -x sleep >/dev/null && return 0
  done
  return 1
}
xs=$(printf '%15s' '' | tr ' ' x)
start_xterm "$cols" 24 "sleep 1; $(printf %q "$PROGRAM"); status=\$?; modes=\$(stty -g); stty -icanon min 0 time 3; cat > next; stty \"\$modes\"; exit \$status"
poll "$WAIT_LIMIT_S" sleeping || fail "the command before the program did not start"
press "${fifteen[@]}"
expect_run_end 0
xterm_shows_after "$xs" 15
[[ ! -s $WORK/next ]] || fail "after the run the terminal still held: $(od -c "$WORK/next" | head -n 3)"
note "xterm, width $cols: 15 keys typed before the start ended the run, status 0, nothing left behind"
