#!/usr/bin/env bash
# Every byte value through the console: console_probe writes one text of all
# 256 byte values but BEL, BS, LF and CR (252 bytes, in order) with no line
# end, in an 80-column pane below a line already on the screen. No byte
# drives the terminal:
#
# - each byte took exactly one cell: the cursor is 3 rows and 12 columns on
#   from where the text began, and the rows hold, cell for cell, the ASCII
#   letters for 0x20-0x7E, the code page 852 letters for 0x80-0xFF (as
#   iconv maps them), and one visible character, no control, for each
#   control byte and 0x7F;
# - the line above is still there (nothing cleared);
# - the terminal's state as tmux keeps it is as before the text: main
#   screen, cursor shown, no insert, keypad, mouse or origin mode, wrapping
#   on, the whole screen as scroll region, the same title, no bell;
# - text written afterwards shows as written (no character set switched);
# - the probe ends with status 0 and the modes (`stty -g`) as before.
#
# Usage: console_bytes.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

bytes=()
for ((b = 0; b < 256; b++)); do
  ((b == 0x07 || b == 0x08 || b == 0x0A || b == 0x0D)) || bytes+=("$b")
done
((${#bytes[@]} == 252)) || fail "the text must hold 252 bytes"
text=''
for b in "${bytes[@]}"; do printf -v text '%s\\x%02x' "$text" "$b"; done

# What each cell must show: the character, or "" for a control byte's
# glyph (any one visible character).
upper_hex=''
for ((b = 0x80; b < 0x100; b++)); do printf -v upper_hex '%s\\x%02x' "$upper_hex" "$b"; done
upper=$(printf '%b' "$upper_hex" | iconv -f CP852 -t UTF-8) || fail "iconv lacks CP852"
((${#upper} == 128)) || fail "iconv gave ${#upper} characters for the upper half, wanted 128"
expected=()
for b in "${bytes[@]}"; do
  if ((b >= 0x20 && b < 0x7F)); then
    printf -v ch '\\x%02x' "$b"
    printf -v ch '%b' "$ch"
  elif ((b >= 0x80)); then
    ch=${upper:b - 0x80:1}
  else
    ch=''
  fi
  expected+=("$ch")
done

STATE_FORMAT='alt=#{alternate_on} cursor=#{cursor_flag} insert=#{insert_flag} keypad=#{keypad_flag}'
STATE_FORMAT+=' keypad_cursor=#{keypad_cursor_flag} mouse=#{mouse_any_flag} origin=#{origin_flag}'
STATE_FORMAT+=' wrap=#{wrap_flag} region=#{scroll_region_upper}-#{scroll_region_lower}'
STATE_FORMAT+=' title=#{pane_title} bell=#{window_bell_flag}'
terminal_state() { tm display-message -p "$STATE_FORMAT"; }
cursor_at() { [[ $(tm display-message -p '#{cursor_x},#{cursor_y}') == "$1" ]]; }
shows_marker() { [[ $(capture) == marker ]]; }

# The probe waits for a key before the text, after it, and after a short
# text that follows it; the pane's shell records the modes around it.
probe_command=$(printf 'cd %q && stty -g > before && printf "marker\\r\\n" && %q k %q e k t:qx~ e k; echo $? > status; stty -g > after; exec sleep 86400' \
  "$WORK" "$PROBE" "t:$text")
start_pane 80 24 "$probe_command"
poll "$WAIT_LIMIT_S" shows_marker || fail "the pane does not show the marker line"
poll "$WAIT_LIMIT_S" test -s "$WORK/before" || fail "no modes read before the probe"
assert_cursor 0 1
state_before=$(terminal_state)
[[ $state_before == "alt=0 cursor=1 insert=0 keypad=0 keypad_cursor=0 mouse=0 origin=0 wrap=1 region=0-23 "* ]] ||
  fail "the pane did not start in the usual state: $state_before"

send_key Space
poll "$WAIT_LIMIT_S" cursor_at 12,4 ||
  fail "after the text the cursor is at $(tm display-message -p '#{cursor_x},#{cursor_y}'), wanted 12,4"
state_after=$(terminal_state)
[[ $state_after == "$state_before" ]] || fail "the terminal's state changed: before '$state_before', after '$state_after'"
mapfile -t rows < <(tm capture-pane -p)
[[ ${rows[0]} == marker ]] || fail "the line above the text is gone: '${rows[0]}'"
for ((i = 0; i < 252; i++)); do
  row=${rows[1 + i / 80]}
  got=${row:i % 80:1}
  want=${expected[i]}
  where="byte 0x$(printf %02x "${bytes[i]}") (row $((1 + i / 80)), column $((i % 80)))"
  if [[ -n $want ]]; then
    [[ $got == "$want" ]] || fail "$where shows '$got', wanted '$want'"
  else
    [[ -n $got && $got != [[:cntrl:]] ]] || fail "$where shows no visible character"
  fi
done
for r in 1 2 3; do
  ((${#rows[r]} == 80)) || fail "row $r holds ${#rows[r]} characters, wanted 80"
done

send_key Space
poll "$WAIT_LIMIT_S" cursor_at 15,4 ||
  fail "after 'qx~' the cursor is at $(tm display-message -p '#{cursor_x},#{cursor_y}'), wanted 15,4"
mapfile -t rows < <(tm capture-pane -p)
[[ ${rows[4]:12} == 'qx~' ]] || fail "text written after the bytes shows as '${rows[4]:12}', wanted 'qx~'"

send_key Space
expect_exit 0
poll "$WAIT_LIMIT_S" test -s "$WORK/after" || fail "no modes read after the probe"
cmp -s "$WORK/before" "$WORK/after" || fail "modes before '$(cat "$WORK/before")', after '$(cat "$WORK/after")'"
[[ $(terminal_state) == "$state_before" ]] || fail "the terminal's state changed by the end: $(terminal_state)"
note "252 byte values: one cell each, cursor 3 rows + 12 columns on, no state changed; probe status 0, modes as before"
