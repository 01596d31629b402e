#!/usr/bin/env bash
# Hostile input on the keyboard, through a terminal that pty_driver plays.
#
# 1. Input that holds no key, sent while snapshot 1 waits: CSI sequences with
#    5000 parameter digits, OSC and DCS strings (short, and 20 KB long),
#    APC/PM/SOS strings, replies to queries, mouse and focus reports,
#    bracketed-paste marks. The program draws nothing and keeps waiting;
#    its resident size does not grow (before and after reported).
#    Sequences cut off (CSI, OSC, DCS with no end) are dropped once the
#    input pauses, and the next key ends the wait. Then the run goes on to
#    its normal end: status 0, the terminal's modes as at the start.
# 2. Garbage that holds keys, in one burst while snapshot 1 waits: 4096
#    random bytes (fixed seed; none of the bytes the terminal itself acts
#    on: Ctrl+C, Ctrl+Z, Ctrl+\, Ctrl+S, Ctrl+Q, Ctrl+V, Ctrl+O), invalid
#    and overlong UTF-8, and a 10 KB paste; once in a UTF-8 locale and once
#    in ISO-8859-2. The burst ends the run: all 15 snapshots are drawn, the
#    status is 0 (no crash), the modes are as at the start, and the peak
#    resident size stays near that at snapshot 1.
#
# Usage: bad_input.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"
RSS_GROWTH_LIMIT_KB=1024

# repeat TEXT N
repeat() { local out; printf -v out '%*s' "$2" ''; printf '%s' "${out// /$1}"; }

ESC=$'\e'
{
  printf '%s' "${ESC}[" && repeat 9 5000 && printf '~'      # a numbered key's final byte
  printf '%s' "${ESC}[" && repeat 1 5000 && printf 'A'      # an arrow's final byte
  printf '%s' "${ESC}[?" && repeat 6 5000 && printf 'c'
  printf '%s\a' "${ESC}]0;title"                             # OSC ended by BEL
  printf '%s\\' "${ESC}]2;title${ESC}"                       # OSC ended by ST
  printf '%s\\' "${ESC}P1\$r0m${ESC}"                        # DCS
  printf '%s' "${ESC}]0;" && repeat a 20000 && printf '\a'   # a 20 KB OSC
  printf '%s' "${ESC}P" && repeat q 20000 && printf '%s\\' "${ESC}"  # a 20 KB DCS
  printf '%s\\' "${ESC}_apc${ESC}" "${ESC}^pm${ESC}" "${ESC}Xsos${ESC}"
  printf '%s' "${ESC}[?64;1c" "${ESC}[>41;354;0c" "${ESC}[5;1R" "${ESC}[?2004;2\$y"  # replies
  printf '%s' "${ESC}[<0;10;5M" "${ESC}[<0;10;5m" "${ESC}[M !!"  # mouse reports
  printf '%s' "${ESC}[I" "${ESC}[O" "${ESC}[200~" "${ESC}[201~"  # focus, paste marks
} >"$WORK/keyless.bin"

# The random bytes: a fixed linear congruential sequence.
excluded=" 3 26 28 19 17 22 15 "
seed=20240601 random_hex=''
count=0
while ((count < 4096)); do
  seed=$(((seed * 1103515245 + 12345) % 2147483648))
  byte=$(((seed >> 16) & 255))
  [[ $excluded == *" $byte "* ]] && continue
  printf -v random_hex '%s\\x%02x' "$random_hex" "$byte"
  count=$((count + 1))
done
{
  printf '%b' "$random_hex"
  # Invalid UTF-8: bytes that never lead, lone continuation bytes, overlong
  # forms, a surrogate, past U+10FFFF, five-byte forms, cut-off characters.
  printf '\xff\xfe\x80\xbf\xc0\xaf\xc1\xbf\xe0\x80\xaf\xf0\x80\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80'
  printf '\xf8\x88\x80\x80\x80\xfc\x84\x80\x80\x80\x80\xe2\x82a\xc3\x1b\xf0\x9f\x98'
  # A 10 KB paste: lines of text, each ended as a terminal sends Enter.
  for ((line = 0; line < 180; line++)); do printf 'paste line %03d: the quick brown fox jumps over lazy dogs\r' "$line"; done
} >"$WORK/burst.bin"
(($(stat -c %s "$WORK/burst.bin") > 4096 + 10240)) || fail "the burst is too small"

# 1. No key in it.
drive log:"$WORK/out1.log" await:2:"$FRAME" rss cpu sendfile:"$WORK/keyless.bin" quiet:300 rss cpu \
  send:'\x1b[12' quiet:200 send:a await:4:"$FRAME" \
  send:'\x1b]0;abc' quiet:200 send:b await:6:"$FRAME" \
  send:'\x1bPabc' quiet:200 send:c await:8:"$FRAME" \
  send:defghijklmn await:30:"$FRAME" quiet:100 send:z exit:0 modes:same -- "$PROGRAM"
rss_before=$(report_value rss_kb 1)
rss_after=$(report_value rss_kb 2)
cpu_us=$(($(report_value cpu_us 2) - $(report_value cpu_us 1)))
((rss_after - rss_before <= RSS_GROWTH_LIMIT_KB)) || fail "VmRSS grew from $rss_before to $rss_after kB"
note "$(stat -c %s "$WORK/keyless.bin") bytes holding no key: no wait ended; VmRSS $rss_before -> $rss_after kB; ${cpu_us} us CPU"

# 2. Garbage holding keys, read as UTF-8 and as single bytes (a terminal
# in ISO-8859-2, where every byte is a key).
for locale in C.UTF-8 hu_HU.ISO-8859-2; do
  drive env:LC_ALL="$locale" log:"$WORK/out2.log" await:2:"$FRAME" rss sendfile:"$WORK/burst.bin" exit:0 modes:same \
    -- "$PROGRAM"
  frames=$(grep -aoF -- "$FRAME" "$WORK/out2.log" | wc -l)
  ((frames == 30)) || fail "$locale: the burst run drew $frames frame lines, wanted 30"
  rss_start=$(report_value rss_kb 1)
  rss_peak=$(report_value max_rss_kb 1)
  ((rss_peak - rss_start <= RSS_GROWTH_LIMIT_KB)) || fail "$locale: peak resident size $rss_peak kB, $rss_start kB at snapshot 1"
  note "$locale: $(stat -c %s "$WORK/burst.bin")-byte burst of garbage: 15 snapshots, status 0, modes as at start; VmRSS $rss_start kB at snapshot 1, peak $rss_peak kB"
done
