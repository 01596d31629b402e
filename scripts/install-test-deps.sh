#!/usr/bin/env bash
# Installs what the test suite needs and the machine lacks (Debian packages).
set -euo pipefail

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v clang++ >/dev/null || need+=(clang)
command -v tmux >/dev/null || need+=(tmux)
command -v iconv >/dev/null || need+=(libc-bin)
command -v setsid >/dev/null || need+=(util-linux)
command -v dash >/dev/null || need+=(dash)
# The tests in real X terminals: a virtual X server, keys typed through it,
# xterm and st. Without recommends: xterm's recommended luit breaks
# x11-utils, which other tools need.
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v xterm >/dev/null || need+=(xterm)
command -v stterm >/dev/null || command -v st >/dev/null || need+=(stterm)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/share/i18n/locales/hu_HU ] || need+=(locales)  # localedef's sources, for the ISO-8859-2 key test
compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null || need+=(libclang-rt-14-dev)

if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages and not root: install ${need[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
