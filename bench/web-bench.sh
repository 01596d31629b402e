#!/usr/bin/env bash
# Builds the lesson page and measures it in Chromium, Firefox ESR and
# WebKitGTK (bench/web-bench.js says what).
#
# Usage: web-bench.sh [ENGINE...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build web
bash scripts/build-web.sh build
node bench/web-bench.js "$@"
