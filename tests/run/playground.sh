#!/usr/bin/env bash
# kupac-jatszoter in a tmux pane, one case of playground_cases.sh at a time:
# after every command the whole screen, scroll-back included, against the
# heap and screen modelled in playground_model.sh; for the lesson's
# operations, also against the hand-written lesson.
#
# Usage: playground.sh PROGRAM CASE
source "$(dirname "$0")/../tmux_lib.sh"
source "$(dirname "$0")/playground_lib.sh"
source "$(dirname "$0")/playground_cases.sh"

init_test "${1:-}"
case_name=${2:?case}

screen_is() { [[ $(capture) == "$1" ]]; }

pg_unchanged() {
  holds 10 screen_is "$(capture)" || fail "$1: the screen changed"
  assert_running "$1"
}

# The pane's first thirteen rows are the start snapshot (checked against
# the model); after them, the lesson between the program's own rows.
pg_lesson_check() {
  local got
  got=$(capture | tail -n +14 | grep -v -e '^>' -e '^$')
  expect_same "the lesson's transcript" "$(pg_lesson_lines)" "$got" ||
    fail "the lesson's operations do not give the lesson"
  note "$(wc -l <<<"$got") rows besides the program's own: the lesson's transcript"
}

[[ " $PG_CASES " == *" $case_name "* ]] || fail "unknown case '$case_name'"
"$case_name"
