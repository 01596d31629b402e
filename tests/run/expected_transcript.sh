#!/usr/bin/env bash
# Prints what an 80-column console shows of a kupac-demo run, from the start
# through snapshot K (1 to 15), one screen line per output line, in UTF-8:
# the screen lines of tests/lesson_transcript.txt (written by hand) up to
# its "= wait K" line.
#
# Usage: expected_transcript.sh K
set -euo pipefail

die() { echo "expected_transcript.sh: $*" >&2; exit 2; }

last=${1:-}
if ! [[ $last =~ ^[0-9]+$ ]] || ((last < 1 || last > 15)); then
  die "usage: expected_transcript.sh K (K = 1..15)"
fi
source_file=$(dirname "${BASH_SOURCE[0]}")/../lesson_transcript.txt

wait_no=0
while IFS= read -r line; do
  case $line in
    '|'*) printf '%s\n' "${line#|}" ;;
    '= wait '*)
      wait_no=$((wait_no + 1))
      [[ $line == "= wait $wait_no" ]] || die "'$line' where '= wait $wait_no' belongs"
      ((wait_no < last)) || exit 0
      ;;
    '' | '#'*) ;;
    *) die "not a screen line, a wait or a comment: '$line'" ;;
  esac
done <"$source_file"
die "$source_file has only $wait_no waits"
