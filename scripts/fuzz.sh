#!/usr/bin/env bash
# Builds the libFuzzer targets of the console code (clang++, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for FUZZ_SECONDS seconds (default
# 90) from a temporary copy of its committed seeds in fuzz/corpus/. Prints a
# TAP line per target with its executions and coverage; exits non-zero on any
# crash, sanitizer report or broken invariant, keeping the input under
# build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-90}
build=build/fuzz
targets=(fuzz_key_input fuzz_statement_output)

bash scripts/install-deps.sh build terminal  # clang and its fuzzer runtime among them

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
         -DKUPAC_FUZZ=ON -DKUPAC_WERROR=ON &&
       cmake --build "$build" -j 2 --target "${targets[@]}"; } >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  echo "fuzz targets did not build" >&2
  exit 1
fi

source tests/check_lib.sh
for target in "${targets[@]}"; do
  dir=$work/$target
  mkdir -p "$dir/corpus" "$dir/crashes"
  cp fuzz/corpus/"$target"/* "$dir/corpus/"
  status=0
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/" "$dir/corpus" >"$dir/log" 2>&1 || status=$?

  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$dir/log" | tail -n 1 || true)
  summary="$target: ${executions:-?} executions in ${seconds}s, ${coverage:-no coverage reported},"
  summary+=" corpus $(find "$dir/corpus" -type f | wc -l) inputs"

  if [ "$status" -ne 0 ] || [ -z "$executions" ]; then
    check_failed "$summary (exit status $status)"
    grep -E 'invariant failed|ERROR: |runtime error|SUMMARY|deadly signal|Test unit written' "$dir/log" || tail -n 40 "$dir/log"
    mkdir -p "$build/crashes"
    for input in "$dir"/crashes/*; do
      [ -f "$input" ] || continue
      cp "$input" "$build/crashes/$target-$(basename "$input")"
      echo "input kept as $build/crashes/$target-$(basename "$input"):"
      od -A d -t x1 "$input" | head -n 20
    done
  else
    check_passed "$summary"
  fi
done
finish
