#!/usr/bin/env bash
# st's own keys, typed in st (80 x 24) with the program run under a parent
# without job control. st sends Insert and several modified editing keys
# as complete control sequences of its own (its defaults, keypad mode off);
# each is an extended key and ends exactly two waits, as an arrow does. The
# program's output as st received it (st -o) shows how many snapshots were
# drawn: two frame lines each. Eight keys end the fifteen waits; the run
# ends with status 0 and the modes as before it.
#
# Usage: st_keys.sh PROGRAM
source "$(dirname "$0")/x11_lib.sh"

init_test "$(realpath -e -- "${1:-}" 2>/dev/null || echo "${1:-}")"

# xdotool key | what st sends
keys=(
  "Insert|ESC [ 4 h"
  "Delete|ESC [ P"
  "ctrl+Delete|ESC [ M"
  "shift+Delete|ESC [ 2 K"
  "shift+Home|ESC [ 2 J"
  "ctrl+End|ESC [ J"
  "shift+End|ESC [ K"
  "ctrl+Insert|ESC [ L"
)

start_x
start_st 80 24 "$(printf %q "$PROGRAM")"
poll "$WAIT_LIMIT_S" frames_are 2 || fail "snapshot 1 not drawn ($(frames_written) frame lines)"
program_process || fail "the program is not running"
poll "$WAIT_LIMIT_S" process_sleeping "$PID" || fail "the program did not wait for a key"
shown=1
failures=()
for entry in "${keys[@]:0:7}"; do
  IFS='|' read -r key sequence <<<"$entry"
  press "$key"
  shown=$((shown + 2))
  if ! poll "$WAIT_LIMIT_S" frames_are $((2 * shown)); then
    failures+=("$key ($sequence): $(frames_written) frame lines, wanted $((2 * shown))")
    break
  fi
  poll "$WAIT_LIMIT_S" process_sleeping "$PID" || fail "the program did not wait again after $key"
  note "$key ($sequence) ended two waits"
done
((${#failures[@]} == 0)) || fail "${failures[*]}"
IFS='|' read -r key sequence <<<"${keys[-1]}"
press "$key"
expect_run_end 0
frames_are 30 || fail "$(frames_written) frame lines at the end, wanted 30"
note "st: ${#keys[@]} keys ended the 15 waits, status 0, modes as before"
