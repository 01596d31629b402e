#!/usr/bin/env bash
# The lesson in a web page: the tests that need no browser
# (scripts/node-tests.sh), then builds build/web/kupac-demo.html and runs
# web/tests/lesson_test.js, panel_test.js, random_test.js, predict_test.js,
# step_link_test.js, phone_step_test.js, own_heap_test.js and
# own_predict_test.js on it, from file://, in each
# browser engine: Debian's Chromium and Firefox ESR (headless) and WebKitGTK
# (MiniBrowser on an Xvfb display of its own); then the printed worksheet
# (worksheet_test.js) in Chromium.
# Writes nothing into the source tree (the pictures the documents show
# come from `make screenshots`).
#
# Usage: web-tests.sh [ENGINE...]   (default: chromium firefox webkit)
#   KUPAC_RANDOM_SEED=N: the random-action test with seed N, not the fixed one.
set -euo pipefail
cd "$(dirname "$0")/.."

engines=("$@")
[ ${#engines[@]} -gt 0 ] || engines=(chromium firefox webkit)

bash scripts/install-deps.sh build web
status=0
bash scripts/node-tests.sh || status=1
bash scripts/build-web.sh build
for engine in "${engines[@]}"; do
  for suite in lesson_test panel_test random_test predict_test step_link_test phone_step_test own_heap_test own_predict_test; do
    node --test-reporter=dot "web/tests/$suite.js" "$engine" || { status=1; echo "web-tests.sh: $suite failed in $engine" >&2; }
  done
done
node --test-reporter=dot web/tests/worksheet_test.js || { status=1; echo "web-tests.sh: worksheet_test failed" >&2; }
exit $status
