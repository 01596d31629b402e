#!/usr/bin/env bash
# `make run` as a new user sees it: one short line for the build, then the
# lesson; a build that fails shows its errors.
#
# - `make build` into a fresh build folder prints exactly one line and
#   builds the program.
# - `make run` in an 80 x 24 tmux pane shows that line and then snapshot 1;
#   fifteen keys end the lesson and make with status 0.
# - A build that cannot compile (a forced include of a missing header)
#   fails, and its output names the compiler's error.
#
# Usage: make_run.sh BUILD_FOLDER (made afresh; below the source tree)
source "$(dirname "$0")/tmux_lib.sh"

root=$(cd "$TESTS_DIR/.." && pwd)
build=${1:?build folder}
rm -rf "${root:?}/${build:?}" "$root/$build-broken"
PROGRAM=$root/$build/release/demo/kupac-demo
init_work

out=$(cd "$root" && make build BUILD="$build" 2>&1) || fail "make build failed: $out"
[[ $out == "building $build/release/demo/kupac-demo and kupac-jatszoter" ]] || fail "make build printed: $out"
[[ -x $PROGRAM ]] || fail "make build made no program"
note "make build printed one line: $out"

start_pane 80 24 "cd $(printf %q "$root") && make run BUILD=$(printf %q "$build"); echo \$? > $(printf %q "$WORK/status"); exec sleep 86400"
{
  echo "building $build/release/demo/kupac-demo and kupac-jatszoter"
  expected_rows 1 80
} >"$WORK/expected"
wait_screen "$WORK/expected" || fail "make run did not show the build line and then snapshot 1"
send_key x x x x x x x x x x x x x x x
expect_exit 0
note "make run: the build line, then the lesson; status 0 after 15 keys"

broken=$(cd "$root" && CXXFLAGS='-include /nonexistent/kupac-missing.h' make build BUILD="$build-broken" 2>&1) &&
  fail "a build that cannot compile succeeded"
grep -q 'kupac-missing.h' <<<"$broken" || fail "the failed build did not show the compiler's error: $broken"
grep -q '^build failed' <<<"$broken" || fail "the failed build did not say so: $broken"
rm -rf "${root:?}/${build:?}" "$root/$build-broken"
note "a failed build shows the compiler's error ($(wc -l <<<"$broken") lines)"
