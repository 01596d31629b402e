# shellcheck shell=bash
# The Debian 11 (bullseye) root that the Linux release programs are built in,
# and where the oldest supported tools (CMake 3.18, g++ 10) are tried. Sourced
# by scripts/dist.sh and scripts/debian11-tests.sh; needs root, and the host
# tools that `scripts/install-deps.sh debian11` installs (debootstrap, flock,
# unshare), which both run first.
#
# The root is made once with debootstrap from the Debian mirror this machine's
# apt uses, and kept between runs (outside the clone, so every clone on the
# machine shares it). A root that is missing or was left half-made is made
# again; packages added to D11_PACKAGES are installed into a kept root.
#
#   KUPAC_DEBIAN11_ROOT    where the root lives
#                          (default /var/cache/kupac-demo/debian11-root)
#   KUPAC_DEBIAN11_MIRROR  the Debian mirror (default: the one apt uses here,
#                          else http://deb.debian.org/debian)
#
# The release programs are built at a fixed place inside the root, so two
# clones anywhere give the same bytes; a lock keeps two runs from using the
# root at once.

D11_ROOT=${KUPAC_DEBIAN11_ROOT:-/var/cache/kupac-demo/debian11-root}
D11_SUITE=bullseye
# The compiler and CMake, the aarch64 cross compiler with the arm64 C library
# that dpkg-shlibdeps reads the dependencies from, `file` for CPack, and what
# configuring the tests looks for.
D11_PACKAGES="g++ cmake make dpkg-dev file libgtest-dev g++-aarch64-linux-gnu libc6:arm64 tmux"
D11_ENV=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 TZ=UTC)

d11_say() { echo "debian11: $*"; }

# The http(s) address of the Debian archive in this machine's apt sources.
d11_mirror() {
  local found
  if [[ -n ${KUPAC_DEBIAN11_MIRROR:-} ]]; then
    echo "$KUPAC_DEBIAN11_MIRROR"
    return
  fi
  found=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -oE 'https?://[^ ]+/debian/?( |$)' | grep -v security | head -n 1 | tr -d ' ')
  echo "${found:-http://deb.debian.org/debian}"
}

# d11_run COMMAND...: COMMAND inside the root, with a clean environment (plus
# the variables named in D11_PASS, e.g. "SOURCE_DATE_EPOCH DEB_HOST_ARCH"),
# /proc and /dev mounted in a mount namespace of its own that ends with it.
d11_run() {
  local pass=() name
  for name in ${D11_PASS:-}; do pass+=("$name=${!name}"); done
  unshare --mount --propagation private sh -c '
    root=$1; shift
    mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" && exec chroot "$root" "$@"' \
    sh "$D11_ROOT" "${D11_ENV[@]}" "${pass[@]}" "$@"
}

# Takes the root's lock for the rest of the calling shell (fd 9).
d11_lock() {
  mkdir -p "$(dirname "$D11_ROOT")"
  exec 9>"$D11_ROOT.lock"
  flock 9
}

d11_debootstrap() {
  local new=$D11_ROOT.new mirror start=$SECONDS
  mirror=$(d11_mirror)
  d11_say "making a Debian 11 root in $D11_ROOT from $mirror (debootstrap, a few minutes)"
  rm -rf "$new" "$D11_ROOT"
  debootstrap --variant=minbase "$D11_SUITE" "$new" "$mirror" >"$D11_ROOT.log" 2>&1 ||
    { tail -n 20 "$D11_ROOT.log" >&2; echo "debootstrap failed (log in $D11_ROOT.log)" >&2; return 1; }
  echo "deb $mirror $D11_SUITE main" >"$new/etc/apt/sources.list"
  printf 'APT::Install-Recommends "false";\nAPT::Install-Suggests "false";\n' >"$new/etc/apt/apt.conf.d/90kupac"
  mv "$new" "$D11_ROOT"
  d11_say "debootstrap took $((SECONDS - start)) s"
}

# The packages of D11_PACKAGES that the root lacks.
d11_missing_packages() {
  local pkg
  for pkg in $D11_PACKAGES; do
    d11_run dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

d11_install_packages() {
  # shellcheck disable=SC2034  # d11_run passes it on (D11_PASS)
  local missing start=$SECONDS DEBIAN_FRONTEND=noninteractive D11_PASS=DEBIAN_FRONTEND
  missing=$(d11_missing_packages | tr '\n' ' ')
  [ -n "${missing// /}" ] || return 0
  d11_say "installing in the root: $missing"
  cp -L /etc/resolv.conf "$D11_ROOT/etc/resolv.conf"
  {
    d11_run dpkg --configure -a &&  # finishes an install that was cut short
      d11_run dpkg --add-architecture arm64 &&
      d11_run apt-get -q update &&
      d11_run apt-get -q install -y $missing &&  # one word per package
      d11_run apt-get clean  # the downloaded packages are not needed again
  } >>"$D11_ROOT.log" 2>&1 ||
    { tail -n 20 "$D11_ROOT.log" >&2; echo "installing in the root failed (log in $D11_ROOT.log)" >&2; return 1; }
  d11_say "installing took $((SECONDS - start)) s"
}

# d11_ready: the root, made or brought up to date, locked for this shell.
d11_ready() {
  d11_lock
  [ -x "$D11_ROOT/usr/bin/apt-get" ] && [ ! -e "$D11_ROOT.new" ] || d11_debootstrap || return 1
  d11_install_packages || return 1
  d11_say "root $D11_ROOT: $(d11_run g++ --version | head -n 1), $(d11_run cmake --version | head -n 1)"
}

# d11_copy_sources DIR: the working tree's files, tracked or new but not ignored (as they are now, so
# uncommitted changes too) into DIR inside the root, made afresh.
d11_copy_sources() {
  local inside=$D11_ROOT$1
  rm -rf "$inside" && mkdir -p "$inside" &&
    git ls-files -z --cached --others --exclude-standard | xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf - | tar -xf - -C "$inside"
}

# The whole-run tests find the program's process by its name, so the
# wrappers below that start it another way are named after the program.

# d11_chroot_wrapper PROGRAM DIR: DIR/NAME (NAME being PROGRAM's own)
# starts PROGRAM (a path inside the root) in the root, with the root's own
# C library; the process becomes PROGRAM itself (chroot execs it).
d11_chroot_wrapper() {
  local name
  name=$(basename "$1")
  mkdir -p "$2"
  cat >"$2/$name" <<WRAPPER
#!/bin/sh
exec unshare --mount --propagation private sh -c 'mount --rbind /dev "\$1/dev" && exec chroot "\$1" "\$2"' \\
  sh '$D11_ROOT' '$1'
WRAPPER
  chmod 755 "$2/$name"
}

# d11_qemu_wrapper PROGRAM DIR: DIR/NAME runs the arm64 PROGRAM (a path on
# this machine) under qemu-aarch64-static with the root's arm64 C library;
# qemu is started through a link named as the program, so the process has
# the program's name.
d11_qemu_wrapper() {
  local qemu name
  name=$(basename "$1")
  qemu=$(command -v qemu-aarch64-static) || { echo "no qemu-aarch64-static (package qemu-user-static)" >&2; return 1; }
  mkdir -p "$2/qemu"
  ln -sfn "$qemu" "$2/qemu/$name"
  cat >"$2/$name" <<WRAPPER
#!/bin/sh
QEMU_LD_PREFIX='$D11_ROOT' exec '$2/qemu/$name' '$1'
WRAPPER
  chmod 755 "$2/$name"
}
