#!/usr/bin/env bash
# Builds the program and its tests into a folder of their own with the given
# compiler (warnings are errors), then runs them there with CTest.
#
# Usage: build_and_test.sh BUILD_FOLDER COMPILER LABEL [CMAKE_ARG...]
#   runs the tests with that CTest label, or every test for the label "all"
set -euo pipefail
cd "$(dirname "$0")/../.."

dir=$1 cxx=$2 label=$3
shift 3
jobs=$(nproc 2>/dev/null || echo 2)

CXX=$cxx cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DKUPAC_TESTS=ON -DKUPAC_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "$jobs" >/dev/null
cd "$dir"
if [ "$label" = all ]; then
  ctest --output-on-failure --no-tests=error -j "$jobs"
else
  ctest --output-on-failure --no-tests=error -j "$jobs" -L "^$label\$"
fi
