#!/usr/bin/env bash
# The release files, built into dist/ (what `make dist` runs):
#   kupac-demo_<version>_amd64.deb                 Debian package (CPack)
#   kupac-demo_<version>_arm64.deb                 the same for arm64
#   kupac-demo-<version>-linux-x86_64.tar.gz       the programs, their manual
#                                                  pages, README, LICENSE
#   kupac-demo-<version>-linux-aarch64.tar.gz      the same for arm64
#   kupac-demo-<version>-windows-x86_64.zip        the programs (.exe),
#                                                  README.txt, LICENSE.txt
#   kupac-demo-<version>.tar.gz                    the sources (git archive)
#   SHA256SUMS
# plus, for every DIST_EXTRA entry "target:file", `make target` and that
# file with the version put before its extension.
#
# Reproducible: the same commit gives the same bytes, wherever the clone is
# and whenever it is built. Every time stamp is the commit's time
# (SOURCE_DATE_EPOCH), the source path is mapped away in the compiler's
# output, archive members are sorted and owned by root, gzip stores no name
# or time, zip no extra attributes.
#
# The Linux programs and packages are built inside a Debian 11 root
# (scripts/debian11_lib.sh: made with debootstrap on the first run, then
# kept), with its g++ 10 and CMake 3.18, natively for amd64 and with its
# aarch64 cross compiler for arm64: they ask for no glibc newer than
# GLIBC_BASELINE (scripts/release_lib.sh), and dpkg-shlibdeps there gives
# the packages' dependencies. This needs root.
#
# The programs are built from the working tree, the source archive from the
# commit (HEAD); with uncommitted changes the two differ, and a warning says so.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
source scripts/debian11_lib.sh
source scripts/release_lib.sh
# Where the sources and the builds go inside the root: the same place for
# every clone, so the programs do not depend on where the clone is.
D11_SRC=/build/kupac-demo
D11_OUT=/build/kupac-demo-release
BUILD=${BUILD:-build}
WORK=$ROOT/$BUILD/dist
OUT=$ROOT/dist
DIST_EXTRA=${DIST_EXTRA:-}

export LC_ALL=C TZ=UTC
umask 022

say() { echo "dist: $*"; }
die() { echo "dist: $*" >&2; exit 1; }

# Every file and directory under $1 gets mode 0644/0755 and the commit's time.
normalise_tree() {
  find "$1" -type d -exec chmod 0755 {} +
  find "$1" -type f -exec chmod go-w,a+r {} +
  find "$1" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
}

# ustar archive of directory $2 (inside $1), members sorted by name.
tar_gz() {
  local parent=$1 dir=$2 out=$3
  tar --create --format=ustar --sort=name --mtime="@$SOURCE_DATE_EPOCH" \
    --owner=0 --group=0 --numeric-owner --directory="$parent" "$dir" | gzip -9n >"$out"
}

build_linux() {
  [ "$(id -u)" -eq 0 ] || die "the Linux programs are built in a Debian 11 root (chroot): run as root"
  d11_ready || die "no Debian 11 root"
  d11_copy_sources "$D11_SRC"
  build_linux_arch amd64 x86_64
  build_linux_arch arm64 aarch64
}

# build_linux_arch DEBIAN_ARCH MACHINE: the package and the archive of one
# architecture.
build_linux_arch() {
  local arch=$1 name=kupac-demo-$VERSION-linux-$2 built=$D11_ROOT$D11_OUT/$1 stage program
  say "building for Linux $arch in the Debian 11 root"
  D11_PASS=SOURCE_DATE_EPOCH d11_run bash "$D11_SRC/scripts/linux-release-build.sh" "$arch" "$D11_SRC" "$D11_OUT/$arch" ||
    die "the $arch build failed"
  mkdir -p "$WORK/linux-$arch" && cp "$built"/*.log "$WORK/linux-$arch/"

  say "Debian package ($arch)"
  cp "$built/kupac-demo_${VERSION}_$arch.deb" "$OUT/"

  say "Linux archive ($arch)"
  stage=$WORK/stage/$name
  mkdir -p "$stage"
  for program in $RELEASE_PROGRAMS; do
    cp "$built/$program" "$built/$program.6" "$stage/"
    check_glibc_baseline "$stage/$program"
  done
  cp README.md LICENSE "$stage/"
  normalise_tree "$stage"
  tar_gz "$WORK/stage" "$name" "$OUT/$name.tar.gz"
}

# The program asks for no glibc newer than the baseline.
check_glibc_baseline() {
  local needed
  needed=$(newest_glibc "$1")
  [ -n "$needed" ] || die "no GLIBC_ symbol versions found in $1"
  within_glibc_baseline "$needed" ||
    die "$1 needs glibc $needed, newer than the $GLIBC_BASELINE the Linux programs keep to"
  say "$(basename "$1") needs glibc $needed or later (the baseline is $GLIBC_BASELINE)"
}

# with_crlf FILE: FILE's lines ended by CR LF, as Windows' Notepad wants them.
with_crlf() { sed -e 's/$/\r/' "$1"; }

build_windows() {
  local dir=$WORK/windows stage=$WORK/stage/$WINDOWS_NAME program members=()
  say "building for Windows"
  CXXFLAGS="-ffile-prefix-map=$ROOT=." LDFLAGS="-Wl,--no-insert-timestamp" \
    cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    >"$WORK/windows-configure.log"
  # shellcheck disable=SC2086  # one word per program
  cmake --build "$dir" -j 2 --target $RELEASE_PROGRAMS >"$WORK/windows-build.log"

  say "Windows zip"
  mkdir -p "$stage"
  sed -e "s/@VERSION@/$VERSION/g" packaging/README-windows.txt >"$WORK/README.txt"
  with_crlf "$WORK/README.txt" >"$stage/README.txt"
  with_crlf LICENSE >"$stage/LICENSE.txt"
  members=("$WINDOWS_NAME/LICENSE.txt" "$WINDOWS_NAME/README.txt")
  for program in $RELEASE_PROGRAMS; do
    x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$dir/demo/$program.exe"
    members+=("$WINDOWS_NAME/$program.exe")
  done
  normalise_tree "$stage"
  # zip's times are local times: TZ=UTC above keeps them the same everywhere.
  (cd "$WORK/stage" && zip -q -X -9 -D "$OUT/$WINDOWS_NAME.zip" "${members[@]}")
}

source_archive() {
  say "source archive"
  git archive --format=tar --prefix="kupac-demo-$VERSION/" HEAD | gzip -9n >"$OUT/kupac-demo-$VERSION.tar.gz"
}

# DIST_EXTRA entries: "make-target:file", e.g. "web:build/web/kupac-demo.html".
extra_files() {
  local entry target file base
  for entry in $DIST_EXTRA; do
    target=${entry%%:*}
    file=${entry#*:}
    say "make $target"
    make --no-print-directory "$target" >"$WORK/make-$target.log"
    [ -f "$file" ] || die "make $target did not build $file"
    base=$(basename "$file")
    cp "$file" "$OUT/${base%.*}-$VERSION.${base##*.}"
  done
}

checksums() {
  (cd "$OUT" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | sort |
    xargs sha256sum >SHA256SUMS)
}

# git, zip, dpkg-dev, the MinGW-w64 and Emscripten compilers, debootstrap...
bash scripts/install-deps.sh build packages || die "the tools the release files need are missing"
git rev-parse --verify -q HEAD >/dev/null || die "not a git checkout with a commit"
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  say "warning: uncommitted changes: the programs include them, the source archive (HEAD) does not"
fi
VERSION=$(project_version "$ROOT")
[ -n "$VERSION" ] || die "no version in CMakeLists.txt's project()"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct HEAD)}
export SOURCE_DATE_EPOCH
WINDOWS_NAME=kupac-demo-$VERSION-windows-x86_64

rm -rf "$WORK" "$OUT"
mkdir -p "$WORK" "$OUT"
say "version $VERSION, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC'))"
build_linux
build_windows
source_archive
extra_files
checksums
say "release files in dist/:"
(cd "$OUT" && ls -l --time-style=+ | tail -n +2 | awk '{ printf "  %9d  %s\n", $5, $NF }')
