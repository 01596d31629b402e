#!/usr/bin/env bash
# The quick tier, the loop to use while working (`make check`): built in
# BUILD_DIR/check, the unit tests, the tool installer's test and the tests in
# tmux and pseudo-terminals (the CTest labels unit, scripts, terminal, run and
# faults), then the web page's Node-only tests (scripts/node-tests.sh).
# Needs no root and no network, and installs nothing: a missing tool is
# named, with the command that installs it. `make test` runs everything.
#
# Usage: check.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --check check

build=${1:-build}/check
jobs=$(nproc 2>/dev/null || echo 2)
log=$build/build.log
mkdir -p "$build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKUPAC_TESTS=ON -DKUPAC_WERROR=ON &&
       cmake --build "$build" -j "$jobs"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "check.sh: the build failed (log in $log)" >&2
  exit 1
fi

status=0
(cd "$build" && ctest --progress --output-on-failure --no-tests=error -j "$jobs" \
  -L '^(unit|scripts|terminal|run|faults)$') || status=1
bash scripts/node-tests.sh || status=1
exit $status
