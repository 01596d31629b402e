# shellcheck shell=bash disable=SC2034  # the variables set here are read by the scripts that source it
# What the release scripts share: the programs a release carries, the oldest
# glibc the Linux programs keep to, and the project's version. Sourced by
# scripts/dist.sh, scripts/linux-release-build.sh (inside the Debian 11
# root) and scripts/package-tests.sh.

# The programs every release file carries, each with its manual page in
# section 6.
RELEASE_PROGRAMS="kupac-demo kupac-jatszoter"

# The newest glibc symbol version the Linux release programs may ask for;
# the README's install section names it too.
GLIBC_BASELINE=2.17

# project_version [SOURCE_DIR]: the version in CMakeLists.txt's project().
project_version() {
  sed -n 's/^project(kupac-demo VERSION \([0-9][0-9.]*\) .*/\1/p' "${1:-.}/CMakeLists.txt"
}

# newest_glibc PROGRAM: the newest GLIBC_ symbol version PROGRAM needs, e.g.
# 2.14; empty when it names none.
newest_glibc() {
  objdump -T "$1" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -u -V | tail -n 1
}

# within_glibc_baseline VERSION: VERSION is GLIBC_BASELINE or older.
within_glibc_baseline() {
  [ -n "$1" ] && [ "$(printf '%s\n' "$1" "$GLIBC_BASELINE" | sort -V | tail -n 1)" = "$GLIBC_BASELINE" ]
}
