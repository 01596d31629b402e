# shellcheck shell=bash
# Waiting on a condition without fixed sleeps, for every shell test (tmux,
# X terminals, wine). Sourced.

# poll LIMIT_S COMMAND...: runs COMMAND every 20 ms until it succeeds;
# false once LIMIT_S seconds have passed.
poll() {
  local limit=$1 deadline
  shift
  deadline=$((${EPOCHREALTIME/./} + limit * 1000000))
  until "$@"; do
    ((${EPOCHREALTIME/./} < deadline)) || return 1
    sleep 0.02
  done
}

# holds TENTHS COMMAND...: COMMAND keeps succeeding, checked every 0.1 s for
# TENTHS tenths of a second; false at the first check that fails. For a
# change that must not come, once the condition it would undo has been seen.
holds() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" || return 1
    sleep 0.1
  done
}
