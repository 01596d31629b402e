#!/usr/bin/env bash
# The lesson in a web page: the tests that need Node.js only
# (scripts/node-tests.sh), then builds build/web/kupac-demo.html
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
bash scripts/node-tests.sh || status=1
bash scripts/build-web.sh build
for engine in "${engines[@]}"; do
  shots=()
  [ "$engine" = chromium ] && shots=(docs)
  node web/tests/lesson_test.js "$engine" "${shots[@]}" || status=1
  node web/tests/panel_test.js "$engine" "${shots[@]}" || status=1
done
exit $status
