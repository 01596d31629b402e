#!/usr/bin/env bash
# Ctrl+Z of a run whose job has two processes: the program under a wrapper
# (`sh -c 'kupac-demo; ...'`, as a launcher script runs it). Ctrl+Z stops
# the wrapper at once, and the shell takes the terminal back, often before
# the program's own stop handler has run; with the job and the shell pinned
# to one CPU (taskset) that happens in about two stops of five. Whoever has
# the terminal by then, the modes the user had come back at every stop.
#
# From an interactive dash (which never touches a job's modes) and bash
# (which sets its own for its prompt), at 80 and 40 columns: CYCLES (default
# 30 under dash, 10 under bash) of Ctrl+Z and `fg` in the first wait. After
# every stop, once the program is stopped and the prompt is shown, the
# terminal's modes read from outside must be those from before the run
# (under dash; bash's prompt has its own), and `stty -g` typed at the prompt
# must read the same. After every `fg` the program waits again in its own
# modes. Fifteen keys then end the run with status 0 and, under dash, the
# modes as before. The number of stops that left other modes is reported;
# such a stop is put right from outside, so that the loop goes on and counts
# them all.
#
# Usage: wrapped_suspend.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"
source "$TESTS_DIR/shell_run_lib.sh"

init_faults "$@"

# The first CPU this test may use: the job runs there alone.
cpu=$(awk '/^Cpus_allowed_list:/ { split($2, range, /[-,]/); print range[1] }' /proc/self/status)

# suspend_loop SHELL COLUMNS CYCLES
suspend_loop() {
  local shell=$1 cols=$2 cycles=$3 cycle pid before wrong=0 k
  start_shell "$shell" "$cols"
  taskset -pc "$cpu" "$(tm display-message -p '#{pane_pid}')" >/dev/null
  type_line "stty -g > run.before; taskset -c $cpu sh -c '$(printf %q "$PROGRAM"); echo \$? > status'" "no prompt at the start"
  prefixed_rows '' 1 "$cols" >"$WORK/expected"
  wait_screen "$WORK/expected" suffix || { echo "  snapshot 1 not shown"; return 1; }
  before=$(<"$WORK/run.before")
  for ((cycle = 1; cycle <= cycles; cycle++)); do
    pid=$(program_pid) || { echo "  cycle $cycle: the program is not running"; return 1; }
    poll "$WAIT_LIMIT_S" process_sleeping "$pid" || { echo "  cycle $cycle: the program is not waiting"; return 1; }
    send_key C-z
    poll "$WAIT_LIMIT_S" stopped "$pid" || { echo "  cycle $cycle: Ctrl+Z did not stop the program"; return 1; }
    poll "$WAIT_LIMIT_S" shell_ready || { echo "  cycle $cycle: no prompt after Ctrl+Z"; return 1; }
    if [[ $shell == dash && $(pane_modes) != "$before" ]]; then
      wrong=$((wrong + 1))
      echo "  cycle $cycle: at the prompt the modes are '$(pane_modes)', before the run '$before'"
      stty -F "$(pane_tty)" "$before"
    fi
    rm -f "$WORK/stopped.modes"
    type_line "stty -g > stopped.modes" "cycle $cycle: no prompt after Ctrl+Z"
    poll "$WAIT_LIMIT_S" test -s "$WORK/stopped.modes" || { echo "  cycle $cycle: stty did not run at the prompt"; return 1; }
    [[ $(<"$WORK/stopped.modes") == "$before" ]] ||
      { echo "  cycle $cycle: stty at the prompt read '$(<"$WORK/stopped.modes")'"; wrong=$((wrong + 1)); }
    type_line fg "cycle $cycle: no prompt for fg"
    poll "$WAIT_LIMIT_S" process_sleeping "$pid" || { echo "  cycle $cycle: the program did not wait again after fg ($(cat /proc/$pid/stat))"; capture | tail -5; return 1; }
    poll "$WAIT_LIMIT_S" modes_differ_from "$WORK/run.before" || { echo "  cycle $cycle: after fg the program's modes are not back"; return 1; }
  done
  note "$wrong of $cycles stops left other modes than the user's"
  for ((k = 0; k < 15; k++)); do send_key x; done
  poll "$WAIT_LIMIT_S" test -s "$WORK/status" || { echo "  the run did not end"; return 1; }
  [[ $(<"$WORK/status") == 0 ]] || { echo "  exit status $(<"$WORK/status")"; return 1; }
  [[ $shell != dash || $(pane_modes) == "$before" ]] || { echo "  after the run the modes are '$(pane_modes)'"; return 1; }
  ((wrong == 0))
}

for cols in 80 40; do
  run_case "dash, $cols columns: Ctrl+Z and fg of a wrapped run" suspend_loop dash "$cols" "${CYCLES:-30}"
  run_case "bash, $cols columns: Ctrl+Z and fg of a wrapped run" suspend_loop bash "$cols" "${CYCLES:-10}"
done
finish
