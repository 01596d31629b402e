# shellcheck shell=bash disable=SC2034  # the variables set here are read by the tests
# The one library of the tests that run in a real terminal emulator: tmux,
# and (through tests/x11/x11_lib.sh) xterm and st. Sourced by the terminal,
# whole-run, fault and X terminal tests.
#
# Every test gets a scratch folder ($WORK) that also holds the sockets of
# its tmux servers (TMUX_TMPDIR) and the ids of the other servers it starts
# (NAME.pid), so one sweep ends them all: at the end of the test, and from a
# watchdog in a session of its own should the test be killed outright (a
# ctest timeout), which also ends the panes' programs and their `sleep`
# keepers. Every wait polls a condition and gives up after a bound; nothing
# relies on a fixed sleep.
#
# Two styles of test use it:
# - A whole-run or fault test calls init_test PROGRAM, runs one pane at a
#   time (start_pane COLUMNS ROWS COMMAND, each on a new server) and ends at
#   the first failure (fail).
# - A table of small cases calls lib_init PROBE TMUX, runs each case with
#   lib_case in a session of its own on one server (case_pane), and ends
#   with lib_finish (TAP: a line per case, then the plan).

set -euo pipefail
export LC_ALL=C.UTF-8  # bash counts letters, not bytes, when wrapping rows

TESTS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WAIT_LIMIT_S=${WAIT_LIMIT_S:-10}  # guard for each wait; a passing run needs far less
TMUX_BIN=${TMUX_BIN:-tmux}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() { echo "-- $*"; }

# ---------------------------------------------------------------- set-up

# init_work: the scratch folder, its tmux sockets, the cleanup trap and the
# watchdog.
init_work() {
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/kupac-test.XXXXXX")
  export TMUX_TMPDIR=$WORK
  SOCKET="kupac-$$-$RANDOM"
  printf '%s\n' 'set -g status off' 'set -g history-limit 20000' 'set -g remain-on-exit off' >"$WORK/tmux.conf"
  write_pane_wrapper
  trap cleanup EXIT
  setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; source "$2"; sweep "$3"' \
    watchdog $$ "${BASH_SOURCE[0]}" "$WORK" </dev/null >/dev/null 2>&1 &
}

# kill_servers DIR: ends every tmux server whose socket is in DIR, and
# every process whose id a DIR/*.pid file holds (an X server, a terminal),
# waiting (a few seconds at most) until those are gone: an X server frees
# its display number only as it exits.
kill_servers() {
  local socket pidfile pid
  for socket in "$1"/tmux-*/*; do
    if [[ -S $socket ]]; then "${TMUX_BIN:-tmux}" -S "$socket" kill-server >/dev/null 2>&1 || true; fi
  done
  for pidfile in "$1"/*.pid; do
    [[ -s $pidfile ]] || continue
    pid=$(<"$pidfile")
    kill "$pid" 2>/dev/null || true
    poll 5 process_gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
  done
  return 0
}

# process_gone PID: no such process, or one that has exited (a zombie).
process_gone() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [[ ${stat%% *} == Z ]]
}

# sweep DIR: ends the servers, then removes the scratch folder DIR (KEEP=1
# keeps it for a look).
sweep() {
  [[ -d $1 ]] || return 0
  kill_servers "$1"
  [[ -n ${KEEP:-} ]] || rm -rf "$1"
}

cleanup() {
  local rc=$?
  sweep "$WORK"
  exit "$rc"
}

# init_test PROGRAM: a whole-run test of PROGRAM (a path, absolute or from
# here).
init_test() {
  PROGRAM=${1:-}
  [[ -x $PROGRAM ]] || fail "program not found or not executable: '$PROGRAM'"
  [[ $PROGRAM == /* ]] || PROGRAM=$PWD/$PROGRAM  # the panes start elsewhere
  PROGRAM_NAME=$(basename "$PROGRAM")
  init_work
}

# tm ARGS...: tmux on the test's current server. The server runs with
# LANG=C.UTF-8 and no other locale variable, so its panes do too.
tm() {
  env -u TMUX -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=C.UTF-8 HISTFILE= \
    "$TMUX_BIN" -u -L "$SOCKET" -f "$WORK/tmux.conf" "$@" </dev/null
}

# start_pane COLUMNS ROWS COMMAND: a new tmux server whose one pane
# (COLUMNS x ROWS, no status line) runs COMMAND.
start_pane() {
  local cols=$1 rows=$2 command=$3 size
  SOCKET="kupac-$$-$RANDOM"
  tm new-session -d -x "$cols" -y "$rows" "$command"
  size=$(tm display-message -p '#{pane_width}x#{pane_height}')
  [[ $size == "${cols}x${rows}" ]] || fail "pane is $size, wanted ${cols}x${rows}"
}

# ------------------------------------------------- a parent without job control

# The pane wrapper: runs a bash command line as its child, in the same
# process group, with the terminal modes before and after it and its exit
# status in OUT.before, OUT.after and OUT.status; then sets the pane title
# to "finished" (tmux has drawn everything the command wrote once it shows
# that title) and keeps the pane open. It has no job control, so it leaves
# the terminal as the command left it, and its INT and QUIT traps keep it
# alive when Ctrl+C or Ctrl+\ ends the command (which gets the default
# action: a caught signal is reset by exec).
write_pane_wrapper() {
  cat >"$WORK/pane.sh" <<'EOF'
trap : INT QUIT
out=$1
stty -g >"$out.before"
bash -c "$2"
status=$?
stty -g >"$out.after"
echo "$status" >"$out.status"
printf '\033]2;finished\033\\'
exec sleep 86400
EOF
}

# The pane command that runs the program directly in the empty pane, under
# the pane's own `sh -c` (no job control), writes its exit status to
# $WORK/status, and keeps the pane (and its screen) alive. Extra arguments
# are a redirection for the program, e.g. '> out.txt'.
direct_command() {
  local redirect=${1:-}
  printf 'cd %q && %q %s; echo $? > %q; exec sleep 86400' "$WORK" "$PROGRAM" "$redirect" "$WORK/status"
}

# ---------------------------------------------------------------- polling

# poll LIMIT_S COMMAND... and holds TENTHS COMMAND...
source "$TESTS_DIR/poll_lib.sh"

# wait_until DESCRIPTION COMMAND...: poll, reporting DESCRIPTION on timeout.
wait_until() {
  local description=$1
  shift
  poll "$WAIT_LIMIT_S" "$@" || {
    echo "  timed out after ${WAIT_LIMIT_S}s waiting for: $description"
    return 1
  }
}

# The program's process: the child of the pane's process with its name, or
# its grandchild under the pane wrapper.
program_pid() {
  local parent child grandchild
  parent=$(tm display-message -p "#{pane_pid}")
  for child in $(cat "/proc/$parent/task/$parent/children" 2>/dev/null); do
    if [[ $(cat "/proc/$child/comm" 2>/dev/null) == "${PROGRAM_NAME:0:15}" ]]; then  # comm keeps 15 bytes
      echo "$child"
      return 0
    fi
    for grandchild in $(cat "/proc/$child/task/$child/children" 2>/dev/null); do
      if [[ $(cat "/proc/$grandchild/comm" 2>/dev/null) == "${PROGRAM_NAME:0:15}" ]]; then
        echo "$grandchild"
        return 0
      fi
    done
  done
  return 1
}

# Blocked in a wait (state S), which for this program is the key wait.
process_sleeping() {
  local pid=$1 stat
  stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat%% *} == S ]]
}

# assert_running: no exit status yet, and the process is alive and waiting.
assert_running() {
  local what=$1 pid
  [[ ! -e $WORK/status ]] || fail "$what: the program had already ended, status $(cat "$WORK/status")"
  pid=$(program_pid) || true
  [[ -n $pid ]] || fail "$what: the program is not running"
  poll "$WAIT_LIMIT_S" process_sleeping "$pid" || fail "$what: the program never went back to waiting"
  [[ ! -e $WORK/status ]] || fail "$what: the program ended, status $(cat "$WORK/status")"
}

# expect_exit STATUS: the program ends and reports STATUS.
expect_exit() {
  local want=$1 got
  poll "$WAIT_LIMIT_S" test -s "$WORK/status" || fail "the program did not end within ${WAIT_LIMIT_S}s"
  got=$(cat "$WORK/status")
  [[ $got == "$want" ]] || fail "exit status $got, wanted $want"
}

# ---------------------------------------------------------------- screens

# Drops trailing empty lines.
trim_trailing_empty() {
  awk '{ line[NR] = $0; if ($0 != "") last = NR } END { for (i = 1; i <= last; i++) print line[i] }'
}

# trim TEXT: TEXT without blanks at either end.
trim() {
  local text=${1#"${1%%[! ]*}"}
  echo "${text%"${text##*[! ]}"}"
}

# capture [TARGET]: the scroll-back and the visible rows, trailing empty
# rows dropped (tmux drops trailing blanks of a row).
capture() { tm capture-pane -p ${1:+-t "$1"} -S - | trim_trailing_empty; }
# visible_rows [TARGET]: the visible rows alone.
visible_rows() { tm capture-pane -p ${1:+-t "$1"}; }
# scrollback TARGET: the scroll-back alone (nothing when it is empty).
scrollback() {
  local lines
  lines=$(tm display-message -p -t "$1" '#{history_size}')
  ((lines > 0)) && tm capture-pane -p -t "$1" -S "-$lines" -E -1
  return 0
}
# cursor [TARGET]: the cursor, counted from 1: "column,row".
cursor() { tm display-message -p ${1:+-t "$1"} '#{e|+:#{cursor_x},1},#{e|+:#{cursor_y},1}'; }
pane_title() { tm display-message -p ${1:+-t "$1"} '#{pane_title}'; }
pane_tty() { tm display-message -p ${1:+-t "$1"} '#{pane_tty}'; }
# pane_modes: the current pane terminal's modes, read from outside.
pane_modes() { stty -g -F "$(pane_tty)"; }

# assert_cursor COLUMN ROW (0-based, within the visible screen).
assert_cursor() {
  local got
  got=$(tm display-message -p '#{cursor_x},#{cursor_y}')
  [[ $got == "$1,$2" ]] || fail "cursor at $got, wanted $1,$2"
}

# send_key KEY...: tmux keys (names such as Up or F5, or characters) to the
# current pane; send TARGET KEY... to a named one.
send_key() { tm send-keys "$@"; }
send() { tm send-keys -t "$@"; }
type_text() { tm send-keys -t "$1" -l "$2"; }

# ------------------------------------------------------ the expected screens

# wrap_rows WIDTH: output lines as the rows of a WIDTH-column window.
source "$TESTS_DIR/rows_lib.sh"

# expected_rows K WIDTH: the rows of the transcript through snapshot K in a
# WIDTH-column window, trailing empty rows kept (they hold the cursor).
expected_rows() { "$TESTS_DIR/run/expected_transcript.sh" "$1" | wrap_rows "$2"; }

# screen_matches WANT MODE: the capture equals WANT, or ends with it when
# MODE is "suffix".
screen_matches() {
  local want=$1 mode=$2 got
  got=$(capture)
  if [[ $mode == suffix ]]; then
    [[ $got == *"$want" ]]
  else
    [[ $got == "$want" ]]
  fi
}

# wait_screen EXPECTED_FILE [suffix]: polls until the capture equals the
# file (trailing empty rows of both dropped), or with "suffix" until the
# capture ends with it. Shows a diff on failure.
wait_screen() {
  local file=$1 mode=${2:-exact} want
  want=$(trim_trailing_empty <"$file")
  if ! poll "$WAIT_LIMIT_S" screen_matches "$want" "$mode"; then
    echo "--- expected ($mode) / +++ captured:" >&2
    diff <(printf '%s\n' "$want") <(capture) >&2 || true
    return 1
  fi
}

# ---------------------------------------------------------------- shells

# start_shell [bash|dash] [COLUMNS]: an interactive shell in a pane of
# COLUMNS (default 80) x 24, in the scratch folder, with no core files,
# prompting "ready$ ". bash repairs the terminal's modes of a job that a
# signal killed or stopped; sh (dash) has job control too but never touches
# the modes, so under it what the modes are afterwards is the program's own
# doing.
start_shell() {
  local shell=${1:-bash} cols=${2:-80} command
  case $shell in
    bash) command='exec bash --norc --noprofile -i' ;;
    dash) command='exec dash -i' ;;
    *) fail "start_shell: unknown shell '$shell'" ;;
  esac
  start_pane "$cols" 24 "cd $(printf %q "$WORK") && ulimit -c 0 && PS1='ready\$ ' $command"
  SHELL_KIND=$shell
}

shell_ready() { [[ $(capture) == *'ready$' ]]; }

# type_line LINE WHAT: waits for the prompt, then types LINE and Enter.
type_line() {
  poll "$WAIT_LIMIT_S" shell_ready || fail "no shell prompt: $2"
  tm send-keys -l "$1"
  tm send-keys Enter
}

program_gone() { ! program_pid >/dev/null; }

# modes_left_as_before NAME: under dash, which leaves the terminal alone,
# once the program is gone the pane's modes read from outside are those in
# NAME.before. (A terminal left in the program's modes would also keep the
# shell from reading the next command line: Enter arrives as CR.)
modes_left_as_before() {
  local want
  poll "$WAIT_LIMIT_S" program_gone || fail "$1: the program did not end"
  want=$(<"$WORK/$1.before")
  [[ $(pane_modes) == "$want" ]] || fail "$1: the program left the modes '$(pane_modes)', before the run '$want'"
}

# shell_after_run NAME STATUS: for a run started from the shell once its
# modes were saved to NAME.before. Once the shell is back, its $? is STATUS
# and the modes equal those before the run (under dash, also read from
# outside as soon as the program is gone).
shell_after_run() {
  [[ ${SHELL_KIND:-} != dash ]] || modes_left_as_before "$1"
  type_line "echo \$? > status; stty -g > $1.after" "the program did not end ($1)"
  expect_exit "$2"
  poll "$WAIT_LIMIT_S" test -s "$WORK/$1.after" || fail "$1: stty did not run after the program"
  [[ -s $WORK/$1.before ]] || fail "$1: no modes read before the run"
  cmp -s "$WORK/$1.before" "$WORK/$1.after" ||
    fail "$1: modes before '$(cat "$WORK/$1.before")', after '$(cat "$WORK/$1.after")'"
}

# ---------------------------------------------------------------- cases

# lib_init PROBE TMUX: a table of cases driving PROBE, on one tmux server.
lib_init() {
  PROBE=$1
  TMUX_BIN=$2
  [[ -x $PROBE ]] || { echo "no console_probe at '$PROBE'" >&2; exit 2; }
  [[ -x $TMUX_BIN ]] || { echo "no tmux at '$TMUX_BIN'" >&2; exit 2; }
  source "$TESTS_DIR/check_lib.sh"
  CASE_NUMBER=0
  init_work
}

# case_pane NAME COLSxROWS COMMAND: a new session NAME whose only pane, of
# that size, runs COMMAND (a bash command line; $PROBE is the probe) under
# the wrapper. The files $WORK/NAME.{before,after,status} appear at its end.
case_pane() {
  local name=$1 size=$2 command=$3
  tm new-session -d -s "$name" -x "${size%x*}" -y "${size#*x}" \
    -e "PROBE=$PROBE" -e "WORK=$WORK" \
    bash "$WORK/pane.sh" "$WORK/$name" "$command"
}

# case_shell NAME COLSxROWS [bash|dash]: a session NAME running an
# interactive shell whose prompt is "ready$ " (see start_shell).
case_shell() {
  local name=$1 size=$2 shell=(bash --norc --noprofile -i)
  [[ ${3:-bash} == bash ]] || shell=(dash -i)
  tm new-session -d -s "$name" -x "${size%x*}" -y "${size#*x}" \
    -e "PROBE=$PROBE" -e "WORK=$WORK" -e 'PS1=ready$ ' \
    "${shell[@]}"
}

screen_has() { visible_rows "$1" | grep -qF -- "$2"; }
transcript_is() { [[ $(capture "$1") == "$2" ]]; }
finished() { [[ $(pane_title "$1") == finished ]]; }

# await_finish NAME: waits for the wrapper's end and sets STATUS, BEFORE
# and AFTER (the exit status and the modes around the command).
await_finish() {
  wait_until "the command in '$1' to end" finished "$1" || return 1
  STATUS=$(<"$WORK/$1.status")
  BEFORE=$(<"$WORK/$1.before")
  AFTER=$(<"$WORK/$1.after")
}

# expect_same WHAT EXPECTED ACTUAL: fails with both shown, row by row.
expect_same() {
  [[ $2 == "$3" ]] && return 0
  echo "  $1 differs"
  diff -u --label expected --label actual <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /'
  return 1
}

# lib_case NAME FUNCTION ARGS...: runs one case in its own session; a case
# fails when FUNCTION fails. The session is killed afterwards.
lib_case() {
  local title=$1
  shift
  CASE=case$((CASE_NUMBER += 1))
  if "$@" >"$WORK/$CASE.log" 2>&1; then
    check_passed "$title"
  else
    check_failed "$title"
    cat "$WORK/$CASE.log"
    echo "  the screen:"
    visible_rows "$CASE" 2>/dev/null | sed 's/^/    |/'
  fi
  tm kill-session -t "$CASE" >/dev/null 2>&1 || true
}

lib_finish() { finish; }
