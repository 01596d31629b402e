#!/usr/bin/env bash
# st's keys in a real terminal: the bytes st sends, written into a tmux
# pane (send-keys -H) while the lesson waits. A key st sends as a complete
# control sequence ends two waits; a mouse report, which arrives in one
# piece, ends none:
#
#   ESC [ M space ! !   a mouse report           no wait
#   ESC [ M             Ctrl+Delete              2 waits (then a, b: 1 each)
#   ESC [ 4 h           Insert                   2 waits
#   ESC [ 2 J, ESC [ J, ESC [ K, ESC [ L, ESC [ P
#                       Shift+Home, Ctrl+End, Shift+End, Ctrl+Insert,
#                       Delete                   2 waits each
#
# After every key the pane shows exactly the transcript through the
# expected snapshot while the program waits again; Delete ends the
# fifteenth wait, and the run, with status 0.
#
# Usage: st_keys.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

# name | bytes in hex | snapshot shown afterwards
steps=(
  "mouse report|1b 5b 4d 20 21 21|1"
  "Ctrl+Delete|1b 5b 4d|3"
  "a|61|4"
  "mouse report|1b 5b 4d 20 22 22|4"
  "b|62|5"
  "Insert|1b 5b 34 68|7"
  "Shift+Home|1b 5b 32 4a|9"
  "Ctrl+End|1b 5b 4a|11"
  "Shift+End|1b 5b 4b|13"
  "Ctrl+Insert|1b 5b 4c|15"
  "Delete|1b 5b 50|end"
)

start_pane 80 24 "$(direct_command)"
await_snapshot 1
for entry in "${steps[@]}"; do
  IFS='|' read -r name hex snapshot <<<"$entry"
  # shellcheck disable=SC2086  # one argument per byte
  tm send-keys -H $hex
  if [[ $name == mouse* ]]; then
    # Nothing to wait for: the next key shows whether this ended a wait.
    note "$name sent"
    continue
  fi
  [[ $snapshot == end ]] && break
  await_snapshot "$snapshot"
  assert_running "after $name"
  screen_matches "$(trim_trailing_empty <"$WORK/expected")" exact || fail "after $name: more than snapshot $snapshot"
  note "$name: snapshot $snapshot"
done
expect_exit 0
await_snapshot 15
note "st's keys: each sequence ended two waits, mouse reports none; status 0"
