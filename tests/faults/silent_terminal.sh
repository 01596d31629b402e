#!/usr/bin/env bash
# Terminals that do not answer: pty_driver plays a terminal that never
# replies to the start-up cursor query.
#
# - TERM=xterm-256color: the query (ESC [ 6 n) goes out once, before the
#   first snapshot; the first snapshot is complete soon after the query's
#   short wait (the time is reported; only more than a second fails). A
#   cursor report (ESC [ 5 ; 1 R) and a device attributes reply
#   (ESC [ ? 64 ; 1 c) arriving later end no key wait: for 300 ms the
#   program writes nothing and keeps waiting. The next real key shows
#   snapshot 2, and the run ends normally.
# - A reply that comes late and in pieces: ESC [ 150 ms after the query,
#   5 ; 1 R 110 ms later (a slow link). It is the reply, no key: snapshot 1
#   is drawn once, and for 300 ms nothing more; the next key shows
#   snapshot 2.
# - TERM=dumb: no query is sent at all, and the whole run works. Every
#   byte written is text, CR or LF: no ESC, no other control byte; and the
#   lines are those of the hand-written transcript, each ended by CR LF.
#
# Usage: silent_terminal.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"
FIRST_SNAPSHOT_LIMIT_MS=1000  # a guard against waiting forever, not a benchmark
QUERY=$'\e[6n'

count_in_log() { grep -aoF -- "$1" "$WORK/out.log" | wc -l; }

# Before the query's wait ends, nothing of the snapshot is drawn, so the
# query is the first thing written.
drive env:TERM=xterm-256color env:LANG=C.UTF-8 log:"$WORK/out.log" \
  await:2:"$FRAME" send:'\x1b[5;1R' quiet:300 send:'\x1b[?64;1c' quiet:300 \
  send:x await:4:"$FRAME" send:abcdefghijklm await:30:"$FRAME" quiet:100 send:z exit:0 -- "$PROGRAM"
first_ms=$(report_value at_ms 1)
((first_ms <= FIRST_SNAPSHOT_LIMIT_MS)) || fail "silent terminal: snapshot 1 complete only after ${first_ms} ms"
[[ $(head -c ${#QUERY} "$WORK/out.log") == "$QUERY" ]] || fail "silent terminal: the output does not start with the query"
(($(count_in_log "$QUERY") == 1)) || fail "silent terminal: the query went out $(count_in_log "$QUERY") times"
note "silent terminal: one query, snapshot 1 complete ${first_ms} ms after the start; late replies ended no wait"

# The reply in pieces: the time from the query is the driver's.
drive env:TERM=xterm-256color env:LANG=C.UTF-8 log:"$WORK/out.log" \
  await:1:'\x1b[6n' pause:150 send:'\x1b[' pause:110 send:'5;1R' await:2:"$FRAME" quiet:300 count:2:"$FRAME" \
  send:x await:4:"$FRAME" quiet:100 count:4:"$FRAME" send:bcdefghijklmn await:30:"$FRAME" quiet:100 send:z exit:0 \
  -- "$PROGRAM"
note "reply split at 150 ms and 260 ms after the query: one snapshot (complete at $(report_value at_ms 2) ms), no key read from it"

drive env:TERM=dumb env:LANG=C.UTF-8 log:"$WORK/out.log" \
  await:2:"$FRAME" send:a await:4:"$FRAME" send:bcdefghijklmn await:30:"$FRAME" quiet:100 send:z exit:0 -- "$PROGRAM"
(($(count_in_log "$QUERY") == 0)) || fail "TERM=dumb: the cursor query was sent"
(($(count_in_log "$FRAME") == 30)) || fail "TERM=dumb: $(count_in_log "$FRAME") frame lines, wanted 30"
escapes=$(tr -cd '\033' <"$WORK/out.log" | wc -c)
((escapes == 0)) || fail "TERM=dumb: $escapes ESC bytes written"
controls=$(tr -d '\r\n\040-\377' <"$WORK/out.log" | wc -c)
((controls == 0)) || fail "TERM=dumb: $controls control bytes other than CR and LF written"
# Every LF follows a CR, and the text, line by line, is the transcript.
cr_lf=$(grep -c $'\r$' "$WORK/out.log" || true)
lines=$(wc -l <"$WORK/out.log")
((cr_lf == lines)) || fail "TERM=dumb: $((lines - cr_lf)) of $lines line feeds without a CR before them"
expect_text=$("$TESTS_DIR/run/expected_transcript.sh" 15)
got_text=$(tr -d '\r' <"$WORK/out.log")
[[ $got_text == "$expect_text" ]] || {
  diff <(printf '%s\n' "$expect_text") <(printf '%s\n' "$got_text") | head -n 20 >&2
  fail "TERM=dumb: the text written is not the transcript"
}
note "TERM=dumb: $(wc -c <"$WORK/out.log") bytes, no ESC, no control but CR and LF, $lines lines as in the transcript"
note "TERM=dumb: no query, snapshot 1 complete $(report_value at_ms 1) ms after the start, 15 snapshots, status 0"
