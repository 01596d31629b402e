#!/usr/bin/env bash
# Prints what an 80-column console shows of a kupac-demo run, from the start
# through snapshot K (1 to 15), one screen line per output line, in UTF-8.
#
# Everything below is typed in by hand from the program's documented
# behaviour (the script's steps, the state after each step, the snapshot
# layout, the value, flag and trace lines); nothing is captured from a run.
# The program writes code page 852; the terminal shows those letters as
# UTF-8 (á, ü), one character per byte.
#
# Usage: expected_transcript.sh K
# shellcheck disable=SC2034  # the messages are read by name, through ${!name}
set -euo pipefail
export LC_ALL=C.UTF-8

die() { echo "expected_transcript.sh: $*" >&2; exit 2; }

last=${1:-}
if ! [[ $last =~ ^[0-9]+$ ]] || ((last < 1 || last > 15)); then
  die "usage: expected_transcript.sh K (K = 1..15)"
fi

# The frame: 79 asterisks.
frame='*******************************************************************************'

# The eleven step messages (read through the names in the table below).
m_ures='k.Ures -- után'
m_elso_fails='e:=k.Elso -- után => hibás'
m_hibase='k.HibasE -- után => nem hibás'
m_insert_c="e:='C'; k.Kupacba(e) -- után => 1 elem"
m_elso='e:=k.Elso -- után'
m_insert_b="e:='B'; k.Kupacba(e) -- után => 2 elem"
m_insert_d="e:='D'; k.Kupacba(e) -- után => 3 elem"
m_remove_to_2='e:=k.Kupacbol -- után => 2 elem'
m_remove_to_1='e:=k.Kupacbol -- után => 1 elem'
m_remove_last='e:=k.Kupacbol -- után => kiürült'
m_remove_fails='e:=k.Kupacbol -- után => hibás'

# The state each snapshot shows. "-" is an empty slot; slots 4 to 9 stay
# empty for the whole run. Slots above n keep their stale texts.
#        message          bytes  n  flag  slot1 slot2 slot3
steps=(
  ''
  'm_ures              14    0  Nem   -     -     -'
  'm_elso_fails        26    0  Igen  -     -     -'
  'm_hibase            29    0  Nem   -     -     -'
  'm_insert_c          38    1  Nem   C     -     -'
  'm_elso              17    1  Nem   C     -     -'
  'm_insert_b          38    2  Nem   B     C     -'
  'm_elso              17    2  Nem   B     C     -'
  'm_insert_d          38    3  Nem   B     C     D'
  'm_elso              17    3  Nem   B     C     D'
  'm_remove_to_2       31    2  Nem   C     D     D'
  'm_elso              17    2  Nem   C     D     D'
  'm_remove_to_1       31    1  Nem   D     D     D'
  'm_elso              17    1  Nem   D     D     D'
  'm_remove_last       32    0  Nem   D     D     D'
  'm_remove_fails      30    0  Igen  D     D     D'
)

# What the step prints between the previous key wait and its snapshot. The
# value and flag lines start with CR LF after a line that already ended, so
# each shows as an empty line and then the text. The holder starts as the
# empty text, so the failed first read shows e:"".
printed_before() {
  case $1 in
    1 | 4 | 6 | 8) ;;
    2) printf '%s\n' '' 'e:""' ;;
    3) printf '%s\n' '' 'k.HibasE:TRUE' ;;
    5) printf '%s\n' '' 'e:"C"' ;;
    7 | 9) printf '%s\n' '' 'e:"B"' ;;
    10) printf '%s\n' 'n,i:2,1' 'n,i:2,2' '' 'e:"B"' ;;
    11) printf '%s\n' '' 'e:"C"' ;;
    12) printf '%s\n' 'n,i:1,1' '' 'e:"C"' ;;
    13 | 14 | 15) printf '%s\n' '' 'e:"D"' ;;
  esac
}

slot_text() { [[ $1 == - ]] || printf '%s' "$1"; }

snapshot() {
  local name bytes n flag s1 s2 s3 message pad s
  read -r name bytes n flag s1 s2 s3 <<<"${steps[$1]}"
  message=${!name}
  ((${#message} == bytes)) || die "step $1: message has ${#message} letters, table says $bytes"
  # The title is right-aligned in 40 + L div 2 columns.
  pad=$((40 + bytes / 2 - bytes))
  ((pad > 0)) || pad=0
  printf '%s\n' "$frame"
  printf '%*s%s\n' "$pad" '' "$message"
  printf 'Elemszám:%s,  hibás-e:%s\n' "$n" "$flag"
  printf '1.:%s\n' "$(slot_text "$s1")"
  printf '2.:%s\n' "$(slot_text "$s2")"
  printf '3.:%s\n' "$(slot_text "$s3")"
  for s in 4 5 6 7 8 9; do printf '%s.:\n' "$s"; done
  printf '%s\n' "$frame"
}

for ((step = 1; step <= last; step++)); do
  printed_before "$step"
  snapshot "$step"
done
