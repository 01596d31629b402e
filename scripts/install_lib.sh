# shellcheck shell=bash
# What `make install` puts in place, for the suites that check it: the
# package tests on this machine, the Debian 11 suite in its root. Sourced.

# The installed files, relative to PREFIX.
INSTALLED_FILES="bin/kupac-demo
bin/kupac-jatszoter
share/doc/kupac-demo/README.md
share/doc/kupac-demo/changelog.gz
share/doc/kupac-demo/copyright
share/man/man6/kupac-demo.6.gz
share/man/man6/kupac-jatszoter.6.gz"

# Lists every path under $1 (relative, sorted), with its kind and mode.
tree_listing() { (cd "$1" && find . -mindepth 1 -printf '%y %m %P\n' | sort -k3); }

# installed_files_match DESTDIR PREFIX: the files under DESTDIR are exactly
# the installed files under PREFIX, with modes 755 (the programs) and 644
# (the others); a file named other-program, there before the install, is left out.
installed_files_match() {
  local rel=${2#/} expected actual
  expected=$(while read -r file; do
    case $file in
      bin/*) echo "f 755 $rel/$file" ;;
      *) echo "f 644 $rel/$file" ;;
    esac
  done <<<"$INSTALLED_FILES" | sort -k3)
  actual=$(tree_listing "$1" | grep '^f ' | grep -v '/other-program$')
  [ "$expected" = "$actual" ] || { diff <(echo "$expected") <(echo "$actual") | sed 's/^/  /'; return 1; }
}

tree_is_empty() {
  local left
  left=$(tree_listing "$1")
  [ -z "$left" ] || { echo "  left behind:"; sed 's/^/    /' <<<"$left"; return 1; }
}
