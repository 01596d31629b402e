#!/usr/bin/env bash
# The install step and the release files.
#
#   - the manual pages (one per program): mandoc finds nothing to report, man
#     renders each at 80 columns without a warning or a line too long;
#   - `make install DESTDIR=...` puts exactly the programs, their manual pages
#     and the documents in place, under PREFIX; `make uninstall` takes exactly
#     those away again and leaves the tree as it was;
#   - `make dist` in two clones of the last commit, in different directories,
#     at different times, with different umasks and time zones, gives
#     byte-identical files, and SHA256SUMS checks;
#   - the Debian packages (amd64 and arm64): their fields, the dependencies
#     that dpkg-shlibdeps finds in the Debian 11 root, their files, the MIT
#     licence in their copyright, lintian reports no error and no warning;
#     the Linux archives (x86_64 and aarch64) and the zip: their members,
#     owners and times, the programs asking for no glibc newer than
#     GLIBC_BASELINE (scripts/release_lib.sh; objdump -T), the licence,
#     README.txt and LICENSE.txt with CR LF;
#     the source archive: every file of the commit, and the program builds
#     from it;
#   - the x86_64 archive's programs run inside the Debian 11 root (glibc
#     2.31); the aarch64 ones under qemu-aarch64-static with the root's arm64
#     C library: the whole lesson, extended keys, the terminal's modes after
#     Ctrl+C, and the playground given the lesson's operations and its modes
#     after v, Ctrl+C and Ctrl+Z; both packages install with dpkg -i in the
#     root (the arm64 one beside the root's libc6:arm64), their programs run
#     the lesson and the playground from there, and dpkg -r removes them;
#   - the zip's programs run under wine (tests/windows/wine_tests.sh with
#     KUPAC_WINDOWS_EXE and KUPAC_WINDOWS_PLAYGROUND_EXE);
#   - as root: the .deb installs with dpkg -i, kupac-demo runs from PATH
#     through the whole lesson in a tmux pane and kupac-jatszoter through the
#     lesson's operations, `man` shows both pages, and dpkg -r leaves no file
#     of the package behind. Never touches a kupac-demo that was there
#     before the test.
#
# Build trees go to build/package-tests/. Prints a TAP line per check (a
# skipped one for what cannot run here) and the plan at the end; exits
# non-zero on any failure.
# shellcheck disable=SC2317  # functions called through check() and the EXIT trap
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
ROOT=$PWD
WORK=$ROOT/build/package-tests
export LC_ALL=C.UTF-8

source "$ROOT/tests/check_lib.sh"
source "$ROOT/scripts/debian11_lib.sh"
source "$ROOT/scripts/install_lib.sh"
source "$ROOT/scripts/release_lib.sh"
skip() { checks=$((checks + 1)); echo "ok $checks - $1 # SKIP"; }

# --- the manual page ----------------------------------------------------------

MAN_BUILD=$WORK/man
man_page() { echo "$MAN_BUILD/packaging/$1.6"; }

configure_man_page() {
  cmake -S "$ROOT" -B "$MAN_BUILD" -DCMAKE_BUILD_TYPE=Release >"$WORK/man-configure.log" 2>&1
}

# mandoc_lint_clean PROGRAM
mandoc_lint_clean() {
  local report
  report=$(mandoc -T lint -W all "$(man_page "$1")" 2>&1)
  [ -z "$report" ] || { sed 's/^/  /' <<<"$report"; return 1; }
}

# man_renders_at_80 PROGRAM SUMMARY: the page's header, NAME line and footer.
man_renders_at_80() {
  local page warnings long line upper
  page=$(MANWIDTH=80 MANPAGER=cat man --warnings=all -l "$(man_page "$1")" 2>"$WORK/man-warnings.txt") || return 1
  warnings=$(cat "$WORK/man-warnings.txt")
  long=$(while IFS= read -r line; do [ ${#line} -le 80 ] || echo "$line"; done <<<"$page")
  [ -z "$warnings" ] || { echo "  man: $warnings"; return 1; }
  [ -z "$long" ] || { echo "  lines over 80 columns:"; sed 's/^/  /' <<<"$long"; return 1; }
  upper=$(tr '[:lower:]' '[:upper:]' <<<"$1")
  grep -q "^$upper(6) " <<<"$page" && grep -qF "$1 - $2" <<<"$page" &&
    grep -qE "^kupac-demo $(project_version "$ROOT") " <<<"$page"
}

# man_summary PROGRAM: what the page's NAME line says of it.
man_summary() {
  case $1 in
    kupac-demo) echo 'a bounded binary min-heap, shown one step at a time' ;;
    kupac-jatszoter) echo "your own operations on the lesson's heap" ;;
  esac
}

# --- make install and make uninstall --------------------------------------------

INSTALL_BUILD=build/package-tests/install  # BUILD for make; make adds /release

# make install with DESTDIR $1 and PREFIX $2 puts exactly the expected files
# under DESTDIR/PREFIX, with modes 755 (the programs) and 644 (the others).
install_puts_files() {
  local destdir=$1 prefix=$2
  make --no-print-directory install BUILD="$INSTALL_BUILD" DESTDIR="$destdir" PREFIX="$prefix" \
    >"$WORK/install.log" 2>&1 || { tail -n 20 "$WORK/install.log" | sed 's/^/  /'; return 1; }
  installed_files_match "$destdir" "$prefix"
}

uninstall_from() {
  make --no-print-directory uninstall BUILD="$INSTALL_BUILD" DESTDIR="$1" >"$WORK/uninstall.log" 2>&1 ||
    { tail -n 20 "$WORK/uninstall.log" | sed 's/^/  /'; return 1; }
}

# A file that was there before the install, in a directory the install uses.
prepare_other_program() {
  mkdir -p "$1/usr/local/bin" && echo 'not ours' >"$1/usr/local/bin/other-program"
}

only_other_program_left() {
  local left
  left=$(tree_listing "$1" | cut -d' ' -f1,3)
  [ "$left" = "$(printf 'd usr\nd usr/local\nd usr/local/bin\nf usr/local/bin/other-program')" ] ||
    { echo "  left behind:"; sed 's/^/    /' <<<"$left"; return 1; }
}

uninstall_leaves_empty() { uninstall_from "$1" && tree_is_empty "$1"; }
uninstall_keeps_other_program() { uninstall_from "$1" && only_other_program_left "$1"; }

fresh_root() { rm -rf "$1" && mkdir -p "$1"; }

install_checks() {
  local root=$WORK/destdir
  fresh_root "$root"
  check "make install DESTDIR=... puts the programs, their manual pages and the documents under /usr/local" \
    install_puts_files "$root" /usr/local
  check "make uninstall leaves the DESTDIR tree empty" uninstall_leaves_empty "$root"

  fresh_root "$root"
  check "make install PREFIX=/opt/kupac puts them under /opt/kupac" install_puts_files "$root" /opt/kupac
  check "make uninstall after PREFIX=/opt/kupac leaves the tree empty" uninstall_leaves_empty "$root"

  fresh_root "$root"
  prepare_other_program "$root"
  check "make install beside a program already in /usr/local/bin" install_puts_files "$root" /usr/local
  check "make uninstall keeps what was there before, and its directories" \
    uninstall_keeps_other_program "$root"
  rm -rf "$root"
}

# --- make dist, twice -------------------------------------------------------------

CLONE_A=$WORK/a/kupac-demo
CLONE_B=$WORK/elsewhere/second/kupac-demo-copy
VERSION=$(project_version "$ROOT")
DEB_AMD64=kupac-demo_${VERSION}_amd64.deb
DEB_ARM64=kupac-demo_${VERSION}_arm64.deb
LINUX_X86_64=kupac-demo-$VERSION-linux-x86_64
LINUX_AARCH64=kupac-demo-$VERSION-linux-aarch64
LINUX_FILES="$DEB_AMD64 $DEB_ARM64 $LINUX_X86_64.tar.gz $LINUX_AARCH64.tar.gz"
WINDOWS=kupac-demo-$VERSION-windows-x86_64
SOURCE=kupac-demo-$VERSION
WEB_PAGE=kupac-demo-$VERSION.html

# make dist in a fresh clone of HEAD at $1, cloned and built with umask $2
# and time zone $3.
dist_in_clone() {
  local clone=$1 mask=$2 zone=$3 log start=$SECONDS
  log=$WORK/dist-$(basename "$clone").log
  rm -rf "$clone" && mkdir -p "$(dirname "$clone")" &&
    (umask "$mask" && export TZ=$zone && git -c advice.detachedHead=false clone -q "$ROOT" "$clone" &&
      cd "$clone" && make --no-print-directory dist >"$log" 2>&1) ||
    { tail -n 30 "$log" | sed 's/^/  /'; return 1; }
  sed -n 's/^dist: \(version .*\)/  \1/p' "$log"
  echo "  make dist took $((SECONDS - start)) s (clone included)"
}

same_release_files() {
  local a=$CLONE_A/dist b=$CLONE_B/dist file differ=0
  [ "$(cd "$a" && ls)" = "$(cd "$b" && ls)" ] || { echo "  different file lists"; return 1; }
  for file in "$a"/*; do
    if cmp -s "$file" "$b/$(basename "$file")"; then
      echo "  same: $(basename "$file") ($(stat -c %s "$file") bytes)"
    else
      echo "  DIFFERENT: $(basename "$file")"
      differ=1
    fi
  done
  [ "$differ" -eq 0 ]
}

checksums_verify() {
  (cd "$CLONE_A/dist" && sha256sum --quiet -c SHA256SUMS) &&
    [ "$(wc -l <"$CLONE_A/dist/SHA256SUMS")" -eq "$(find "$CLONE_A/dist" -mindepth 1 ! -name SHA256SUMS | wc -l)" ]
}

expected_release_files() {
  local name missing=0 others
  for name in $LINUX_FILES "$WINDOWS.zip" "$SOURCE.tar.gz" "$WEB_PAGE" SHA256SUMS; do
    [ -s "$CLONE_A/dist/$name" ] || { echo "  missing: $name"; missing=1; }
  done
  others=$(find "$CLONE_A/dist" -mindepth 1 -printf '%f\n' |
    grep -v -x -e "$DEB_AMD64" -e "$DEB_ARM64" -e "$LINUX_X86_64.tar.gz" -e "$LINUX_AARCH64.tar.gz" \
      -e "$WINDOWS.zip" -e "$SOURCE.tar.gz" -e "$WEB_PAGE" -e SHA256SUMS)
  [ -z "$others" ] || echo "  besides the packages: $(tr '\n' ' ' <<<"$others")"
  [ "$missing" -eq 0 ]
}

# --- the Debian packages ------------------------------------------------------------

# select_arch DEBIAN_ARCH: the package, the archive and their unpacked trees
# that the checks below look at.
select_arch() {
  ARCH=$1
  DEB=kupac-demo_${VERSION}_$ARCH.deb
  case $ARCH in
    amd64) LINUX=$LINUX_X86_64 ;;
    arm64) LINUX=$LINUX_AARCH64 ;;
  esac
  DEB_TREE=$WORK/deb-tree-$ARCH
  LINUX_TREE=$WORK/linux-tree-$ARCH
}

deb() { echo "$CLONE_A/dist/$DEB"; }

deb_field_is() { [ "$(dpkg-deb -f "$(deb)" "$1")" = "$2" ] || { echo "  $1: '$(dpkg-deb -f "$(deb)" "$1")'"; return 1; }; }

deb_fields() {
  deb_field_is Package kupac-demo && deb_field_is Version "$VERSION" &&
    deb_field_is Architecture "$ARCH" && deb_field_is Section education &&
    deb_field_is Priority optional
}

# Depends is what dpkg-shlibdeps in the Debian 11 root finds for the
# package's programs, a libc6 no newer than the glibc baseline.
deb_depends() {
  local found depends dir=$D11_ROOT/build/shlibdeps-check program binaries=()
  depends=$(dpkg-deb -f "$(deb)" Depends)
  rm -rf "$dir" && mkdir -p "$dir/debian/kupac-demo/usr/bin" &&
    printf 'Source: kupac-demo\n\nPackage: kupac-demo\nArchitecture: any\n' >"$dir/debian/control" || return 1
  for program in $RELEASE_PROGRAMS; do
    cp "$DEB_TREE/usr/bin/$program" "$dir/debian/kupac-demo/usr/bin/" || return 1
    binaries+=("debian/kupac-demo/usr/bin/$program")
  done
  found=$(DEB_HOST_ARCH=$ARCH D11_PASS=DEB_HOST_ARCH d11_run sh -c \
    'cd /build/shlibdeps-check && dpkg-shlibdeps -O "$@"' sh "${binaries[@]}" 2>"$WORK/shlibdeps-$ARCH.log")
  echo "  Depends: $depends; dpkg-shlibdeps in the root: $found"
  [ "$found" = "shlibs:Depends=$depends" ] && [[ $depends =~ ^libc6\ \(\>=\ ([0-9.]+)\)$ ]] &&
    within_glibc_baseline "${BASH_REMATCH[1]}"
}

# The package's files, with owners and modes, and every member dated at the
# commit's time.
deb_contents() {
  local listing expected epoch
  listing=$(dpkg-deb -c "$(deb)" | awk '{ print $1, $2, $6 }')
  expected="drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/kupac-demo
-rwxr-xr-x root/root ./usr/bin/kupac-jatszoter
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/kupac-demo/
-rw-r--r-- root/root ./usr/share/doc/kupac-demo/README.md
-rw-r--r-- root/root ./usr/share/doc/kupac-demo/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/kupac-demo/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man6/
-rw-r--r-- root/root ./usr/share/man/man6/kupac-demo.6.gz
-rw-r--r-- root/root ./usr/share/man/man6/kupac-jatszoter.6.gz"
  [ "$listing" = "$expected" ] || { diff <(echo "$expected") <(echo "$listing") | sed 's/^/  /'; return 1; }
  epoch=$(git -C "$CLONE_A" log -1 --format=%ct HEAD)
  ! dpkg-deb --fsys-tarfile "$(deb)" | tar -tv --full-time --utc | grep -qv " $(date -u -d "@$epoch" '+%F %T') "
}

unpack_deb() { rm -rf "$DEB_TREE" && dpkg-deb -x "$(deb)" "$DEB_TREE"; }

# gzip members as Debian wants them: no name and no time in the header
# (bytes 4 to 7 are the time, byte 3 the flags).
plain_gzip() { [ "$(od -An -tx1 -j3 -N5 "$1" | tr -d ' ')" = "0000000000" ] && gzip -t "$1"; }

# The copyright file in Debian's machine-readable format: the authors, the
# MIT licence for every file, and the licence's own text (that of LICENSE,
# each line indented by one blank).
deb_documents() {
  local doc=$DEB_TREE/usr/share/doc/kupac-demo program
  for program in $RELEASE_PROGRAMS; do
    plain_gzip "$DEB_TREE/usr/share/man/man6/$program.6.gz" || { echo "  $program.6.gz"; return 1; }
  done
  plain_gzip "$doc/changelog.gz" &&
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$doc/copyright" &&
    grep -q '^Copyright: 2026 the kupac-demo developers$' "$doc/copyright" &&
    [ "$(grep -c '^License: MIT$' "$doc/copyright")" -eq 2 ] &&
    ! grep -qiE 'GPL|BSD|Apache|public domain|no licence' "$doc/copyright" &&
    licence_text_in_copyright "$doc/copyright" &&
    zcat "$doc/changelog.gz" | head -n 1 | grep -q "^kupac-demo ($VERSION) " &&
    cmp -s "$doc/README.md" "$CLONE_A/README.md"
}

# The copyright file's licence paragraph is LICENSE's permission notice and
# disclaimer (from "Permission is hereby granted" on), blank lines as " .".
licence_text_in_copyright() {
  local want got
  want=$(sed -n '/^Permission is hereby granted/,$p' "$CLONE_A/LICENSE" | sed -e 's/^$/./' -e 's/^/ /')
  got=$(sed -n '/^ Permission is hereby granted/,$p' "$1")
  [ "$want" = "$got" ] || { diff <(echo "$want") <(echo "$got") | sed 's/^/  /'; return 1; }
}

lintian_clean() {
  local rc
  lintian --fail-on error,warning --display-info "$(deb)" >"$WORK/lintian-$ARCH.txt" 2>&1
  rc=$?
  grep -v 'running with root privileges' "$WORK/lintian-$ARCH.txt" | sed 's/^/  /'
  [ "$rc" -eq 0 ] && ! grep -qE '^[EW]: ' "$WORK/lintian-$ARCH.txt"
}

# --- the archives -----------------------------------------------------------------

# Archive members: names, owners, modes, times.
linux_archive_members() {
  local listing expected epoch
  epoch=$(git -C "$CLONE_A" log -1 --format=%ct HEAD)
  listing=$(tar -tvzf "$CLONE_A/dist/$LINUX.tar.gz" --full-time --utc | awk '{ print $1, $2, $4, $5, $6 }')
  expected=$(printf '%s\n' "drwxr-xr-x 0/0 @ $LINUX/" "-rw-r--r-- 0/0 @ $LINUX/LICENSE" \
    "-rw-r--r-- 0/0 @ $LINUX/README.md" \
    "-rwxr-xr-x 0/0 @ $LINUX/kupac-demo" "-rw-r--r-- 0/0 @ $LINUX/kupac-demo.6" \
    "-rwxr-xr-x 0/0 @ $LINUX/kupac-jatszoter" "-rw-r--r-- 0/0 @ $LINUX/kupac-jatszoter.6" |
    sed "s/@/$(date -u -d "@$epoch" '+%F %T')/")
  [ "$listing" = "$expected" ] || { diff <(echo "$expected") <(echo "$listing") | sed 's/^/  /'; return 1; }
}

unpack_linux() { rm -rf "$LINUX_TREE" && mkdir -p "$LINUX_TREE" && tar -xzf "$CLONE_A/dist/$LINUX.tar.gz" -C "$LINUX_TREE"; }

# The archive carries the same programs and manual pages as the package,
# the README and the licence.
linux_matches_deb() {
  local program
  for program in $RELEASE_PROGRAMS; do
    cmp "$LINUX_TREE/$LINUX/$program" "$DEB_TREE/usr/bin/$program" &&
      zcat "$DEB_TREE/usr/share/man/man6/$program.6.gz" | cmp - "$LINUX_TREE/$LINUX/$program.6" || return 1
  done
  cmp "$LINUX_TREE/$LINUX/README.md" "$CLONE_A/README.md" && cmp "$LINUX_TREE/$LINUX/LICENSE" "$CLONE_A/LICENSE"
}

# Each program asks for no glibc newer than the baseline, which the README
# names for the archives.
glibc_within_baseline() {
  local program needed
  for program in $RELEASE_PROGRAMS; do
    needed=$(newest_glibc "$LINUX_TREE/$LINUX/$program")
    echo "  $program: newest GLIBC_ version needed: $needed (the baseline: $GLIBC_BASELINE)"
    within_glibc_baseline "$needed" || return 1
  done
  grep -qF "run on glibc $GLIBC_BASELINE or later" "$LINUX_TREE/$LINUX/README.md" ||
    { echo "  the README does not say the programs run on glibc $GLIBC_BASELINE or later"; return 1; }
}

# --- the Linux programs on Debian 11 and under qemu -----------------------------------

# release_runs DIR: the programs that wrappers in DIR start: the whole
# lesson, extended keys and the modes after Ctrl+C; the playground given
# the lesson's operations, and its modes after v, Ctrl+C and Ctrl+Z.
release_runs() {
  run_test full_run.sh "$1/kupac-demo" 80 24 &&
    run_test extended_keys.sh "$1/kupac-demo" &&
    run_test terminal_modes.sh "$1/kupac-demo" &&
    run_test playground.sh "$1/kupac-jatszoter" lesson &&
    run_test playground_runs.sh "$1/kupac-jatszoter" modes
}

# The x86_64 archive's programs, copied into the root and started there.
x86_64_in_root() {
  local inside=/build/release-check program
  rm -rf "$D11_ROOT$inside" && mkdir -p "$D11_ROOT$inside" || return 1
  for program in $RELEASE_PROGRAMS; do
    cp "$LINUX_TREE/$LINUX/$program" "$D11_ROOT$inside/" && d11_chroot_wrapper "$inside/$program" "$WORK/in-root" ||
      return 1
  done
  release_runs "$WORK/in-root"
}

aarch64_under_qemu() {
  local program
  for program in $RELEASE_PROGRAMS; do
    d11_qemu_wrapper "$LINUX_TREE/$LINUX/$program" "$WORK/qemu" || return 1
  done
  release_runs "$WORK/qemu"
}

# The package installs with dpkg -i in the root, its program runs the whole
# lesson there (arm64: under qemu), and dpkg -r removes it.
deb_in_root() {
  local log=$WORK/root-dpkg-$ARCH.log
  cp "$(deb)" "$D11_ROOT/build/$DEB" &&
    d11_run dpkg -i "/build/$DEB" >"$log" 2>&1 &&
    d11_run dpkg-query -W -f='${Status} ${Architecture}\n' kupac-demo | grep -qx "install ok installed $ARCH" ||
    { sed 's/^/  /' "$log"; d11_run dpkg -r kupac-demo >/dev/null 2>&1; return 1; }
  local program
  for program in $RELEASE_PROGRAMS; do
    if [ "$ARCH" = amd64 ]; then
      d11_chroot_wrapper "/usr/bin/$program" "$WORK/deb-in-root"
    else
      d11_qemu_wrapper "$D11_ROOT/usr/bin/$program" "$WORK/deb-in-root"
    fi
  done
  run_test full_run.sh "$WORK/deb-in-root/kupac-demo" 80 24 &&
    run_test playground.sh "$WORK/deb-in-root/kupac-jatszoter" lesson
  local rc=$?
  d11_run dpkg -r kupac-demo >>"$log" 2>&1 && [ ! -e "$D11_ROOT/usr/bin/kupac-demo" ] &&
    ! d11_run dpkg-query -W -f='${Status}' kupac-demo 2>/dev/null | grep -q ' installed$' || return 1
  rm -f "$D11_ROOT/build/$DEB"
  return "$rc"
}

WINDOWS_TREE=$WORK/windows-tree
unpack_zip() {
  rm -rf "$WINDOWS_TREE" && mkdir -p "$WINDOWS_TREE" &&
    unzip -q "$CLONE_A/dist/$WINDOWS.zip" -d "$WINDOWS_TREE"
}

zip_members() {
  local listing
  unzip -tq "$CLONE_A/dist/$WINDOWS.zip" >/dev/null || return 1
  listing=$(zipinfo -1 "$CLONE_A/dist/$WINDOWS.zip")
  [ "$listing" = "$(printf '%s\n' "$WINDOWS/LICENSE.txt" "$WINDOWS/README.txt" "$WINDOWS/kupac-demo.exe" \
    "$WINDOWS/kupac-jatszoter.exe")" ] ||
    { echo "  members: $listing"; return 1; }
  # No extra fields (they would carry times and owners of the build).
  ! zipinfo -v "$CLONE_A/dist/$WINDOWS.zip" | grep 'length of extra field' | grep -qv ': *0 bytes'
}

# crlf_text FILE: every line of FILE ends in CR LF, and no CR stands elsewhere.
crlf_text() {
  local lines crlf
  lines=$(wc -l <"$1")
  crlf=$(grep -c $'\r$' "$1")
  echo "  $(basename "$1"): $lines lines, $crlf ending in CR LF"
  [ "$lines" -gt 10 ] && [ "$lines" -eq "$crlf" ] && [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' ')" = 0d0a ] &&
    ! grep -q $'\r.' "$1"
}

readme_txt_crlf() {
  local readme=$WINDOWS_TREE/$WINDOWS/README.txt
  crlf_text "$readme" && grep -q "version $VERSION" "$readme" && grep -q 'double-click\|Double-click' "$readme" &&
    grep -q 'cmd' "$readme" && grep -q 'Ctrl+C' "$readme" && grep -q 'kupac-jatszoter' "$readme" &&
    grep -q 'MIT' "$readme"
}

# LICENSE.txt is LICENSE with CR LF line ends.
licence_txt() {
  local licence=$WINDOWS_TREE/$WINDOWS/LICENSE.txt
  crlf_text "$licence" && tr -d '\r' <"$licence" | cmp -s - "$CLONE_A/LICENSE" &&
    grep -q '^MIT License' "$licence" && grep -q '^Copyright (c) 2026 the kupac-demo developers' "$licence"
}

zip_exe_under_wine() {
  KUPAC_WINDOWS_EXE=$WINDOWS_TREE/$WINDOWS/kupac-demo.exe \
    KUPAC_WINDOWS_PLAYGROUND_EXE=$WINDOWS_TREE/$WINDOWS/kupac-jatszoter.exe \
    bash "$ROOT/tests/windows/wine_tests.sh" >"$WORK/wine.log" 2>&1
  local rc=$?
  grep -E '^(ok|not ok|checking|1\.\.)' "$WORK/wine.log" | sed 's/^/  /'
  [ "$rc" -eq 0 ]
}

# The source archive holds exactly the commit's files, and the program builds from it.
source_archive_complete() {
  local listed committed
  listed=$(tar -tzf "$CLONE_A/dist/$SOURCE.tar.gz" | grep -v '/$' | sed "s|^$SOURCE/||" | sort)
  committed=$(git -C "$CLONE_A" ls-tree -r --name-only HEAD | sort)
  [ "$listed" = "$committed" ] || { diff <(echo "$committed") <(echo "$listed") | head -n 20 | sed 's/^/  /'; return 1; }
}

builds_from_source_archive() {
  local tree=$WORK/source-tree
  rm -rf "$tree" && mkdir -p "$tree" && tar -xzf "$CLONE_A/dist/$SOURCE.tar.gz" -C "$tree" &&
    cmake -S "$tree/$SOURCE" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release >"$WORK/source-build.log" 2>&1 &&
    cmake --build "$tree/build" -j 2 --target kupac-demo kupac-jatszoter >>"$WORK/source-build.log" 2>&1 &&
    [ -x "$tree/build/demo/kupac-demo" ] && [ -x "$tree/build/demo/kupac-jatszoter" ] || { tail -n 20 "$WORK/source-build.log" | sed 's/^/  /'; return 1; }
}

# --- installing the package (root only) ---------------------------------------------

WE_INSTALLED=0

remove_if_we_installed() {
  if [ "$WE_INSTALLED" -eq 1 ] && dpkg-query -W kupac-demo >/dev/null 2>&1; then
    echo "cleaning up: dpkg -r kupac-demo (installed by this test)"
    dpkg -r kupac-demo >/dev/null 2>&1
  fi
}
trap remove_if_we_installed EXIT
trap 'exit 130' INT TERM HUP  # the EXIT trap runs on these too

# Why the install steps cannot run here, if they cannot.
install_blocker() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "not root"
  elif dpkg-query -W -f='${Status}' kupac-demo 2>/dev/null | grep -qv 'not-installed'; then
    echo "a kupac-demo package is already on this machine, and this test removes only what it installed"
  else
    local path
    while read -r path; do
      [ -e "$path" ] && { echo "$path already exists, and this test removes only what it installed"; return; }
    done < <(dpkg-deb -c "$(deb)" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }')
  fi
}

deb_installs() {
  WE_INSTALLED=1
  dpkg -i "$(deb)" >"$WORK/dpkg-install.log" 2>&1 || { sed 's/^/  /' "$WORK/dpkg-install.log"; return 1; }
  dpkg-query -W -f='${Status}' kupac-demo | grep -q '^install ok installed$'
}

runs_from_path() {
  local lesson playground
  lesson=$(command -v kupac-demo) || { echo "  kupac-demo is not on PATH"; return 1; }
  playground=$(command -v kupac-jatszoter) || { echo "  kupac-jatszoter is not on PATH"; return 1; }
  echo "  $lesson, $playground"
  [ "$lesson" = /usr/bin/kupac-demo ] && bash "$ROOT/tests/run/full_run.sh" "$lesson" 80 24 &&
    [ "$playground" = /usr/bin/kupac-jatszoter ] && bash "$ROOT/tests/run/playground.sh" "$playground" lesson
}

man_shows_pages() {
  local page program upper
  for program in $RELEASE_PROGRAMS; do
    [ "$(man -w "$program")" = "/usr/share/man/man6/$program.6.gz" ] ||
      { echo "  man -w $program: $(man -w "$program" 2>&1)"; return 1; }
    page=$(MANWIDTH=80 MANPAGER=cat man "$program" 2>&1) || return 1
    upper=$(tr '[:lower:]' '[:upper:]' <<<"$program")
    grep -q "^$upper(6) " <<<"$page" && grep -q '^EXIT STATUS' <<<"$page" &&
      grep -qF "$program - $(man_summary "$program")" <<<"$page" || { echo "  man $program"; return 1; }
  done
}

# After dpkg -r, nothing dpkg -L listed is left, except directories that
# other packages also own.
removal_leaves_nothing() {
  local listed path left=()
  listed=$(dpkg -L kupac-demo) || return 1
  dpkg -r kupac-demo >"$WORK/dpkg-remove.log" 2>&1 || { sed 's/^/  /' "$WORK/dpkg-remove.log"; return 1; }
  WE_INSTALLED=0
  while read -r path; do
    [ -z "$path" ] || [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path (directory of no other package)")
    elif [ -e "$path" ] || [ -L "$path" ]; then
      left+=("$path")
    fi
  done <<<"$listed"
  echo "  dpkg -L listed $(wc -l <<<"$listed") paths"
  [ ${#left[@]} -eq 0 ] || { printf '  left behind: %s\n' "${left[@]}"; return 1; }
  ! dpkg-query -W -f='${Status}' kupac-demo 2>/dev/null | grep -q ' installed$'
}

# --- the checks -------------------------------------------------------------------

mkdir -p "$WORK"
# The release tools, and MinGW-w64 with wine for the zip's program.
if ! bash scripts/install-deps.sh build packages windows; then
  check_failed "install what the package tests need"
  finish
fi
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "note: uncommitted changes are not in the clones that make dist runs in"
fi

if configure_man_page; then
  for program in $RELEASE_PROGRAMS; do
    check "manual page of $program: mandoc -T lint reports nothing" mandoc_lint_clean "$program"
    check "manual page of $program: man renders it at 80 columns, no warning, no line too long" \
      man_renders_at_80 "$program" "$(man_summary "$program")"
  done
else
  check_failed "configure the manual page (log in $WORK/man-configure.log)"
fi

install_checks

if ! check "make dist in a clone of HEAD" dist_in_clone "$CLONE_A" 022 UTC; then
  finish
fi
check "make dist in a second clone elsewhere, later, umask 027, TZ=Asia/Tokyo" \
  dist_in_clone "$CLONE_B" 027 Asia/Tokyo
check "the two make dist runs give byte-identical files" same_release_files
check "the release files are there" expected_release_files
check "SHA256SUMS lists every release file and checks" checksums_verify

for arch in amd64 arm64; do
  select_arch "$arch"
  check "Debian package ($ARCH): name, version, architecture, section education" deb_fields
  check "Debian package ($ARCH): files, root-owned, modes, every member dated at the commit" deb_contents
  if check "Debian package ($ARCH) unpacks" unpack_deb; then
    check "Debian package ($ARCH): compressed manual pages and changelog, copyright: the authors and the MIT licence" \
      deb_documents
    check "Debian package ($ARCH): Depends is what dpkg-shlibdeps finds in the Debian 11 root, libc6 2.17 at most" \
      deb_depends
  fi
  check "lintian ($ARCH): no error, no warning" lintian_clean

  check "Linux archive ($LINUX): members sorted, root-owned, dated at the commit" linux_archive_members
  if check "Linux archive ($LINUX) unpacks" unpack_linux; then
    check "Linux archive ($LINUX): the package's programs and manual pages, the README and LICENSE" linux_matches_deb
    check "Linux archive ($LINUX): glibc $GLIBC_BASELINE at most, as the README says" glibc_within_baseline
    if [ "$ARCH" = amd64 ]; then
      check "Linux archive ($LINUX): in the Debian 11 root, the lesson (keys, modes) and the playground (lesson, modes)" \
        x86_64_in_root
    else
      check "Linux archive ($LINUX): under qemu, the lesson (keys, modes) and the playground (lesson, modes)" \
        aarch64_under_qemu
    fi
  fi
  check "Debian package ($ARCH): dpkg -i in the Debian 11 root, the lesson and the playground from /usr/bin, dpkg -r" \
    deb_in_root
done
select_arch amd64  # the package installed on this machine below

check "Windows zip: LICENSE.txt, README.txt, kupac-demo.exe and kupac-jatszoter.exe, no extra fields" zip_members
if check "Windows zip unpacks" unpack_zip; then
  check "Windows zip: README.txt has CR LF line ends and says how to start both programs, the keys, the licence" \
    readme_txt_crlf
  check "Windows zip: LICENSE.txt is the licence with CR LF line ends" licence_txt
  check "Windows zip: its programs run under wine (the lesson; the playground's operations)" zip_exe_under_wine
fi

check "source archive: exactly the files of the commit" source_archive_complete
check "source archive: the program builds from it" builds_from_source_archive

blocker=$(install_blocker)
if [ -n "$blocker" ]; then
  skip "installing the Debian package: $blocker"
else
  if check "dpkg -i installs the package" deb_installs; then
    check "kupac-demo and kupac-jatszoter run from PATH (the whole lesson; the lesson's operations)" runs_from_path
    check "man kupac-demo and man kupac-jatszoter show their pages" man_shows_pages
    check "dpkg -r leaves no file of the package behind" removal_leaves_nothing
  fi
fi
finish
