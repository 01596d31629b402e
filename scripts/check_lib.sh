# Counting checks for the suites that print PASS/FAIL per check and close
# with 'N passed, M failed'. Sourced.

passed=0
failed=0
pass() { echo "PASS: $1"; passed=$((passed + 1)); }
fail() { echo "FAIL: $1"; failed=$((failed + 1)); }
check() {  # name, then a command that succeeds when the check holds; fails with it
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; return 1; fi
}
# Prints the closing line and exits: non-zero when any check failed.
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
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
