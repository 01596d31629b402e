#!/usr/bin/env bash
# kupac-jatszoter in a tmux pane, one case at a time: the keys a student
# types, and after every command the whole screen (scroll-back included)
# against the heap and screen modelled in playground_lib.sh, or, for the
# lesson's operations, against the hand-written lesson.
#
# Cases:
#   lesson         the lesson's fifteen operations in an 80x24 pane give the
#                  lesson's transcript once the rows starting with '>' and
#                  the blank rows are set aside
#   full_heap      nine insertions, a tenth that fails, the flag read twice
#   ties           a text equal to the top, then two equal children (the
#                  sift-down takes the right one)
#   order          "A" before "AB", "Z" before "a"
#   accents        ö á ű É sort by their code page 852 bytes (É 0x90, ö 0x94,
#                  á 0xA0, ű 0xFB), after every ASCII letter
#   editing        Backspace and Esc while typing, an empty text
#   long_text      a text of 255 bytes; the 256th character is not taken
#   extended_keys  arrows, function and editing keys and other keys at the
#                  prompt and while typing do nothing
#
# Usage: playground.sh PROGRAM CASE
source "$(dirname "$0")/../tmux_lib.sh"
source "$(dirname "$0")/playground_lib.sh"

init_test "${1:-}"
case_name=${2:?case}

screen_is() { [[ $(capture) == "$1" ]]; }

# unchanged WHAT: the screen stays as it is for a second, and the program
# waits.
unchanged() {
  holds 10 screen_is "$(capture)" || fail "$1: the screen changed"
  assert_running "$1"
}

lesson() {
  local want got
  pg_start 80 24
  pg_await "start"
  pg_empty
  pg_top
  pg_flag
  pg_insert C
  pg_top
  pg_insert B
  pg_top
  pg_insert D
  pg_top
  pg_remove
  pg_top
  pg_remove
  pg_top
  pg_remove
  pg_remove
  pg_await "after the fifteen operations"
  # The lesson, screen lines only, blank ones set aside.
  want=$("$TESTS_DIR/run/expected_transcript.sh" 15 | grep -v '^$')
  # The pane: its first thirteen rows are the start snapshot (checked with
  # the model above); then the lesson between the program's own rows.
  got=$(capture | tail -n +14 | grep -v -e '^>' -e '^$')
  expect_same "the lesson's transcript" "$want" "$got" || fail "the lesson's operations do not give the lesson"
  pg_quit
  note "the lesson's fifteen operations: $(wc -l <<<"$got") rows, the lesson's transcript; exit status 0"
}

full_heap() {
  local text
  pg_start 100 60
  for text in I H G F E D C B A; do
    pg_insert "$text"
    pg_await "after inserting $text"
  done
  pg_insert 0  # smaller than all: stored, it would be on top
  pg_await "after the tenth insertion"
  pg_top
  pg_await "after reading the top"
  pg_flag
  pg_await "after the first HibasE"
  pg_flag
  pg_await "after the second HibasE"
  pg_quit
  note "nine insertions, a tenth refused (flag set, n 9), HibasE TRUE then FALSE"
}

ties() {
  local text
  pg_start 100 60
  for text in A A B B C; do
    pg_insert "$text"
    pg_await "after inserting $text"
  done
  pg_remove
  pg_await "after the first removal"
  pg_remove
  pg_await "after the second removal"
  pg_remove
  pg_await "after the third removal"
  pg_quit
  note "equal texts and equal children: the screens of the model"
}

order() {
  local text
  pg_start 100 60
  for text in a AB Z A b; do
    pg_insert "$text"
    pg_await "after inserting $text"
  done
  for text in 1 2 3 4 5 6; do
    pg_remove
    pg_await "after removal $text"
  done
  pg_quit
  note "A, AB, Z, a, b came out in that order; a sixth removal failed"
}

accents() {
  local text
  pg_start 100 60
  for text in ű á z ö É áb; do
    pg_insert "$text"
    pg_await "after inserting $text"
  done
  for text in 1 2 3 4 5 6; do
    pg_remove
    pg_await "after removal $text"
  done
  pg_quit
  note "z, É, ö, á, áb, ű: code page 852 order"
}

editing() {
  pg_start 100 60
  pg_command b
  PG_ROW+=$PG_TEXT_PROMPT
  # DEL (what the Backspace key sends) on an empty text does nothing; "AX",
  # Backspace, "B", Ctrl+H (BS), Y, Backspace leave "AB" on the row.
  send_key BSpace
  send_key -l AX
  send_key BSpace
  send_key -l BY
  send_key C-h
  send_key -l Y
  send_key BSpace
  PG_ROW+=AB
  pg_await "while typing"
  send_key Enter
  pg_end_row
  pg_store AB
  pg_await "after inserting AB"
  # Esc cancels: the row says so, no snapshot, the heap as it was.
  pg_command b
  send_key -l Q
  send_key Escape
  PG_ROW+="${PG_TEXT_PROMPT}Q  -- mégse"
  pg_end_row
  pg_await "after Esc"
  pg_top
  pg_await "after reading the top"
  pg_insert ''
  pg_await "after inserting the empty text"
  pg_top
  pg_await "after reading the top again"
  pg_quit
  note "Backspace took back characters, Esc cancelled, the empty text went on top"
}

long_text() {
  local text='' i alphabet=abcdefghijklmnopqrstuvwxyz
  for ((i = 0; i < 255; i++)); do text+=${alphabet:i%26:1}; done
  pg_start 300 60
  pg_command b
  PG_ROW+=$PG_TEXT_PROMPT$text
  send_key -l "$text"
  pg_await "after 255 characters"
  send_key -l '!?é'
  unchanged "after the 256th, 257th and 258th characters"
  send_key Enter
  pg_end_row
  pg_store "$text"
  pg_await "after inserting the 255 bytes"
  pg_top
  pg_await "after reading the top"
  pg_quit
  note "255 bytes taken and shown in slot 1; the message cut to 255 bytes; the 256th character refused"
}

extended_keys() {
  local key
  pg_start 100 60
  pg_await "start"
  for key in Up Down Left Right F1 F5 F12 Home End PPage NPage IC DC x 1 Space Enter Escape Tab; do
    send_key "$key"
  done
  unchanged "after keys that name no command"
  pg_insert K
  pg_await "after inserting K"
  pg_command b
  PG_ROW+=$PG_TEXT_PROMPT
  send_key -l L
  for key in Up F5 Home DC Tab; do send_key "$key"; done
  send_key -l M
  PG_ROW+=LM
  pg_await "after extended keys while typing"
  send_key Enter
  pg_end_row
  pg_store LM
  pg_await "after inserting LM"
  pg_remove
  pg_await "after a removal"
  pg_quit
  note "19 keys at the prompt and 5 while typing did nothing"
}

case $case_name in
  lesson | full_heap | ties | order | accents | editing | long_text | extended_keys) "$case_name" ;;
  *) fail "unknown case '$case_name'" ;;
esac
