#!/usr/bin/env bash
# The lesson in a web page: builds build/web/kupac-demo.html and runs
# web/tests/lesson_test.js on it, from file://, in each browser engine:
# Debian's Chromium (headless). The test also writes the README's
# screenshots, docs/web-page.png and docs/web-page-phone.png (Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-web-deps.sh
bash scripts/build-web.sh build
node web/tests/lesson_test.js chromium docs
