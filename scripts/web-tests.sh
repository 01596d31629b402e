#!/usr/bin/env bash
# The lesson in a web page: the panel's reading, texts and drawing, the
# reader's language, the page's packed and minified scripts, under Node's
# test runner (web/panel/tests/, web/tests/reader_language_test.js,
# web/tests/inflate_test.js, web/tests/minify_test.js), then builds
# build/web/kupac-demo.html
# and runs web/tests/lesson_test.js and panel_test.js on it, from file://,
# in each browser engine: Debian's Chromium and Firefox ESR (headless) and
# WebKitGTK (MiniBrowser on an Xvfb display of its own). Chromium's run also
# writes the screenshots that README.md and docs/web-page.md show:
# docs/web-page.png, docs/web-page-phone.png, docs/web-page-hu.png and
# docs/web-page-phone-panel.png.
#
# Usage: web-tests.sh [ENGINE...]   (default: chromium firefox webkit)
set -euo pipefail
cd "$(dirname "$0")/.."

engines=("$@")
[ ${#engines[@]} -gt 0 ] || engines=(chromium firefox webkit)

bash scripts/install-deps.sh build web
status=0
node --test --test-reporter=dot web/panel/tests/ web/tests/reader_language_test.js web/tests/inflate_test.js \
  web/tests/minify_test.js || status=1
bash scripts/build-web.sh build
for engine in "${engines[@]}"; do
  shots=()
  [ "$engine" = chromium ] && shots=(docs)
  node web/tests/lesson_test.js "$engine" "${shots[@]}" || status=1
  node web/tests/panel_test.js "$engine" "${shots[@]}" || status=1
done
exit $status
