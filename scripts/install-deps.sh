#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the release
# files need and this machine lacks, by group; for the web group, then the
# npm packages of the committed lock file.
#
# Usage: install-deps.sh GROUP...     e.g. install-deps.sh build terminal x
#        install-deps.sh all          every group (what `make deps` runs)
#        install-deps.sh --check GROUP...
#                                     only names what is missing and how to
#                                     install it, and exits 1 (`make check`)
#
#   build     CMake, g++ and make: the program and its tests
#   terminal  the unit and terminal tests and the fuzz targets: clang and its
#             fuzzer runtime, tmux, GoogleTest, the locale sources, dash...
#   x         the tests in real X terminals: Xvfb, xdotool, xterm, st
#   windows   the Windows build under wine (tests/windows/wine_tests.sh):
#             MinGW-w64, wine, tmux, Xvfb, xdotool, setxkbmap, the font
#   web       the web page's build and browser tests and its benchmark:
#             Emscripten, Node.js with npm, esbuild, Chromium, Firefox ESR,
#             WebKitGTK's WebKitWebDriver, Xvfb, the font; then the npm
#             packages
#   packages  what the release files (scripts/dist.sh), their tests
#             (scripts/package-tests.sh) and the Debian 11 root's suite need
#             on this machine: debootstrap, qemu-user-static, lintian,
#             dpkg-dev, zip, the MinGW-w64 and Emscripten compilers...
#   debian11  the Debian 11 root's suite (scripts/debian11-tests.sh) on this
#             machine: debootstrap, flock and unshare, tmux, dash, setsid
#   bench     the measurements of bench/run.sh: valgrind, strace, gdb
#   check     the quick tier (`make check`): CMake, g++, GoogleTest, tmux,
#             dash, the locale sources, Node.js and esbuild
#
# Giving no group is a usage error, so that nothing is installed by mistake.
#
# A package counts as there when its command is on PATH or its file exists
# (DEPS_TABLE below), not when dpkg knows it: Node.js, npm or a terminal may
# come from elsewhere than Debian. When nothing is missing it prints nothing
# and runs no apt-get. Otherwise, as root, it prints "installing: ..." and
# runs one apt-get update and one apt-get install; not as root, it names the
# missing packages and exits 1. With --check it never installs, as root or
# not: it names each missing command or file with its package, and the
# command that installs them, and exits 1. Exits 2 on an unknown group. Never
# downloads a browser (PUPPETEER_SKIP_DOWNLOAD=1 for npm).
set -euo pipefail
cd "$(dirname "$0")/.."

GROUPS_KNOWN=(build terminal x windows web packages debian11 bench check)

# One entry a line: the groups it belongs to (comma-separated), what shows
# the package is there, the package. What shows it is there is a command on
# PATH, or with a slash a file (a glob pattern too); "a|b" takes either.
DEPS_TABLE=$(cat <<'END'
build,check               cmake                       cmake
build,check               g++                         g++
build,check               make                        make

terminal                  clang++                     clang
terminal,windows,packages,debian11,check tmux                 tmux
terminal,check            iconv                       libc-bin
terminal,packages,debian11,check setsid                util-linux
terminal,packages,debian11,check dash                  dash
terminal,check            /usr/include/gtest/gtest.h  libgtest-dev
# localedef's sources, for the ISO-8859-2 key test
terminal,check            /usr/share/i18n/locales/hu_HU  locales
# libFuzzer, for scripts/fuzz.sh
terminal                  /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a  libclang-rt-14-dev

# The tests in real X terminals: a virtual X server, keys typed through it,
# xterm and st. Without recommends (as every package here): xterm's
# recommended luit breaks x11-utils, which other tools need.
x,windows,web             Xvfb                        xvfb
x,windows                 xdotool                     xdotool
x                         xterm                       xterm
x                         stterm|st                   stterm

# The cross compiler, also for the release zip; GoogleTest's sources for
# the cross-built unit tests; the US international layout for the dead-key
# run in wine's graphical console.
windows,packages          x86_64-w64-mingw32-g++-posix  g++-mingw-w64-x86-64
windows                   wine                        wine
windows                   /usr/lib/wine/wine64        wine64
windows                   /usr/src/googletest/CMakeLists.txt  googletest
windows                   setxkbmap                   x11-xkb-utils
# The console's font, the same in wine's console and in every browser.
windows,web               /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf  fonts-dejavu-core

# The page is built with Emscripten, also for the release files; Node.js
# builds the page and drives the browsers; esbuild minifies its script.
web,packages              em++                        emscripten
web,packages,check        node                        nodejs
web,packages,check        esbuild                     esbuild
web,packages              npm                         npm
web                       chromium                    chromium
web                       firefox-esr                 firefox-esr
web                       WebKitWebDriver             webkit2gtk-driver
# The printed worksheet's text and pages, read from its PDF.
web                       pdftotext                   poppler-utils

# The release files: the source archive from git, the zip, the glibc
# versions the programs ask for (objdump), the packages' dependencies
# (dpkg-shlibdeps). Their tests: lintian, the manual page (mandoc, man), the
# arm64 programs under qemu-aarch64-static. The Debian 11 root: debootstrap,
# its lock (flock) and mount namespace (unshare); debootstrap by its file, as
# /usr/sbin is not on every user's PATH.
packages                  git                         git
packages                  zip                         zip
packages                  unzip                       unzip
packages                  objdump                     binutils
packages                  dpkg-shlibdeps              dpkg-dev
packages                  lintian                     lintian
packages                  mandoc                      mandoc
packages                  man                         man-db
packages                  qemu-aarch64-static         qemu-user-static
packages,debian11 /usr/sbin/debootstrap       debootstrap
packages,debian11 flock                       util-linux
packages,debian11 unshare                     util-linux

# The measurements: allocations and peak memory, system calls, the idle wait.
bench                     valgrind                    valgrind
bench                     callgrind_annotate          valgrind
bench                     strace                      strace
bench                     gdb                         gdb
END
)

usage_error() {
  echo "install-deps.sh: $1" >&2
  echo "usage: install-deps.sh [--check] GROUP... (${GROUPS_KNOWN[*]}) | all" >&2
  exit 2
}

# Puts the groups asked for, checked, into GROUPS_CHOSEN, with "all" spelt
# out.
choose_groups() {
  local group
  [ $# -gt 0 ] || usage_error "no group given"
  GROUPS_CHOSEN=()
  for group in "$@"; do
    if [ "$group" = all ]; then
      GROUPS_CHOSEN+=("${GROUPS_KNOWN[@]}")
    elif [[ " ${GROUPS_KNOWN[*]} " == *" $group "* ]]; then
      GROUPS_CHOSEN+=("$group")
    else
      usage_error "unknown group: $group"
    fi
  done
}

# is_there SIGN: SIGN's command is on PATH or its file exists (either of
# "a|b").
is_there() {
  local sign alternatives
  IFS='|' read -ra alternatives <<<"$1"
  for sign in "${alternatives[@]}"; do
    if [[ $sign == */* ]]; then
      compgen -G "$sign" >/dev/null && return 0
    else
      command -v "$sign" >/dev/null && return 0
    fi
  done
  return 1
}

# The packages of the groups in $@ that are not there, each once, in the
# table's order: a line "package sign" each, sign being what was looked for.
missing_packages() {
  local groups sign package wanted
  local -A listed=()
  while read -r groups sign package; do
    [[ -z $groups || $groups == '#'* ]] && continue
    [ -z "${listed[$package]:-}" ] || continue
    for wanted in "$@"; do
      if [[ ",$groups," == *",$wanted,"* ]] && ! is_there "$sign"; then
        listed[$package]=1
        echo "$package $sign"
        break
      fi
    done
  done <<<"$DEPS_TABLE"
}

apt_install() {
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "$@" >/dev/null
}

# The npm packages of web/package-lock.json, again whenever the lock changes.
npm_install() {
  cmp -s web/package-lock.json web/node_modules/.kupac-installed-lock && return 0
  echo "installing the npm packages of web/package-lock.json"
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp web/package-lock.json web/node_modules/.kupac-installed-lock
}

# Names what is missing (lines "package sign" in $@), and how to install it.
report_missing() {
  local line need=() what=""
  for line in "$@"; do
    need+=("${line%% *}")
    what+="${what:+, }${line#* } (package ${line%% *})"
  done
  echo "install-deps.sh: missing: $what" >&2
  echo "install-deps.sh: install as root: apt-get install --no-install-recommends ${need[*]}" >&2
  echo "install-deps.sh: (or, as root: bash scripts/install-deps.sh ${GROUPS_CHOSEN[*]})" >&2
}

main() {
  local check_only=0 missing=() need=()
  if [ "${1:-}" = --check ]; then
    check_only=1
    shift
  fi
  choose_groups "$@"
  mapfile -t missing < <(missing_packages "${GROUPS_CHOSEN[@]}")
  if [ $check_only -eq 1 ]; then
    [ ${#missing[@]} -eq 0 ] || { report_missing "${missing[@]}"; exit 1; }
    return 0
  fi
  need=("${missing[@]%% *}")
  if [ ${#need[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "install-deps.sh: missing, and not root to install them: ${need[*]}" >&2
      echo "install-deps.sh: run as root: scripts/install-deps.sh ${GROUPS_CHOSEN[*]}" >&2
      exit 1
    fi
    echo "installing: ${need[*]}"
    apt_install "${need[@]}"
  fi
  if [[ " ${GROUPS_CHOSEN[*]} " == *" web "* ]]; then
    npm_install
  fi
}

main "$@"
