#!/usr/bin/env bash
# Builds one Linux release program and its Debian package, with the compiler
# and CMake of the system it runs on: scripts/dist.sh runs it inside the
# Debian 11 root (scripts/debian11_lib.sh), so that the programs ask for no
# glibc newer than GLIBC_BASELINE (scripts/release_lib.sh), and the
# package's dependencies are what that system's dpkg-shlibdeps finds.
#
#   linux-release-build.sh ARCH SOURCE_DIR OUT_DIR
#
# ARCH is amd64 (native) or arm64 (cross-built with g++-aarch64-linux-gnu).
# Leaves in OUT_DIR: the .deb, and each program of RELEASE_PROGRAMS and its
# manual page (PROGRAM and PROGRAM.6: stripped, for the archive). Logs go to OUT_DIR/*.log.
# SOURCE_DATE_EPOCH dates everything the package holds.
set -euo pipefail
arch=${1:?arch} src=${2:?source dir} out=${3:?output dir}
build=$out/build
source "$src/scripts/release_lib.sh"

# Hardening as Debian builds its packages, each architecture's own way of
# protecting returns and jumps.
flags="-ffile-prefix-map=$src=. -fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2"
cmake_args=()
case $arch in
  amd64) flags+=" -fcf-protection" ;;
  arm64)
    flags+=" -mbranch-protection=standard"
    cmake_args+=(-DCMAKE_TOOLCHAIN_FILE="$src/cmake/aarch64-linux-gnu.cmake")
    # dpkg-shlibdeps reads the dependencies of an arm64 program from the
    # arm64 C library's package (libc6:arm64).
    export DEB_HOST_ARCH=arm64
    ;;
  *) echo "linux-release-build.sh: unknown architecture '$arch'" >&2; exit 2 ;;
esac

rm -rf "$out" && mkdir -p "$out"
log() { echo "$out/$1.log"; }
fail_with() { tail -n 30 "$(log "$1")" >&2; echo "linux-release-build.sh: $1 failed ($arch)" >&2; exit 1; }

CXXFLAGS=$flags LDFLAGS="-Wl,-z,relro -Wl,-z,now" \
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr "${cmake_args[@]}" \
  >"$(log configure)" 2>&1 || fail_with configure
# shellcheck disable=SC2086  # one word per program
cmake --build "$build" -j 2 --target $RELEASE_PROGRAMS compressed_docs >"$(log build)" 2>&1 || fail_with build
(cd "$build" && cpack -G DEB) >"$(log cpack)" 2>&1 || fail_with cpack
cp "$build"/packages/*.deb "$out/"
cmake --install "$build" --strip --prefix "$out/install" >"$(log install)" 2>&1 || fail_with install
for program in $RELEASE_PROGRAMS; do
  cp "$out/install/bin/$program" "$build/packaging/$program.6" "$out/"
done
