#!/usr/bin/env bash
# The web page's tests that need no browser and no build, under Node's own
# test runner: the panel's reading of the console, its texts and drawing
# (web/panel/tests/), and the reader's language (web/tests/*_test.js that
# drive no browser).
#
# Usage: node-tests.sh
set -euo pipefail
cd "$(dirname "$0")/.."
exec node --test --test-reporter=dot web/panel/tests/ web/tests/reader_language_test.js \
  web/tests/own_commands_test.js
