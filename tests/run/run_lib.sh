# Helpers for the whole-run tests: a private tmux server per test, screen
# captures, bounded polling, and the expected screens. Sourced by the tests.
#
# Every wait polls a condition and gives up after a bound; nothing relies on
# a fixed sleep.

set -euo pipefail
export LC_ALL=C.UTF-8  # bash counts letters, not bytes, when wrapping rows

RUN_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WAIT_LIMIT_S=${WAIT_LIMIT_S:-10}  # guard for each wait; a passing run needs far less

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() { echo "-- $*"; }

# ---------------------------------------------------------------- set-up

# init_test PROGRAM: checks the program, makes the scratch folder and the
# cleanup trap.
init_test() {
  PROGRAM=${1:-}
  [[ -x $PROGRAM ]] || fail "program not found or not executable: '$PROGRAM'"
  PROGRAM_NAME=$(basename "$PROGRAM")
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/kupac-run.XXXXXX")
  SOCKET="kupac-run-$$-$RANDOM"
  TMUX_STARTED=0
  trap cleanup EXIT
}

cleanup() {
  local rc=$?
  if ((TMUX_STARTED)); then tmux -L "$SOCKET" kill-server 2>/dev/null || true; fi
  [[ -n ${KEEP:-} ]] || rm -rf "$WORK"  # KEEP=1 keeps the scratch folder for a look
  exit "$rc"
}

tm() { tmux -L "$SOCKET" "$@"; }

# start_pane COLUMNS ROWS COMMAND: a new tmux server on its own socket whose
# one pane (COLUMNS x ROWS, no status line) runs COMMAND with LANG=C.UTF-8.
start_pane() {
  local cols=$1 rows=$2 command=$3 size
  printf '%s\n' 'set -g status off' 'set -g history-limit 20000' 'set -g remain-on-exit off' >"$WORK/tmux.conf"
  TMUX_STARTED=1
  env -u TMUX -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=C.UTF-8 HISTFILE= \
    tmux -u -L "$SOCKET" -f "$WORK/tmux.conf" new-session -d -x "$cols" -y "$rows" "$command"
  size=$(tm display-message -p '#{pane_width}x#{pane_height}')
  [[ $size == "${cols}x${rows}" ]] || fail "pane is $size, wanted ${cols}x${rows}"
}

# The pane command that runs the program directly in the empty pane, writes
# its exit status to $WORK/status, and keeps the pane (and its screen) alive.
# Extra arguments are a redirection for the program, e.g. '> out.txt'.
direct_command() {
  local redirect=${1:-}
  printf 'cd %q && %q %s; echo $? > %q; exec sleep 86400' "$WORK" "$PROGRAM" "$redirect" "$WORK/status"
}

# ---------------------------------------------------------------- polling

# poll LIMIT_S COMMAND...: runs COMMAND every 20 ms until it succeeds;
# false once LIMIT_S seconds have passed.
poll() {
  local limit=$1 deadline
  shift
  deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.02
  done
}

# The program's process: the child of the pane's process with its name.
program_pid() {
  local parent child
  parent=$(tm display-message -p "#{pane_pid}")
  for child in $(cat "/proc/$parent/task/$parent/children" 2>/dev/null); do
    if [[ $(cat "/proc/$child/comm" 2>/dev/null) == "${PROGRAM_NAME:0:15}" ]]; then  # comm keeps 15 bytes
      echo "$child"
      return 0
    fi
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

# The whole pane: scroll-back and screen, trailing empty rows dropped.
capture() { tm capture-pane -p -S - | trim_trailing_empty; }

# wrap_rows WIDTH: turns output lines into the rows a WIDTH-column window
# shows. A line longer than the window continues on the next row; a line
# whose length is an exact non-zero multiple of WIDTH leaves the cursor on a
# fresh row, so its CR LF leaves one empty row. Trailing blanks of a row are
# dropped, as tmux drops them when capturing.
wrap_rows() {
  local width=$1 line len i row
  while IFS= read -r line; do
    len=${#line}
    if ((len == 0)); then
      echo
      continue
    fi
    for ((i = 0; i < len; i += width)); do
      row=${line:i:width}
      printf '%s\n' "${row%"${row##*[! ]}"}"
    done
    if ((len % width == 0)); then echo; fi
  done
}

# expected_rows K WIDTH > FILE: the rows of the transcript through snapshot
# K in a WIDTH-column window, trailing empty rows kept (they hold the cursor).
expected_rows() { "$RUN_DIR/expected_transcript.sh" "$1" | wrap_rows "$2"; }

# wait_screen EXPECTED_FILE [suffix]: polls until the capture equals the
# file (trailing empty rows of both dropped), or with "suffix" until the
# capture ends with it. Shows a diff on failure.
screen_matches() {
  local want=$1 mode=$2 got
  got=$(capture)
  if [[ $mode == suffix ]]; then
    [[ $got == *"$want" ]]
  else
    [[ $got == "$want" ]]
  fi
}

wait_screen() {
  local file=$1 mode=${2:-exact} want
  want=$(trim_trailing_empty <"$file")
  if ! poll "$WAIT_LIMIT_S" screen_matches "$want" "$mode"; then
    echo "--- expected ($mode) / +++ captured:" >&2
    diff <(printf '%s\n' "$want") <(capture) >&2 || true
    return 1
  fi
}

# assert_cursor COLUMN ROW (0-based, within the visible screen).
assert_cursor() {
  local got
  got=$(tm display-message -p '#{cursor_x},#{cursor_y}')
  [[ $got == "$1,$2" ]] || fail "cursor at $got, wanted $1,$2"
}

# send_key KEY: one tmux key (a name such as Up or F5, or one character).
send_key() { tm send-keys "$@"; }

# ---------------------------------------------------------------- a shell

# For panes that run an interactive bash in $WORK.
shell_ready() { [[ $(capture) == *[\$#] ]]; }  # the default prompt ends in $ or #

# type_line LINE WHAT: waits for the prompt, then types LINE and Enter.
type_line() {
  poll "$WAIT_LIMIT_S" shell_ready || fail "no shell prompt: $2"
  tm send-keys -l "$1"
  tm send-keys Enter
}

# shell_after_run NAME STATUS: for a run started from the shell once its
# modes were saved to NAME.before. Once the shell is back, its $? is STATUS
# and the modes equal those before the run.
shell_after_run() {
  type_line "echo \$? > status; stty -g > $1.after" "the program did not end ($1)"
  expect_exit "$2"
  poll "$WAIT_LIMIT_S" test -s "$WORK/$1.after" || fail "$1: stty did not run after the program"
  [[ -s $WORK/$1.before ]] || fail "$1: no modes read before the run"
  cmp -s "$WORK/$1.before" "$WORK/$1.after" ||
    fail "$1: modes before '$(cat "$WORK/$1.before")', after '$(cat "$WORK/$1.after")'"
}
