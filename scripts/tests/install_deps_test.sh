#!/usr/bin/env bash
# scripts/install-deps.sh on a PATH of its own: a directory holding only the
# commands each case says are there, a fake `id` (root or not) and a fake
# apt-get that records its calls. Checks what it decides is missing, that it
# prints nothing and runs no apt-get when nothing is, the apt-get calls, the
# message and exit status when not root, and the usage errors. Only groups
# without file entries are checked package by package, so the result does not
# depend on what this machine has installed.
#
# Prints a TAP line per check and the plan at the end; exits non-zero on any
# failure.
# shellcheck disable=SC2317  # functions called through check()
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
ROOT=$PWD
source "$ROOT/tests/check_lib.sh"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
BASH_PATH=$(command -v bash)

# run_installer UID "COMMANDS THERE" ARGS...: runs the installer with only
# those commands on PATH, as that user id; its output in $WORK/out and
# $WORK/err, apt-get's calls in $WORK/apt.log, its status in $status.
run_installer() {
  local uid=$1 there=$2 tool bin=$WORK/bin
  shift 2
  rm -rf "$bin" "$WORK/apt.log" && mkdir -p "$bin"
  for tool in dirname cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
  printf '#!%s\necho %s\n' "$BASH_PATH" "$uid" >"$bin/id"
  # shellcheck disable=SC2016  # expanded when the fake runs
  printf '#!%s\necho "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"%s"\nexit "${FAKE_APT_STATUS:-0}"\n' \
    "$BASH_PATH" "$WORK/apt.log" >"$bin/apt-get"
  for tool in $there; do printf '#!%s\n' "$BASH_PATH" >"$bin/$tool"; done
  chmod +x "$bin"/*
  status=0
  PATH=$bin "$BASH_PATH" "$ROOT/scripts/install-deps.sh" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
}

show() { for f in out err apt.log; do [ -s "$WORK/$f" ] && sed "s/^/  $f: /" "$WORK/$f"; done; return 0; }
expect_status() { [ "$status" -eq "$1" ] || { echo "  exit status $status, expected $1"; show; return 1; }; }
expect_silent() { [ ! -s "$WORK/out" ] && [ ! -s "$WORK/err" ] && return 0; echo "  printed something"; show; return 1; }
expect_no_apt() { [ ! -e "$WORK/apt.log" ] || { echo "  apt-get was run"; show; return 1; }; }

# case: groups | commands there | the packages expected in "installing: ..."
# (empty: nothing missing)
INSTALL_CASES=(
  "build|cmake make|g++"
  "build bench||cmake g++ make valgrind strace gdb"
  "x|Xvfb xdotool xterm st|"
  "x|Xvfb xdotool xterm|stterm"
  "bench|valgrind strace gdb|valgrind"
  "x bench x|Xvfb xdotool valgrind callgrind_annotate strace gdb|xterm stterm"
)

# As root: one apt-get update and one install of exactly the missing
# packages, without recommends, non-interactive; or, with none missing, no
# output and no apt-get at all.
installs_what_is_missing() {
  local groups there=$2 expected=$3 calls
  read -ra groups <<<"$1"
  run_installer 0 "$there" "${groups[@]}"
  expect_status 0 || return 1
  if [ -z "$expected" ]; then
    expect_silent && expect_no_apt
    return
  fi
  calls=$(printf '%s\n' \
    "DEBIAN_FRONTEND=noninteractive -o DPkg::Lock::Timeout=600 update -qq" \
    "DEBIAN_FRONTEND=noninteractive -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $expected")
  if [ "$(cat "$WORK/out")" != "installing: $expected" ] || [ "$(cat "$WORK/apt.log")" != "$calls" ]; then
    echo "  expected: installing: $expected"
    show
    return 1
  fi
}

for entry in "${INSTALL_CASES[@]}"; do
  IFS='|' read -r groups there expected <<<"$entry"
  check "install-deps.sh $groups with '$there' there: ${expected:-nothing} installed" \
    installs_what_is_missing "$groups" "$there" "$expected"
done

not_root_names_the_packages() {
  run_installer 1000 "cmake make" build bench
  expect_status 1 && expect_no_apt || return 1
  grep -q 'not root.*: g++ valgrind strace gdb$' "$WORK/err" || { echo "  message lacks the packages"; show; return 1; }
}
check "not root, packages missing: they are named, exit 1, no apt-get" not_root_names_the_packages

not_root_nothing_missing() {
  run_installer 1000 "cmake g++ make" build
  expect_status 0 && expect_no_apt && expect_silent
}
check "not root, nothing missing: silent, exit 0" not_root_nothing_missing

# Every group on an empty PATH: each package named once, though tmux, Xvfb,
# util-linux and the compilers belong to several groups or entries.
all_names_each_package_once() {
  local package count
  run_installer 1000 "" all
  expect_status 1 || return 1
  for package in tmux xvfb util-linux g++-mingw-w64-x86-64 emscripten valgrind cmake lintian; do
    count=$(grep -o "[: ]$package\( \|$\)" "$WORK/err" | wc -l)
    [ "$count" -eq 1 ] || { echo "  $package named $count times"; show; return 1; }
  done
}
check "all: every group, each package named once" all_names_each_package_once

# --check, even as root: names each missing command with its package and
# the apt-get command, exits 1, installs nothing; silent with none missing.
check_names_what_is_missing() {
  run_installer 0 "cmake" --check build
  expect_status 1 && expect_no_apt || return 1
  if ! grep -qx 'install-deps.sh: missing: g++ (package g++), make (package make)' "$WORK/err" ||
     ! grep -qx 'install-deps.sh: install as root: apt-get install --no-install-recommends g++ make' "$WORK/err"; then
    echo "  message lacks the commands, packages or apt-get command"; show; return 1
  fi
}
check "--check as root, packages missing: named with the install command, exit 1, no apt-get" \
  check_names_what_is_missing

check_nothing_missing() {
  run_installer 0 "cmake g++ make" --check build
  expect_status 0 && expect_no_apt && expect_silent
}
check "--check, nothing missing: silent, exit 0" check_nothing_missing

apt_failure_fails() {
  FAKE_APT_STATUS=100 run_installer 0 "" build
  [ "$status" -ne 0 ] || { echo "  exit status 0 after apt-get failed"; show; return 1; }
}
check "apt-get failing: the installer fails" apt_failure_fails

usage_error() {
  run_installer 0 "" "$@"
  expect_status 2 && expect_no_apt && grep -q '^usage: ' "$WORK/err"
}
check "no group: usage error, exit 2" usage_error
check "an unknown group beside a known one: usage error, exit 2" usage_error build terminals
check "--check without a group: usage error, exit 2" usage_error --check

finish
