# The terminal's modes in a real terminal: key-at-a-time without echo while
# the program runs, and exactly the modes found at start on every way out.
#
# Usage: bash modes_test.sh CONSOLE_PROBE TMUX

source "$(dirname "$0")/../tmux_lib.sh"
lib_init "$1" "$2"

# The pane's terminal is in the program's modes: no line editing, no echo,
# Enter read as CR, no Ctrl+S/Ctrl+Q flow control; signal keys still work.
program_modes() {
  local modes flag
  modes=$(stty -a -F "$(pane_tty "$1")") || return 1
  for flag in -icanon -echo -icrnl -ixon isig; do
    grep -qw -- "$flag" <<<"$modes" || return 1
  done
}

# The process the pane's wrapper runs, console_probe itself.
probe_pid() {
  local wrapper
  wrapper=$(tm display-message -p -t "$1" '#{pane_pid}')
  read -r pid _ <"/proc/$wrapper/task/$wrapper/children"
  echo "$pid"
}

# How a wait is ended, and the exit status the run must have.
ENDINGS='
a key          | send "$CASE" x                     | 0
Ctrl+C         | send "$CASE" C-c                   | 130
kill (SIGTERM) | kill -TERM "$(probe_pid "$CASE")"  | 143
hang-up        | kill -HUP "$(probe_pid "$CASE")"   | 129
'

# console_probe waits for a key in the program's modes; ENDING ends the
# wait; afterwards the modes are those found before the run.
modes_restored() {
  local ending=$1 status=$2
  case_pane "$CASE" 20x6 '$PROBE t:waiting l k' || return 1
  wait_until "waiting" screen_has "$CASE" waiting || return 1
  wait_until "the program's modes" program_modes "$CASE" || return 1
  eval "$ending"
  await_finish "$CASE" || return 1
  local ok=0
  expect_same "exit status" "$status" "$STATUS" || ok=1
  expect_same "terminal modes after the run" "$BEFORE" "$AFTER" || ok=1
  return $ok
}

while IFS='|' read -r name ending status; do
  [[ -z $name ]] && continue
  lib_case "the modes are restored when the run is ended by $(trim "$name")" modes_restored "$ending" "$(trim "$status")"
done <<<"$ENDINGS"

# prompt_count NAME N: the interactive shell in NAME shows N prompts.
prompt_count() { [[ $(visible_rows "$1" | grep -c '^ready\$') -eq $2 ]]; }

# An interactive shell sees Ctrl+C end the run with status 130. The shell
# is dash, which leaves the terminal as the program left it: the modes are
# as before the run.
shell_sees_ctrl_c() {
  case_shell "$CASE" 80x24 dash || return 1
  wait_until "the prompt" prompt_count "$CASE" 1 || return 1
  local before
  before=$(stty -g -F "$(pane_tty "$CASE")")
  type_text "$CASE" '$PROBE t:waiting l k'
  send "$CASE" Enter
  wait_until "waiting" screen_has "$CASE" waiting || return 1
  send "$CASE" C-c
  wait_until "the second prompt" prompt_count "$CASE" 2 || return 1
  type_text "$CASE" 'echo status=$?'
  send "$CASE" Enter
  wait_until "the status line" screen_has "$CASE" status= || return 1
  local ok=0
  expect_same "status line" status=130 "$(visible_rows "$CASE" | grep '^status=')" || ok=1
  expect_same "terminal modes after the run" "$before" "$(stty -g -F "$(pane_tty "$CASE")")" || ok=1
  return $ok
}

# Ctrl+Z hands the shell its modes: under dash, which never sets them for
# a stopped job, they read as before the run. fg takes the program's modes
# again and the wait goes on.
ctrl_z_and_fg() {
  case_shell "$CASE" 80x24 dash || return 1
  wait_until "the prompt" prompt_count "$CASE" 1 || return 1
  local before ok=0
  before=$(stty -g -F "$(pane_tty "$CASE")")
  type_text "$CASE" '$PROBE t:waiting l K t:done l'
  send "$CASE" Enter
  wait_until "waiting" screen_has "$CASE" waiting || return 1
  wait_until "the program's modes" program_modes "$CASE" || return 1
  send "$CASE" C-z
  wait_until "the second prompt" prompt_count "$CASE" 2 || return 1
  expect_same "terminal modes while stopped" "$before" "$(stty -g -F "$(pane_tty "$CASE")")" || ok=1
  type_text "$CASE" fg
  send "$CASE" Enter
  wait_until "the program's modes again" program_modes "$CASE" || return 1
  send "$CASE" x
  wait_until "the third prompt" prompt_count "$CASE" 3 || return 1
  type_text "$CASE" 'echo status=$?'
  send "$CASE" Enter
  wait_until "the status line" screen_has "$CASE" status= || return 1
  screen_has "$CASE" key=120 && screen_has "$CASE" done || { echo "  no key=120 and done on the screen"; ok=1; }
  expect_same "status line" status=0 "$(visible_rows "$CASE" | grep '^status=')" || ok=1
  return $ok
}

lib_case "an interactive shell sees Ctrl+C end the run with status 130" shell_sees_ctrl_c
lib_case "Ctrl+Z gives the shell its modes back, fg resumes the wait" ctrl_z_and_fg
lib_finish
