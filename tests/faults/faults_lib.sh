# shellcheck shell=bash disable=SC2034  # the variables set here are read by the tests
# Helpers for the fault tests, on top of the terminal test library (tmux
# servers, bounded polling, captures, the expected screens, shells): the
# process's state from /proc, pty_driver, and the steps of a run.
# Sourced by the tests, which are called as: TEST.sh PROGRAM DRIVER PROBE.

source "$(dirname "${BASH_SOURCE[0]}")/../tmux_lib.sh"

# A failure also shows the end of the pane, when there is one.
fail() {
  echo "FAIL: $*" >&2
  if [[ -n ${SOCKET:-} ]] && tm has-session 2>/dev/null; then
    echo "--- the pane's last rows:" >&2
    capture | tail -n 12 >&2 || true
  fi
  exit 1
}

# init_faults PROGRAM PTY_DRIVER CONSOLE_PROBE
init_faults() {
  init_test "$(realpath -e -- "${1:-}" 2>/dev/null || echo "${1:-}")"
  DRIVER=$(realpath -e -- "${2:-}" 2>/dev/null || echo "${2:-}")
  PROBE=$(realpath -e -- "${3:-}" 2>/dev/null || echo "${3:-}")
  [[ -x $DRIVER ]] || fail "pty_driver not found or not executable: '$DRIVER'"
  [[ -x $PROBE ]] || fail "console_probe not found or not executable: '$PROBE'"
}

# The snapshot frame: 79 asterisks, a snapshot's first and last line.
FRAME=$(printf '*%.0s' {1..79})

# Microseconds since the epoch, without a fork.
now_us() { echo $((${EPOCHREALTIME/./})); }

# proc_stat PID: sets STAT_STATE (R, S, T, Z...) and STAT_CPU (user +
# system time in clock ticks); false once the process is gone. Builtins
# only, so polling it costs no fork.
proc_stat() {
  local line fields
  { IFS= read -r line <"/proc/$1/stat"; } 2>/dev/null || return 1
  read -ra fields <<<"${line##*) }"  # the fields after the name
  STAT_STATE=${fields[0]}
  STAT_CPU=$((fields[11] + fields[12]))  # fields 14 and 15 of the whole line
}

# stopped PID: the process is stopped (Ctrl+Z).
stopped() { proc_stat "$1" && [[ $STAT_STATE == T ]]; }

# ended PID: the process is gone, or has ended and waits to be reaped.
ended() { ! proc_stat "$1" || [[ $STAT_STATE == Z ]]; }

# vm_rss_kb PID
vm_rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# drive ACTION... -- PROGRAM: runs pty_driver, its report in $WORK/drive.out
# (also shown); fails the test when an action failed.
drive() {
  "$DRIVER" "$@" >"$WORK/drive.out" 2>"$WORK/drive.err" || {
    cat "$WORK/drive.out" "$WORK/drive.err" >&2
    fail "pty_driver: an action failed"
  }
  sed 's/^/   driver: /' "$WORK/drive.out"
}

# report_value KEY [N]: the value of the N-th (default 1st) KEY=VALUE in
# the driver's report.
report_value() {
  grep -o "$1=[0-9]*" "$WORK/drive.out" | sed -n "${2:-1}p" | cut -d= -f2
}

# await_snapshot K [suffix]: the pane shows the transcript through snapshot
# K of an 80-column run (exactly, or with "suffix" at its end).
await_snapshot() {
  expected_rows "$1" 80 >"$WORK/expected"
  wait_screen "$WORK/expected" "${2:-exact}" || fail "snapshot $1 not shown"
}

# snapshot_rows K: the rows that step K adds to an 80-column run (its value
# or trace lines, then its snapshot), for screens where other lines (a
# shell's) stand before them.
snapshot_rows() {
  local before=0
  (($1 == 1)) || before=$(expected_rows $(($1 - 1)) 80 | wc -l)
  expected_rows "$1" 80 | tail -n +$((before + 1))
}

# await_step K: the pane ends with the rows of step K.
await_step() {
  snapshot_rows "$1" >"$WORK/expected"
  wait_screen "$WORK/expected" suffix || fail "step $1 not shown at the end of the pane"
}

# ---------------------------------------------------------------- a shell

# shell_start_run NAME: saves the modes to NAME.before and starts the
# program from the shell; waits for snapshot 1.
shell_start_run() {
  rm -f "$WORK/status"
  type_line "stty -g > $1.before; $(printf %q "$PROGRAM")" "before run $1"
  await_step 1
}

# modes_differ_from FILE: the pane's modes (the program's, during a run)
# are not those in FILE.
modes_differ_from() { [[ $(pane_modes) != "$(cat "$1")" ]]; }
