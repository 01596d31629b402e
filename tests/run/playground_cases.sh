# shellcheck shell=bash
# The playground's cases, each a student's keys with the screen checked
# against the model (playground_model.sh) after every command. Sourced by the
# tests that run them, which define:
#   pg_start COLUMNS ROWS   start the program (in a window of that size
#                           where the driver can choose) and the model
#   pg_await WHAT           the window shows the model's screen, and the
#                           program waits
#   pg_unchanged WHAT       the window stays as it is, and the program waits
#   pg_quit                 v: the program ends with status 0
#   pg_lesson_check         the screen so far, rows starting with '>' and
#                           blank rows set aside, is the hand-written lesson
#   pg_send ARGS...         tmux send-keys arguments, to the program
# Each case function fails (fail) at the first difference.
#
#   lesson         the lesson's fifteen operations give the lesson's
#                  transcript once the rows starting with '>' and the blank
#                  rows are set aside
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

# shellcheck disable=SC2034  # read by the tests that source this
PG_CASES="lesson full_heap ties order accents editing long_text extended_keys"

# pg_lesson_lines: the lesson's transcript, screen lines only, blank ones
# set aside.
pg_lesson_lines() { "$(dirname "${BASH_SOURCE[0]}")/expected_transcript.sh" 15 | grep -v '^$'; }

lesson() {
  local op
  pg_start 80 24
  pg_await "start"
  for op in pg_empty pg_top pg_flag "pg_insert C" pg_top "pg_insert B" pg_top "pg_insert D" pg_top \
    pg_remove pg_top pg_remove pg_top pg_remove pg_remove; do
    $op
    pg_await "after $op"
  done
  pg_lesson_check
  pg_quit
  note "the lesson's fifteen operations gave the lesson's transcript; exit status 0"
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

# Inserts each text, then removes one more time than there are texts (the
# last removal fails), the screen checked after every command.
insert_then_remove_all() {
  local text count=0
  pg_start 100 60
  for text in "$@"; do
    pg_insert "$text"
    pg_await "after inserting $text"
    count=$((count + 1))
  done
  for ((text = 1; text <= count + 1; text++)); do
    pg_remove
    pg_await "after removal $text"
  done
  pg_quit
}

order() {
  insert_then_remove_all a AB Z A b
  note "A, AB, Z, a, b came out in that order; a sixth removal failed"
}

accents() {
  insert_then_remove_all ű á z ö É áb
  note "z, É, ö, á, áb, ű: code page 852 order; a seventh removal failed"
}

editing() {
  pg_start 100 60
  pg_command b
  PG_ROW+=$PG_TEXT_PROMPT
  # DEL (what the Backspace key sends) on an empty text does nothing; "AX",
  # Backspace, "B", Ctrl+H (BS), Y, Backspace leave "AB" on the row.
  pg_send BSpace
  pg_send -l AX
  pg_send BSpace
  pg_send -l BY
  pg_send C-h
  pg_send -l Y
  pg_send BSpace
  PG_ROW+=AB
  pg_await "while typing"
  pg_send Enter
  pg_end_row
  pg_store AB
  pg_await "after inserting AB"
  # Esc cancels: the row says so, no snapshot, the heap as it was.
  pg_command b
  pg_send -l Q
  pg_send Escape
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
  pg_send -l "$text"
  pg_await "after 255 characters"
  pg_send -l '!?é'
  pg_unchanged "after the 256th, 257th and 258th characters"
  pg_send Enter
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
    pg_send "$key"
  done
  pg_unchanged "after keys that name no command"
  pg_insert K
  pg_await "after inserting K"
  pg_command b
  PG_ROW+=$PG_TEXT_PROMPT
  pg_send -l L
  for key in Up F5 Home DC Tab; do pg_send "$key"; done
  pg_send -l M
  PG_ROW+=LM
  pg_await "after extended keys while typing"
  pg_send Enter
  pg_end_row
  pg_store LM
  pg_await "after inserting LM"
  pg_remove
  pg_await "after a removal"
  pg_quit
  note "19 keys at the prompt and 5 while typing did nothing"
}

