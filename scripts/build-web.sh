#!/usr/bin/env bash
# Builds the lesson as one self-contained web page, build/web/kupac-demo.html:
# the lesson and the playground compiled into one WebAssembly module with
# Debian's Emscripten, then the page (web/build_page.js): its ES modules and
# the module's loader bundled by Debian's esbuild into one inline script,
# its style sheet, and the WebAssembly in base64. The page itself needs no
# npm package.
#
# Usage: build-web.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

for tool in em++ emcmake node esbuild; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-web.sh: $tool is missing; run scripts/install-deps.sh web as root (or apt-get install emscripten nodejs esbuild)" >&2
    exit 1
  fi
done

# Debian's em++ finds its JavaScript dependencies there; its cache of
# prebuilt system libraries is used as installed.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc 2>/dev/null || echo 2)
log="$build/web-wasm-configure.log"
mkdir -p "$build"
if ! emcmake cmake -S . -B "$build/web-wasm" -DCMAKE_BUILD_TYPE=MinSizeRel -DKUPAC_WERROR=ON >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
cmake --build "$build/web-wasm" -j "$jobs" --target kupac-page >/dev/null
node web/build_page.js "$build/web-wasm/demo/kupac-page.js" "$build/web-wasm/demo/kupac-page.wasm" \
  "$build/web/kupac-demo.html"
