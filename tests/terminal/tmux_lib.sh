# Helpers for the terminal tests: each test script drives console_probe in
# tmux panes of a fixed size and reads the screens tmux keeps for them.
#
# A test script sources this file, calls lib_init PROBE TMUX, runs its cases
# with lib_case, and ends with lib_finish, which prints "N passed, N failed"
# and sets the exit status. Every wait polls for a condition; the time limit
# only guards against a hang.

GUARD_SECONDS=5

lib_init() {
  PROBE=$1
  TMUX_BIN=$2
  [[ -x $PROBE ]] || { echo "no console_probe at '$PROBE'" >&2; exit 2; }
  [[ -x $TMUX_BIN ]] || { echo "no tmux at '$TMUX_BIN'" >&2; exit 2; }
  export LANG=C.UTF-8
  unset LC_ALL LC_CTYPE
  WORK=$(mktemp -d)
  SOCKET="kupac-terminal-$$-$RANDOM"
  PASSED=0
  FAILED=0
  trap lib_cleanup EXIT
  # Should this script be killed outright (a test timeout), a watchdog in a
  # session of its own still ends the tmux server and removes the files.
  setsid bash -c 'while kill -0 "$1"; do sleep 1; done; "$2" -L "$3" kill-server; rm -rf "$4" "$5"' \
    watchdog $$ "$TMUX_BIN" "$SOCKET" "$WORK" "$(socket_path)" </dev/null >/dev/null 2>&1 &
  printf '%s\n' 'set -g status off' 'set -g history-limit 200' >"$WORK/tmux.conf"
  # The pane runs its command under a wrapper that writes the terminal
  # modes found before and after it, and its exit status, to files, then
  # sets the pane title to "finished": tmux has drawn everything the command
  # wrote once it shows that title. Its INT trap keeps the wrapper alive when
  # Ctrl+C ends the command (the command itself gets the default action).
  cat >"$WORK/pane.sh" <<'EOF'
trap : INT
out=$1
stty -g >"$out.before"
bash -c "$2"
status=$?
stty -g >"$out.after"
echo "$status" >"$out.status"
printf '\033]2;finished\033\\'
exec sleep 600
EOF
}

lib_cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$WORK" "$(socket_path)"
}

# Where tmux -L puts the server's socket; tmux leaves it behind.
socket_path() { echo "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"; }

# trim TEXT: TEXT without blanks at either end.
trim() {
  local text=${1#"${1%%[! ]*}"}
  echo "${text%"${text##*[! ]}"}"
}

tmx() { "$TMUX_BIN" -L "$SOCKET" -f "$WORK/tmux.conf" "$@" </dev/null; }

# start_pane NAME COLSxROWS COMMAND: a new session NAME whose only pane, of
# that size, runs COMMAND (a bash command line; $PROBE is the probe) under
# the wrapper. The files $WORK/NAME.{before,after,status} appear at its end.
start_pane() {
  local name=$1 size=$2 command=$3
  tmx new-session -d -s "$name" -x "${size%x*}" -y "${size#*x}" \
    -e LANG=C.UTF-8 -e "PROBE=$PROBE" -e "WORK=$WORK" \
    bash "$WORK/pane.sh" "$WORK/$name" "$command"
}

# start_shell NAME COLSxROWS: a session NAME running an interactive bash
# whose prompt is "ready$ ".
start_shell() {
  local name=$1 size=$2
  tmx new-session -d -s "$name" -x "${size%x*}" -y "${size#*x}" \
    -e LANG=C.UTF-8 -e "PROBE=$PROBE" -e "WORK=$WORK" -e 'PS1=ready$ ' -e HISTFILE=/dev/null \
    bash --norc --noprofile -i
}

# wait_until DESCRIPTION COMMAND...: polls COMMAND until it succeeds; after
# GUARD_SECONDS, reports DESCRIPTION and fails.
wait_until() {
  local description=$1
  shift
  local deadline=$((${EPOCHREALTIME/./} + GUARD_SECONDS * 1000000))
  until "$@"; do
    if ((${EPOCHREALTIME/./} > deadline)); then
      echo "  timed out after ${GUARD_SECONDS}s waiting for: $description"
      return 1
    fi
    sleep 0.02
  done
}

# The visible rows of a pane, trailing blanks dropped; its scroll-back
# alone (nothing when it is empty).
screen() { tmx capture-pane -p -t "$1"; }
scrollback() {
  local lines
  lines=$(tmx display-message -p -t "$1" '#{history_size}')
  ((lines > 0)) && tmx capture-pane -p -t "$1" -S "-$lines" -E -1
  return 0
}
# The scroll-back and the visible rows, without the empty rows at the end.
transcript() { tmx capture-pane -p -t "$1" -S - | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
# The cursor, counted from 1: "column,row".
cursor() { tmx display-message -p -t "$1" '#{e|+:#{cursor_x},1},#{e|+:#{cursor_y},1}'; }
pane_title() { tmx display-message -p -t "$1" '#{pane_title}'; }
pane_tty() { tmx display-message -p -t "$1" '#{pane_tty}'; }
send() { tmx send-keys -t "$@"; }
type_text() { tmx send-keys -t "$1" -l "$2"; }

screen_has() { screen "$1" | grep -qF -- "$2"; }
transcript_is() { [[ $(transcript "$1") == "$2" ]]; }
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
CASE_NUMBER=0
lib_case() {
  local title=$1
  shift
  CASE=case$((CASE_NUMBER += 1))
  if "$@" >"$WORK/$CASE.log" 2>&1; then
    echo "ok: $title"
    PASSED=$((PASSED + 1))
  else
    echo "FAILED: $title"
    cat "$WORK/$CASE.log"
    echo "  the screen:"
    screen "$CASE" 2>/dev/null | sed 's/^/    |/'
    FAILED=$((FAILED + 1))
  fi
  tmx kill-session -t "$CASE" >/dev/null 2>&1 || true
}

lib_finish() {
  echo "$PASSED passed, $FAILED failed"
  ((FAILED == 0 && PASSED > 0))
}
