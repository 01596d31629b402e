#!/usr/bin/env bash
# The lesson in a web page: builds build/web/kupac-demo.html and runs
# web/tests/lesson_test.js on it, from file://, in each browser engine:
# Debian's Chromium and Firefox ESR (headless) and WebKitGTK (MiniBrowser
# on an Xvfb display of its own). Chromium's run also writes the README's
# screenshots, docs/web-page.png and docs/web-page-phone.png.
#
# Usage: web-tests.sh [ENGINE...]   (default: chromium firefox webkit)
set -euo pipefail
cd "$(dirname "$0")/.."

engines=("$@")
[ ${#engines[@]} -gt 0 ] || engines=(chromium firefox webkit)

bash scripts/install-web-deps.sh
bash scripts/build-web.sh build
status=0
for engine in "${engines[@]}"; do
  shots=()
  [ "$engine" = chromium ] && shots=(docs)
  node web/tests/lesson_test.js "$engine" "${shots[@]}" || status=1
done
exit $status
