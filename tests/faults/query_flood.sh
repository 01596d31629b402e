#!/usr/bin/env bash
# A flood of input while the start-up cursor query waits for its reply, from
# a terminal that never replies (pty_driver): 20 KB of an OSC string, which
# holds no key, sent as soon as the query is out. More than the keyboard
# reads while it waits for the reply arrives (it reads byte by byte, up to
# 4 KB), and the wait must not turn into a busy loop: the CPU time used up
# to the first snapshot stays under half the query's wait, all of which a
# loop spinning through it would use. The flood ends no key wait, and the
# next key does.
#
# Usage: query_flood.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"
CPU_LIMIT_US=100000

{
  printf '\e]0;'
  printf '%*s' 20000 '' | tr ' ' a
  printf '\a'
} >"$WORK/flood.bin"

drive env:TERM=xterm-256color await:1:'\x1b[6n' sendfile:"$WORK/flood.bin" await:2:"$FRAME" cpu \
  quiet:300 send:x await:4:"$FRAME" close exit:s1 -- "$PROGRAM"
cpu_us=$(report_value cpu_us 1)
note "20 KB of input during the query's wait: ${cpu_us} us CPU up to snapshot 1, snapshot 1 complete at $(report_value at_ms 2) ms"
((cpu_us <= CPU_LIMIT_US)) || fail "the program used ${cpu_us} us of CPU time up to snapshot 1: it spun while the query waited"
