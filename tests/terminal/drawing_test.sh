# Drawing in a real terminal: what console_probe's statements leave on a
# tmux pane's screen, where the cursor ends, and what scrolled off.
#
# Usage: bash drawing_test.sh CONSOLE_PROBE TMUX
#
# Each case below is one pane:
#   case: NAME
#   run:  the bash command line run in the pane ($PROBE is console_probe)
#   |...| every row of the window as it must look afterwards; the box's
#         inner width and its number of rows give the pane's size
#   ~|...| the rows that must be in the scroll-back, oldest first
#   cursor: COLUMN,ROW where the cursor must be, counted from 1
# Every case also expects exit status 0, the terminal modes as they were
# before the run, and no bell.

source "$(dirname "$0")/../tmux_lib.sh"
lib_init "$1" "$2"

# run_drawing_case COMMAND SCREEN SCROLLBACK CURSOR (rows newline-separated)
run_drawing_case() {
  local command=$1 rows=$2 history=$3 place=$4
  local width height
  width=$(head -n1 <<<"$rows")
  width=$((${#width} - 2))
  height=$(wc -l <<<"$rows")
  local boxed
  boxed=$(grep -vc "^|.\{$width\}|$" <<<"$rows$([[ -n $history ]] && printf '\n%s' "$history")")
  ((boxed == 0)) || { echo "  the case's rows are not all $width columns wide"; return 1; }

  case_pane "$CASE" "${width}x$height" "$command" || return 1
  await_finish "$CASE" || return 1

  local ok=0 strip='s/^|//; s/|$//; s/ *$//'
  expect_same "exit status" 0 "$STATUS" || ok=1
  expect_same "terminal modes after the run" "$BEFORE" "$AFTER" || ok=1
  expect_same screen "$(sed "$strip" <<<"$rows")" "$(visible_rows "$CASE")" || ok=1
  expect_same scroll-back "$(sed "$strip" <<<"$history")" "$(scrollback "$CASE")" || ok=1
  expect_same cursor "$place" "$(cursor "$CASE")" || ok=1
  expect_same "bell flag" 0 "$(tm display-message -p -t "$CASE" '#{window_bell_flag}')" || ok=1
  return $ok
}

run_table() {
  local line name='' command='' rows='' history='' place=''
  flush() {
    [[ -n $name ]] && lib_case "$name" run_drawing_case "$command" "${rows#$'\n'}" "${history#$'\n'}" "$place"
    name='' command='' rows='' history='' place=''
  }
  while IFS= read -r line; do
    case $line in
      'case: '*) flush; name=${line#case: } ;;
      'run: '*) command=${line#run: } ;;
      '|'*) rows+=$'\n'$line ;;
      '~|'*) history+=$'\n'${line#\~} ;;
      'cursor: '*) place=${line#cursor: } ;;
      '') ;;
      *) echo "bad table line: $line" >&2; exit 2 ;;
    esac
  done
  flush
}

run_table <<'EOF'
case: a line as wide as the window, then CR LF, leaves an empty row
run: $PROBE t:ABCDEFGHIJKLMNOPQRST l t:next l
|ABCDEFGHIJKLMNOPQRST|
|                    |
|next                |
|                    |
|                    |
|                    |
cursor: 1,4

case: a line one column shorter, then CR LF, leaves none
run: $PROBE t:ABCDEFGHIJKLMNOPQRS l t:next l
|ABCDEFGHIJKLMNOPQRS |
|next                |
|                    |
|                    |
|                    |
|                    |
cursor: 1,3

case: a statement ending in the last column leaves the cursor on the next row
run: $PROBE t:ABCDEFGHIJKLMNOPQRST e
|ABCDEFGHIJKLMNOPQRST|
|                    |
|                    |
|                    |
|                    |
|                    |
cursor: 1,2

case: a longer line wraps to the next row
run: $PROBE t:ABCDEFGHIJKLMNOPQRSTUVWXY l
|ABCDEFGHIJKLMNOPQRST|
|UVWXY               |
|                    |
|                    |
|                    |
|                    |
cursor: 1,3

case: a lone LF goes one row down in the same column
run: $PROBE 't:abc\x0adef' l
|abc                 |
|   def              |
|                    |
|                    |
|                    |
|                    |
cursor: 1,3

case: a lone CR returns and what follows overwrites the row
run: $PROBE 't:abcdef\x0dXY' l
|XYcdef              |
|                    |
|                    |
|                    |
|                    |
|                    |
cursor: 1,2

case: BS in the first column does nothing, elsewhere it goes back without erasing
run: $PROBE 't:\x08\x08ab\x08\x08\x08X' l
|Xb                  |
|                    |
|                    |
|                    |
|                    |
|                    |
cursor: 1,2

case: BEL changes nothing
run: $PROBE 't:a\x07b\x07' e
|ab                  |
|                    |
|                    |
|                    |
|                    |
|                    |
cursor: 3,1

case: CR LF on the bottom row scrolls, the top row going to the scroll-back
run: $PROBE t:r1 l t:r2 l t:r3 l t:r4 l t:r5 l t:r6 l
|r2                  |
|r3                  |
|r4                  |
|r5                  |
|r6                  |
|                    |
~|r1                  |
cursor: 1,6

case: a full line on the bottom row, then CR LF, leaves an empty row
run: $PROBE t:r1 l t:r2 l t:r3 l t:r4 l t:r5 l t:ABCDEFGHIJKLMNOPQRST l
|r3                  |
|r4                  |
|r5                  |
|ABCDEFGHIJKLMNOPQRST|
|                    |
|                    |
~|r1                  |
~|r2                  |
cursor: 1,6

case: drawing starts at the cursor's column
run: printf abc; $PROBE t:XY l
|abcXY               |
|                    |
|                    |
|                    |
|                    |
|                    |
cursor: 1,2

case: a line started mid-row that fills the row, then CR LF, leaves an empty row
run: printf abcdefghijklmnop; $PROBE t:qrst l t:next l
|abcdefghijklmnopqrst|
|                    |
|next                |
|                    |
|                    |
|                    |
cursor: 1,4

case: drawing starts at the cursor's row, and scrolls from the bottom
run: printf 'a\r\nb\r\nc\r\nd\r\ne\r\nf'; $PROBE t:XY l
|b                   |
|c                   |
|d                   |
|e                   |
|fXY                 |
|                    |
~|a                   |
cursor: 1,6

case: code page 852 letters appear as their characters
run: $PROBE 't:\xa0\x81\x8b\xfb \xb5\x9a\x8a\xeb' l
|áüőű ÁÜŐŰ           |
|                    |
|                    |
|                    |
|                    |
|                    |
cursor: 1,2

case: an ESC byte in a text is drawn as a glyph and does not act
run: printf 'keep\r\n'; $PROBE 't:\x1b[2J' l 't:\x1b[H\x01\x7f' l
|keep                |
|←[2J                |
|←[H☺⌂               |
|                    |
|                    |
|                    |
cursor: 1,4

case: a field width puts blanks before the text
run: $PROBE w:6:ab w:-3:cd w:1:ef l
|    abcdef          |
|                    |
|                    |
|                    |
|                    |
|                    |
cursor: 1,2
EOF

lib_finish
