#!/usr/bin/env bash
# The lesson in a web page: builds build/web/kupac-demo.html and runs it in
# Debian's Chromium, headless, from file:// (web/tests/lesson_test.js). The
# test also writes docs/web-page.png, the page in the middle of the lesson.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-web-deps.sh
bash scripts/build-web.sh build
node web/tests/lesson_test.js docs/web-page.png
