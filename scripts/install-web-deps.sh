#!/usr/bin/env bash
# Installs what the web page's build, browser tests and benchmark need and
# the machine lacks: Emscripten, Node.js with npm, and the three browser
# engines the page is proven in: Chromium, Firefox ESR, and WebKitGTK's
# WebKitWebDriver (with MiniBrowser) on Xvfb (Debian packages); then the
# npm packages from the committed lock file. No browser is ever downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v em++ >/dev/null || need+=(emscripten)
command -v chromium >/dev/null || need+=(chromium)
command -v firefox-esr >/dev/null || need+=(firefox-esr)
command -v WebKitWebDriver >/dev/null || need+=(webkit2gtk-driver)
command -v Xvfb >/dev/null || need+=(xvfb)
# The console's font, the same in every engine.
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] || need+=(fonts-dejavu-core)
# Node.js may come from elsewhere than Debian: look for the commands.
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)

if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages and not root: install ${need[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# The npm packages, again whenever the lock file changes.
if ! cmp -s web/package-lock.json web/node_modules/.kupac-installed-lock; then
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp web/package-lock.json web/node_modules/.kupac-installed-lock
fi
