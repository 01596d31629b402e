# shellcheck shell=bash
# Checks for the suites that run a list of them (Windows, Debian 11, packages,
# fuzzing, the tables of terminal cases), reported in the Test Anything
# Protocol: "ok N - name" or "not ok N - name" per check, the plan "1..N" at
# the end. A failed check is recorded and the suite goes
# on; the tests' `fail` (tmux_lib.sh) ends a test at once instead. Sourced.

checks=0
failed_checks=0
check_passed() { checks=$((checks + 1)); echo "ok $checks - $1"; }
check_failed() { checks=$((checks + 1)); failed_checks=$((failed_checks + 1)); echo "not ok $checks - $1"; }
check() {  # name, then a command that succeeds when the check holds; fails with it
  local name=$1
  shift
  if "$@"; then check_passed "$name"; else check_failed "$name"; return 1; fi
}
# Prints the plan and exits: non-zero when any check failed, or none ran.
finish() {
  echo "1..$checks"
  [ "$failed_checks" -eq 0 ] && [ "$checks" -gt 0 ]
  exit
}

# run_test SCRIPT PROGRAM ARGS...: a whole-run test of tests/run on PROGRAM,
# its report indented; fails with it.
run_test() {
  local script=$1
  shift
  bash "$ROOT/tests/run/$script" "$@" 2>&1 | sed 's/^/  /'
  return "${PIPESTATUS[0]}"
}
