#!/usr/bin/env bash
# The oldest tools the sources support: inside the Debian 11 root
# (scripts/debian11_lib.sh, made with debootstrap on the first run and kept),
# with its own CMake 3.18, g++ 10 and GoogleTest, a copy of the working tree
#
#   - `make unit` configures, builds the unit tests (warnings are errors) and
#     runs them;
#   - `make build` prints its one line and builds the program;
#   - `make install DESTDIR=...` puts exactly the programs, their manual pages
#     and the documents in place, and `make uninstall` takes them away again;
#   - that program, started inside the root (chroot) from tmux panes outside
#     it, runs the whole lesson with the screen checked against
#     tests/lesson_transcript.txt after every key, steps two waits per
#     extended key, and leaves the terminal's modes as they were after a
#     whole run and after Ctrl+C; the playground, started the same way, given
#     the lesson's operations shows the lesson, and leaves the modes as they
#     were after v, Ctrl+C and Ctrl+Z.
#
# Needs root. Prints a TAP line per check and the plan at the end; exits
# non-zero on any failure. Times the root's set-up (debootstrap and the
# installs when the root is new) and the whole suite.
# shellcheck disable=SC2317  # functions called through check()
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
ROOT=$PWD
WORK=$ROOT/build/debian11-tests
export LC_ALL=C.UTF-8

source "$ROOT/tests/check_lib.sh"
source "$ROOT/scripts/debian11_lib.sh"
source "$ROOT/scripts/install_lib.sh"

# The copy of the sources inside the root.
SRC=/build/kupac-demo-check

in_root() { d11_run sh -c "cd $SRC && $1"; }

root_ready() {
  local start=$SECONDS
  d11_ready && d11_copy_sources "$SRC" || return 1
  echo "  root ready in $((SECONDS - start)) s"
}

make_unit() {
  local log=$WORK/make-unit.log
  in_root 'make unit' >"$log" 2>&1 || { tail -n 30 "$log" | sed 's/^/  /'; return 1; }
  grep -E '^\[  PASSED  \] [0-9]+ tests' "$log" | sed 's/^/  /'
  grep -qE '^\[  PASSED  \] [0-9]+ tests\.$' "$log" && ! grep -q 'FAILED' "$log"
}

make_build() {
  local out
  out=$(in_root 'make build' 2>&1) || { echo "$out" | tail -n 30 | sed 's/^/  /'; return 1; }
  echo "  $out"
  [ "$out" = "building build/release/demo/kupac-demo and kupac-jatszoter" ] &&
    [ -x "$D11_ROOT$SRC/build/release/demo/kupac-demo" ] && [ -x "$D11_ROOT$SRC/build/release/demo/kupac-jatszoter" ]
}

make_install() {
  rm -rf "$D11_ROOT/build/stage"
  in_root 'make install DESTDIR=/build/stage PREFIX=/usr/local' >"$WORK/install.log" 2>&1 ||
    { tail -n 20 "$WORK/install.log" | sed 's/^/  /'; return 1; }
  installed_files_match "$D11_ROOT/build/stage" /usr/local
}

make_uninstall() {
  in_root 'make uninstall DESTDIR=/build/stage' >"$WORK/uninstall.log" 2>&1 ||
    { tail -n 20 "$WORK/uninstall.log" | sed 's/^/  /'; return 1; }
  tree_is_empty "$D11_ROOT/build/stage"
}

# in_root_run SCRIPT ARGS...: a whole-run test of tests/run on the program
# in the root.
in_root_run() {
  local script=$1
  shift
  run_test "$script" "$WORK/chroot/kupac-demo" "$@"
}

runs_in_root_libc() {
  # The root's C library (2.31), not this machine's: the program runs there.
  local libc
  libc=$(d11_run ldd "$SRC/build/release/demo/kupac-demo" | awk '/libc.so.6/ { print $3 }') &&
    d11_run "$libc" | head -n 1 | sed 's/^/  /'
}

start=$SECONDS
rm -rf "$WORK" && mkdir -p "$WORK"
if [ "$(id -u)" -ne 0 ]; then
  check_failed "the Debian 11 root needs root (debootstrap, chroot)"
  finish
fi
if ! bash scripts/install-deps.sh debian11; then
  check_failed "install the Debian 11 root's host tools (debootstrap, tmux, dash)"
  finish
fi
if ! check "the Debian 11 root, and the sources copied into it" root_ready; then
  finish
fi
check "make unit: the unit tests build with CMake 3.18 and g++ 10 (warnings are errors) and pass" make_unit
if check "make build: one line, both programs built" make_build; then
  d11_chroot_wrapper "$SRC/build/release/demo/kupac-demo" "$WORK/chroot"
  check "the program runs on the root's C library" runs_in_root_libc
  check "the whole lesson at 80x24, the transcript after every key" in_root_run full_run.sh 80 24
  check "the whole lesson at 79x24, the transcript after every key" in_root_run full_run.sh 79 24
  check "extended keys end two waits each" in_root_run extended_keys.sh
  check "the terminal's modes after a whole run and after Ctrl+C (status 130)" in_root_run terminal_modes.sh
  d11_chroot_wrapper "$SRC/build/release/demo/kupac-jatszoter" "$WORK/chroot"
  check "the playground: the lesson's operations give the lesson" \
    run_test playground.sh "$WORK/chroot/kupac-jatszoter" lesson
  check "the playground: the terminal's modes after v, Ctrl+C while typing and Ctrl+Z" \
    run_test playground_runs.sh "$WORK/chroot/kupac-jatszoter" modes
fi
if check "make install DESTDIR=... puts the programs, their manual pages and the documents in place" make_install; then
  check "make uninstall leaves the DESTDIR tree empty" make_uninstall
fi
echo "the Debian 11 suite took $((SECONDS - start)) s"
finish
