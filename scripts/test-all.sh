#!/usr/bin/env bash
# Every test, from one CTest run with one summary: the unit and terminal
# tests (tmux, xterm and st under Xvfb) built with g++, and one test per
# further suite (tests/suites/): the same with clang++, the unit tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, what `make run` shows,
# the fuzz targets for a bounded time, the Windows build under wine, the web
# page in Chromium, Firefox and WebKit, the source build with Debian 11's
# CMake 3.18 and g++ 10 in a Debian 11 root, and the install step and
# release files (the web page and the arm64 programs among them). Warnings
# are errors throughout.
#
# One suite alone, after a whole run: (cd build/test-gcc && ctest -L web)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh build terminal x  # this build's tests; each further suite installs its own

build=build/test-gcc
jobs=$(nproc 2>/dev/null || echo 2)
CXX=g++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKUPAC_TESTS=ON -DKUPAC_WERROR=ON -DKUPAC_SUITES=ON >/dev/null
if cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1; then
  cd "$build"
  ctest --output-on-failure --no-tests=error -j "$jobs"
else
  # The further suites build on their own: they still run, and the run fails.
  cat "$build/build.log"
  echo "the g++ build failed; running the further suites only" >&2
  cd "$build"
  ctest --output-on-failure --no-tests=error -j "$jobs" -R '^suite\.' || true
  exit 1
fi
