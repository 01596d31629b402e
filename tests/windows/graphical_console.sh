# shellcheck shell=bash disable=SC2317  # functions called through poll, holds and check
# The lesson in wine's graphical console, as a user runs it from cmd.
# Sourced by tests/windows/wine_tests.sh, which defines check_passed, check_failed, check
# (tests/check_lib.sh), poll and holds (tests/poll_lib.sh),
# stop_wine, ROOT, WORK, EXE, KEY_TIMEOUT, START_TIMEOUT and WINEPREFIX.
#
# An X server (Xvfb, which picks its own display through -displayfd) shows
# wineconsole running cmd in C:\kupac, where kupac-demo.exe lies; keys are
# typed into its window with xdotool. Two helpers of the tests, cross-built
# here, attach to the console:
#   console_dump.exe  writes the whole screen buffer (text, attributes,
#                     window, cursor, waiting input) to a file whenever it
#                     changes;
#   console_keys.exe  puts key presses into the input queue and waits until
#                     the program has read them all.
# Every check polls the dump until it shows what is expected, within a bound.
#
# What the buffer must hold while wait K runs: every row that stood there
# when Enter started the program (the command line included), then the
# transcript through snapshot K (tests/run/expected_transcript.sh, wrapped
# to the window's width), then the empty row with the cursor; when that is
# more than the buffer holds, its last rows. The window ends on the
# cursor's row (or stays where it was while the lesson still fits above its
# bottom). Attributes: rows above the program's first row keep theirs; every
# cell the lesson writes, and every row it scrolls in, has the attribute in
# force at start-up.

GUI=$WORK/gui
GUI_DUMP=$GUI/dump.txt
KUPAC_DIR=$WINEPREFIX/drive_c/kupac  # C:\kupac
PROMPT='C:\kupac>'
XVFB_PID=
XDISPLAY_FILE=$GUI/display

# Windows path (drive Z: is the root) of a Linux path.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# --- set-up -------------------------------------------------------------------------

build_console_helpers() {
  local tool
  for tool in console_dump console_keys; do
    x86_64-w64-mingw32-g++ -std=c++20 -O2 -static -municode -Wall -Wextra -Wpedantic -Werror \
      -o "$GUI/$tool.exe" "$ROOT/tests/windows/$tool.cpp" || return 1
  done
}

start_x() {
  rm -f "$XDISPLAY_FILE"
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$XDISPLAY_FILE" 2>"$GUI/xvfb.log" &
  XVFB_PID=$!
  poll 30 test -s "$XDISPLAY_FILE" || return 1
  DISPLAY=":$(cat "$XDISPLAY_FILE")"
  export DISPLAY
}

stop_x() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi; XVFB_PID=; }

# The console's settings for the next wineconsole: COLUMNS wide, a buffer
# of BUFFER_ROWS rows, a monospaced font every Debian machine with the
# packages installed has, and wine's X11 driver.
console_settings() {
  local columns=$1 buffer_rows=$2 file=$GUI/console.reg
  printf '%s\r\n' 'REGEDIT4' '' '[HKEY_CURRENT_USER\Console]' \
    "\"WindowSize\"=dword:$(printf '%08x' $(((25 << 16) | columns)))" \
    "\"ScreenBufferSize\"=dword:$(printf '%08x' $(((buffer_rows << 16) | columns)))" \
    '"FaceName"="DejaVu Sans Mono"' '"FontSize"=dword:00100008' '"ScreenColors"=dword:0000000f' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Graphics"="x11"' '' >"$file"
  timeout 60 wine regedit /S "$(windows_path "$file")" >/dev/null 2>&1
}

# --- the dump -------------------------------------------------------------------------

# dump_value NAME [FILE]: the values of the dump's header line NAME.
dump_value() { sed -n "s/^$1 //p;/^input /q" "${2:-$GUI_DUMP}"; }

# What a check compares: the window, cursor and attribute lines, each row's
# text without trailing blanks, each row's attributes.
dump_state() {
  local file=$1 rows
  rows=$(dump_value size "$file" | cut -d' ' -f2)
  sed -n '2,4p' "$file"
  sed -n "6,$((rows + 5))p" "$file" | sed 's/[[:space:]]*$//'
  sed -n "$((rows + 6)),$((2 * rows + 5))p" "$file"
}

# The text of the cursor's row, trailing blanks dropped.
cursor_row_text() {
  local y
  y=$(dump_value cursor | cut -d' ' -f2)
  sed -n "$((y + 6))p" "$GUI_DUMP" | sed 's/[[:space:]]*$//'
}

# cmd waits at its prompt: the cursor stands right after it, alone on its row.
at_prompt() {
  [ -s "$GUI_DUMP" ] || return 1
  local cursor
  cursor=$(dump_value cursor)
  [ "${cursor% *}" -eq "${#PROMPT}" ] && [ "$(cursor_row_text)" = "$PROMPT" ]
}

cursor_row() { dump_value cursor | cut -d' ' -f2; }
row_shows() { [ "$(cursor_row_text)" = "$1" ]; }
# The row `n` rows above the cursor's shows `text` (trailing blanks dropped).
row_above_is() {
  local y
  y=$(cursor_row)
  [ "$(sed -n "$((y - $1 + 6))p" "$GUI_DUMP" | sed 's/[[:space:]]*$//')" = "$2" ]
}
no_input_waiting() { [ "$(dump_value input)" = 0 ]; }

# --- wineconsole ------------------------------------------------------------------------

# Opens cmd in wine's graphical console, COLUMNS x ROWS with a buffer of
# BUFFER_ROWS rows, and waits for its prompt and its window.
open_console() {
  local columns=$1 rows=$2 buffer_rows=$3 window
  stop_wine
  rm -f "$GUI_DUMP"
  console_settings "$columns" "$buffer_rows" || return 1
  (cd "$GUI" && exec wineconsole cmd /k 'cd /d C:\kupac' >"$GUI/wineconsole.log" 2>&1) &
  (cd "$GUI" && exec wine console_dump.exe cmd.exe "$(windows_path "$GUI_DUMP")" "$rows" >"$GUI/dump.log" 2>&1) &
  poll "$START_TIMEOUT" at_prompt || { echo "  no prompt in the dump"; return 1; }
  window=$(timeout 30 xdotool search --sync --onlyvisible --name 'cmd\.exe' | head -n 1)
  [ -n "$window" ] && xdotool windowfocus --sync "$window"
}

# Runs a cmd command: types it, waits for it to show at the prompt, presses
# Enter and waits for the next prompt.
cmd_line() {
  xdotool type --delay 20 -- "$1" && poll "$KEY_TIMEOUT" row_shows "$PROMPT$1" &&
    xdotool key Return && poll "$KEY_TIMEOUT" at_prompt
}

# Types COMMAND at the prompt, keeps the buffer as it stands (before.txt),
# then presses Enter.
start_lesson() {
  local command=$1
  xdotool type --delay 20 -- "$command" || return 1
  poll "$KEY_TIMEOUT" row_shows "$PROMPT$command" || { echo "  the command line did not show"; return 1; }
  cp "$GUI_DUMP" "$GUI/before.txt"
  xdotool key Return
}

# --- what the buffer must show ------------------------------------------------------------

# written_rows WIDTH: the rows a WIDTH-column window shows of the lines on
# standard input, each with every cell the line writes there (blanks
# included). A line longer than the window goes on in the next row; one
# whose length is a non-zero multiple of WIDTH leaves the cursor on a fresh
# row, so its line end leaves an empty row.
written_rows() {
  local width=$1 line len i
  while IFS= read -r line; do
    len=${#line}
    for ((i = 0; i < len; i += width)); do printf '%s\n' "${line:i:width}"; done
    if ((len % width == 0)); then echo; fi
  done
}

# expected_state K > FILE: the dump_state the buffer must have while wait K
# runs, from before.txt and the transcript.
expected_state() {
  local LC_ALL=C.UTF-8  # bash counts letters, not bytes
  local k=$1 before=$GUI/before.txt
  local size window cursor attribute columns rows top0 bottom0 height start
  size=$(dump_value size "$before")
  columns=${size% *}
  rows=${size#* }
  window=$(dump_value window "$before")
  read -r _ top0 _ bottom0 <<<"$window"
  height=$((bottom0 - top0 + 1))
  cursor=$(dump_value cursor "$before")
  start=$((${cursor#* } + 1))  # the program's first row
  attribute=$(dump_value attribute "$before")

  local -a text attrs lesson
  mapfile -t text < <(sed -n "6,$((rows + 5))p" "$before" | sed 's/[[:space:]]*$//')
  mapfile -t attrs < <(sed -n "$((rows + 6)),$((2 * rows + 5))p" "$before")
  mapfile -t lesson < <(bash "$ROOT/tests/run/expected_transcript.sh" "$k" | written_rows "$columns" && echo)

  local full_attr
  full_attr=$(printf "%${columns}s" '' | sed "s/ /$attribute/g")
  # With the prompt on the buffer's last row, cmd's line end scrolled the
  # buffer: its top row left, and a blank row came in, in the attribute the
  # console fills with (that of the prompt row's last cell, which the console
  # blanked the same way).
  if ((start == rows)); then
    local fill=${attrs[rows - 1]: -2}
    text=("${text[@]:1}" '')
    attrs=("${attrs[@]:1}" "$(printf "%${columns}s" '' | sed "s/ /$fill/g")")
    start=$((rows - 1))
  fi
  # The window starts where it shows the program's first row.
  if ((start > bottom0)); then bottom0=$start; fi
  local whole=$((start + ${#lesson[@]}))  # rows from the buffer's top to the cursor's, all kept
  local dropped=$((whole > rows ? whole - rows : 0))
  local i row len
  for ((i = 0; i < ${#lesson[@]}; i++)); do
    row=$((start + i))
    text[row]=${lesson[i]%"${lesson[i]##*[! ]}"}  # trailing blanks dropped, as in dump_state
    len=${#lesson[i]}
    if ((row <= bottom0)); then  # a row the window showed at start: only written cells change
      attrs[row]=${full_attr:0:2*len}${attrs[row]:2*len}
    else                         # a row scrolled in: blank in the attribute, then written
      attrs[row]=$full_attr
    fi
  done
  local last=$((whole - 1 - dropped)) bottom
  bottom=$((last > bottom0 ? last : bottom0))
  echo "window 0 $((bottom - height + 1)) $((columns - 1)) $bottom"
  echo "cursor 0 $last"
  echo "attribute $attribute"
  for ((i = dropped; i < dropped + rows; i++)); do printf '%s\n' "${text[i]:-}"; done
  for ((i = dropped; i < dropped + rows; i++)); do printf '%s\n' "${attrs[i]:-}"; done
}

# Waits until the buffer is in the state of wait K with every key read from
# the input queue, then makes sure it stays so (the program waits, it does
# not run on).
buffer_in_state() {
  local k=$1 expected=$GUI/expected-$1.txt actual=$GUI/actual-$1.txt
  expected_state "$k" >"$expected" || return 1
  state_matches() { dump_state "$GUI_DUMP" >"$actual" && cmp -s "$expected" "$actual"; }
  waiting_in_state() { state_matches && no_input_waiting; }
  if poll "$KEY_TIMEOUT" waiting_in_state && holds 3 state_matches; then return 0; fi
  diff -u "$expected" "$actual" | sed 's/^/  /' | head -n 40
  return 1
}

# --- the cases ---------------------------------------------------------------------------------

# gui_run NAME COLUMNS ROWS BUFFER_ROWS 'SETUP COMMANDS|...' COMMAND RUNS KEY...
# Opens the console, runs the setup commands, then runs COMMAND RUNS times
# in a row, each time through the whole lesson with the KEYs. Each KEY is
# "xdotool key arguments|waits it ends".
gui_run() {
  local name=$1 columns=$2 rows=$3 buffer_rows=$4 setup=$5 command=$6 runs=$7 line run
  shift 7
  if ! open_console "$columns" "$rows" "$buffer_rows"; then
    check_failed "$name: wine's graphical console opened, ${columns}x$rows"
    return
  fi
  if [ -n "$setup" ]; then
    while IFS= read -r line; do
      cmd_line "$line" || { check_failed "$name: cmd ran '$line'"; return; }
    done < <(tr '|' '\n' <<<"$setup")
  fi
  for ((run = 1; run <= runs; run++)); do
    ((runs == 1)) || name="${name% (run *} (run $run)"
    lesson_run "$name" "$command" "$@" || return
  done
}

# lesson_run NAME COMMAND KEY...: one whole run from cmd's prompt.
lesson_run() {
  local name=$1 command=$2 entry keys count shown=1
  shift 2
  start_lesson "$command" || { check_failed "$name: typed '$command'"; return 1; }
  check "$name: snapshot 1 below the command line, all before it kept" buffer_in_state 1
  for entry in "$@"; do
    IFS='|' read -r keys count <<<"$entry"
    # shellcheck disable=SC2086  # keys holds xdotool arguments
    xdotool key --delay 30 $keys
    shown=$((shown + count))
    if [ "$shown" -le 15 ]; then
      check "$name: $keys -> snapshot $shown, all before it kept" buffer_in_state "$shown"
    fi
  done
  check "$name: the program ends with exit status 0" ends_in_cmd_with_status 0
}

# The program has ended, cmd is back at its prompt, and %errorlevel% is `status`.
ends_in_cmd_with_status() {
  # cmd answers with the line, an empty line and its prompt.
  poll "$KEY_TIMEOUT" at_prompt && cmd_line 'echo exit status %errorlevel%' && row_above_is 2 "exit status $1"
}

# `kupac-demo > out.txt`: nothing is drawn or written, and every key wait
# still takes place: fourteen presses are all read and the program still
# runs; the fifteenth ends it with status 0.
gui_redirected_output() {
  local name="graphical console, output redirected" out=$KUPAC_DIR/out.txt
  rm -f "$out"
  if ! open_console 80 25 150; then
    check_failed "$name: wine's graphical console opened"
    return
  fi
  start_lesson 'kupac-demo > out.txt' || { check_failed "$name: typed the command"; return; }
  local row
  row=$(dump_value cursor "$GUI/before.txt" | cut -d' ' -f2)
  check "$name: fourteen key presses are read" run_in_gui wine "$GUI/console_keys.exe" kupac-demo.exe 14
  check "$name: the program still waits after fourteen" still_waiting
  check "$name: nothing drawn below the command line" nothing_below "$row"
  xdotool key x
  check "$name: the fifteenth key ends it with exit status 0" ends_in_cmd_with_status 0
  check "$name: out.txt stays empty" empty_file "$out"
}

run_in_gui() { (cd "$GUI" && "$@" >>"$GUI/helpers.log" 2>&1); }

# cmd has not come back to its prompt within two seconds (a bound for an
# end that must not come; the keys are known to be read).
still_waiting() { ! poll 2 at_prompt; }

nothing_below() {
  local rows
  rows=$(dump_value size | cut -d' ' -f2)
  [ -z "$(sed -n "$(($1 + 7)),$((rows + 5))p" "$GUI_DUMP" | tr -d ' \n')" ]
}
