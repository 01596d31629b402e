#!/usr/bin/env bash
# The web page's tests that need Node.js only, no browser, under Node's test
# runner. Part of `make check` and of scripts/web-tests.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

node --test --test-reporter=dot \
  web/panel/tests/ \
  web/tests/reader_language_test.js \
  web/tests/inflate_test.js \
  web/tests/minify_test.js
