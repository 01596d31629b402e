# shellcheck shell=bash disable=SC2034  # PID is read by the tests
# Whole runs in real X terminal emulators (xterm, st) on a private Xvfb
# server, on top of the terminal test library (scratch folder, watchdog,
# bounded polling, the pane wrapper, the expected screens). Keys are typed
# with xdotool through the X server, as a user types them.
#
# The program runs under the pane wrapper (no job control): its files are
# $WORK/run.before, run.after and run.status (the modes around the run and
# its exit status).

source "$(dirname "${BASH_SOURCE[0]}")/../tmux_lib.sh"

START_LIMIT_S=${START_LIMIT_S:-60}  # guard for an X server or a terminal to start, which load slows

# start_x: a private X server; DISPLAY names it.
start_x() {
  local display_file=$WORK/display
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -nolisten unix 3>"$display_file" \
    </dev/null >"$WORK/xvfb.log" 2>&1 &
  echo $! >"$WORK/xvfb.pid"
  poll "$START_LIMIT_S" test -s "$display_file" || fail "Xvfb did not start: $(tail -n 5 "$WORK/xvfb.log")"
  DISPLAY=:$(<"$display_file")
  export DISPLAY
  poll "$START_LIMIT_S" x_answers || fail "the X server on $DISPLAY does not answer"
}

x_answers() { xdotool getmouselocation >/dev/null 2>&1; }

# await_window TITLE LOG: sets WINDOW to the X window with that title, and
# gives it the keyboard focus (there is no window manager to do it). LOG is
# the terminal's output, shown when no window comes.
window_found() { WINDOW=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [[ -n $WINDOW ]]; }
await_window() {
  poll "$START_LIMIT_S" window_found "$1" || fail "no window titled '$1' after ${START_LIMIT_S}s: $(tail -n 5 "$2")"
  xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window '$1'"
}

# start_terminal NAME TITLE COMMAND...: runs the terminal emulator
# COMMAND... (its output in $WORK/NAME.log, its id in $WORK/NAME.pid) and
# awaits its window TITLE. A terminal that ends at once, unable to open the
# display though the X server has just answered, is started again (twice
# at most): that is the terminal's start failing, not the program. Its log
# goes with the failure otherwise.
start_terminal() {
  local name=$1 title=$2 attempt
  shift 2
  for attempt in 1 2 3; do
    "$@" </dev/null >"$WORK/$name.log" 2>&1 &
    echo $! >"$WORK/$name.pid"
    poll "$START_LIMIT_S" window_up_or_gone "$title" "$(<"$WORK/$name.pid")"
    window_found "$title" && break
    if ! grep -qi "can't open display" "$WORK/$name.log" || ((attempt == 3)); then break; fi
    note "$name could not open the display (attempt $attempt); starting it again"
    poll "$START_LIMIT_S" x_answers || fail "the X server on $DISPLAY does not answer: $(tail -n 5 "$WORK/xvfb.log")"
  done
  await_window "$title" "$WORK/$name.log"
}
window_up_or_gone() { window_found "$1" || process_gone "$2"; }

# terminal_command COMMAND: the wrapper's command line that runs COMMAND in
# the scratch folder.
terminal_command() { printf 'cd %q && exec bash %q %q %q' "$WORK" "$WORK/pane.sh" "$WORK/run" "$1"; }

# press KEY...: types the keys (xdotool names: space, Return, Up, ctrl+c...).
press() { xdotool key --clearmodifiers "$@"; }

# The wrapper has ended the command (it writes the status last).
run_ended() { [[ -s $WORK/run.status ]]; }

# expect_run_end STATUS: the command ends with STATUS, and the modes after
# it are those before it.
expect_run_end() {
  poll "$WAIT_LIMIT_S" run_ended || fail "the program did not end"
  [[ $(<"$WORK/run.status") == "$1" ]] || fail "exit status $(<"$WORK/run.status"), wanted $1"
  [[ $(<"$WORK/run.after") == "$(<"$WORK/run.before")" ]] ||
    fail "modes before '$(<"$WORK/run.before")', after '$(<"$WORK/run.after")'"
}

# program_process: the program, the wrapper's child, once it runs.
program_process() {
  local wrapper
  wrapper=$(pgrep -f -n -- "$WORK/pane.sh") || return 1
  PID=$(pgrep -P "$wrapper" -x "${PROGRAM_NAME:0:15}") || return 1
}

# ---------------------------------------------------------------- xterm

# start_xterm COLUMNS ROWS COMMAND: xterm of that size running COMMAND under
# the wrapper, with LANG=C.UTF-8. Ctrl+F12 makes it write its saved lines
# and its screen (printOptsImmediate 9) to a new file $WORK/screen.<time>.
start_xterm() {
  local title=kupac-xterm-$$
  start_terminal xterm "$title" env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 xterm -geometry "$1x$2" -title "$title" -u8 \
    -xrm "XTerm*printFileImmediate: $WORK/screen." -xrm 'XTerm*printOptsImmediate: 9' \
    -xrm 'XTerm*vt100.translations: #override Ctrl<Key>F12: print-immediate()' \
    -e bash -c "$(terminal_command "$3")"
}

# xterm_screen: xterm's saved lines and screen, trailing empty rows dropped.
printed() { compgen -G "$WORK/screen.*" >/dev/null; }
xterm_screen() {
  rm -f "$WORK"/screen.*
  press ctrl+F12
  poll "$WAIT_LIMIT_S" printed || fail "xterm wrote no screen file"
  trim_trailing_empty <"$(compgen -G "$WORK/screen.*" | head -n 1)"
}

# xterm_shows K WIDTH: the saved lines and the screen are the transcript
# through snapshot K in a WIDTH-column window.
xterm_matches() { [[ $(xterm_screen) == "$1" ]]; }
xterm_shows() {
  local want
  want=$(expected_rows "$1" "$2" | trim_trailing_empty)
  if ! poll "$WAIT_LIMIT_S" xterm_matches "$want"; then
    echo "--- expected / +++ xterm shows:" >&2
    diff <(printf '%s\n' "$want") <(xterm_screen) >&2 || true
    fail "xterm does not show the transcript through snapshot $1 at width $2"
  fi
}

# ---------------------------------------------------------------- st

# start_st COLUMNS ROWS COMMAND: st of that size running COMMAND under the
# wrapper, with LANG=C.UTF-8. st copies everything the command writes to
# $WORK/st.io.
start_st() {
  local title=kupac-st-$$ st
  st=$(command -v stterm || command -v st) || fail "st is not installed"
  start_terminal st "$title" env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 "$st" -g "$1x$2" -t "$title" -o "$WORK/st.io" \
    -e bash -c "$(terminal_command "$3")"
}

# frames_written: how many frame lines the program has written in st.
frames_written() { grep -aoF -- "$(printf '*%.0s' {1..79})" "$WORK/st.io" 2>/dev/null | wc -l; }
frames_are() { (($(frames_written) == $1)); }
