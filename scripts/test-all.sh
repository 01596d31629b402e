#!/usr/bin/env bash
# Every test: unit and terminal tests (tmux, xterm and st under Xvfb) with
# g++ and clang (warnings are errors), the unit tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, what `make run` shows, the fuzz targets for
# a bounded time, the Windows build under wine, the web page in Chromium,
# Firefox and WebKit, the source build with Debian 11's CMake 3.18 and g++ 10 in a
# Debian 11 root, and the install step and release files (the web page and
# the arm64 programs among them).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh build terminal x  # the CMake tests; every suite below installs its own

jobs=$(nproc 2>/dev/null || echo 2)
failed=()

suite() {  # name, then the command
  local name=$1
  shift
  echo "=== $name"
  if "$@"; then echo "=== $name: ok"; else echo "=== $name: FAILED"; failed+=("$name"); fi
}

build_and_test() {  # build dir, compiler, ctest filter, extra cmake args...
  local dir=$1 cxx=$2 filter=$3
  shift 3
  CXX=$cxx cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DKUPAC_TESTS=ON -DKUPAC_WERROR=ON "$@" >/dev/null &&
    cmake --build "$dir" -j "$jobs" >/dev/null &&
    (cd "$dir" && ctest --output-on-failure -j "$jobs" ${filter:+-R "$filter"})
}

suite "g++: all tests" build_and_test build/test-gcc g++ ""
suite "clang++: all tests" build_and_test build/test-clang clang++ ""
suite "sanitizers: unit tests" build_and_test build/test-asan clang++ "^unit" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
suite "make run: one build line, then the lesson" timeout 900 bash tests/make_run.sh build/make-run-check
[ -f scripts/fuzz.sh ] && suite "fuzzing" bash scripts/fuzz.sh
[ -f tests/windows/wine_tests.sh ] && suite "windows under wine" bash tests/windows/wine_tests.sh
[ -f scripts/web-tests.sh ] && suite "web page in chromium, firefox and webkit" bash scripts/web-tests.sh
[ -f scripts/debian11-tests.sh ] && suite "Debian 11 root: CMake 3.18, g++ 10, whole runs" bash scripts/debian11-tests.sh
[ -f scripts/package-tests.sh ] && suite "install and release files" bash scripts/package-tests.sh

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed suites: ${failed[*]}"
  exit 1
fi
echo "all suites passed"
