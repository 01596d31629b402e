# The key wait in a real terminal: which waits a key ends and with what
# code, keys typed ahead, and no echo.
#
# Usage: bash keys_test.sh CONSOLE_PROBE TMUX

source "$(dirname "$0")/../tmux_lib.sh"
lib_init "$1" "$2"

# What tmux types (send-keys arguments) and the lines console_probe's K
# draws for it, one line per wait the key ends. Extended keys end two
# waits: 0, then the key's PC scan code.
KEY_TABLE='
Up          | key=0 key=72
Down        | key=0 key=80
Left        | key=0 key=75
Right       | key=0 key=77
Home        | key=0 key=71
End         | key=0 key=79
PPage       | key=0 key=73
NPage       | key=0 key=81
IC          | key=0 key=82
DC          | key=0 key=83
F1          | key=0 key=59
F10         | key=0 key=68
F12         | key=0 key=134
x           | key=120
7           | key=55
Space       | key=32
Enter       | key=13
Tab         | key=9
C-s         | key=19
C-q         | key=17
Escape      | key=27
-l á        | key=160
-l ő        | key=139
z           | key=122
'

# One run of console_probe with a K for every line of the table; each row's
# keys are typed only when the lines of all rows before it are drawn, and
# the row's own lines must then follow, no more and no fewer.
keys_end_their_waits() {
  local waits=() keys lines expected='ready' row
  while IFS='|' read -r keys lines; do
    [[ -z $keys ]] && continue
    for _ in $lines; do waits+=(K); done
  done <<<"$KEY_TABLE"
  case_pane "$CASE" 80x24 "\$PROBE t:ready l ${waits[*]}" || return 1
  wait_until "ready" transcript_is "$CASE" "$expected" || return 1
  while IFS='|' read -r keys lines; do
    [[ -z $keys ]] && continue
    # shellcheck disable=SC2086  # the keys are send-keys arguments
    send "$CASE" $keys
    for row in $lines; do expected+=$'\n'$row; done
    if ! wait_until "the lines for '$(trim "$keys")'" transcript_is "$CASE" "$expected"; then
      expect_same "transcript" "$expected" "$(capture "$CASE")"
      return 1
    fi
  done <<<"$KEY_TABLE"
  await_finish "$CASE" || return 1
  expect_same "exit status" 0 "$STATUS"
}

# Keys typed while the program runs, before its first wait, are kept: the
# probe waits (q:4) until the four bytes of Up and x are queued.
keys_typed_before_the_first_wait_are_kept() {
  case_pane "$CASE" 20x6 '$PROBE t:ready l q:4 K K K' || return 1
  wait_until "ready" screen_has "$CASE" ready || return 1
  send "$CASE" Up x
  await_finish "$CASE" || return 1
  local ok=0
  expect_same "exit status" 0 "$STATUS" || ok=1
  expect_same transcript $'ready\nkey=0\nkey=72\nkey=120' "$(capture "$CASE")" || ok=1
  return $ok
}

# Keys typed before the program starts, while the terminal still echoes and
# collects a line, are kept too, and the reply to the cursor query that
# follows them is still found: the first line starts after the echo, in
# column 6, and fills its row exactly, so CR LF leaves an empty row. The
# echo shows the keys are in the terminal before the program starts.
keys_typed_before_the_start_are_kept() {
  case_pane "$CASE" 20x6 "until [[ -e \$WORK/$CASE.go ]]; do sleep 0.01; done; \$PROBE t:ready0123456789 l K K K" || return 1
  send "$CASE" Up x
  wait_until "the echo of Up x" screen_has "$CASE" '^[[Ax' || return 1
  touch "$WORK/$CASE.go"
  await_finish "$CASE" || return 1
  local ok=0
  expect_same "exit status" 0 "$STATUS" || ok=1
  expect_same transcript $'^[[Axready0123456789\n\nkey=0\nkey=72\nkey=120' "$(capture "$CASE")" || ok=1
  return $ok
}

# Keys are not echoed: an echo would land where the next statement draws.
keys_are_not_echoed() {
  case_pane "$CASE" 20x6 '$PROBE t:waiting l n n n t:done l' || return 1
  wait_until "waiting" screen_has "$CASE" waiting || return 1
  send "$CASE" x
  wait_until "waits=1" screen_has "$CASE" waits=1 || return 1
  send "$CASE" Up
  await_finish "$CASE" || return 1
  local ok=0
  expect_same "exit status" 0 "$STATUS" || ok=1
  expect_same transcript $'waiting\nwaits=1\nwaits=2\nwaits=3\ndone' "$(capture "$CASE")" || ok=1
  expect_same cursor 1,6 "$(cursor "$CASE")" || ok=1
  return $ok
}

lib_case "each key ends one wait, an extended key two" keys_end_their_waits
lib_case "keys typed before the first wait are kept" keys_typed_before_the_first_wait_are_kept
lib_case "keys typed before the program starts are kept" keys_typed_before_the_start_are_kept
lib_case "keys are not echoed during a wait" keys_are_not_echoed
lib_finish
