# shellcheck shell=bash
# The playground's heap and screen, modelled from the heap's rules and the
# snapshot's layout, for the tests that drive kupac-jatszoter: in tmux
# (tests/run/playground_lib.sh) and in wine's console
# (tests/windows/wine_tests.sh). Sourced. The sourcing test defines
# pg_send, which sends its arguments (tmux send-keys arguments) to the
# program; each pg_ action sends the keys of one command and adds what it
# should show to the expected lines, $PG_LINES, and the row being written,
# $PG_ROW.
#
# Texts are held in UTF-8, as typed; they are compared, and messages are
# measured and cut, by their code page 852 bytes, which is how the program
# holds them.

PG_PROMPT='> parancs (b k e h u v): '
PG_TEXT_PROMPT=', szöveg: '
PG_FRAME=$(printf '%*s' 79 '' | tr ' ' '*')
PG_HELP=(
  '> Saját kupac: egy billentyű egy parancs (nagybetűvel is).'
  '> b: Kupacba, utána a szöveg és Enter (Esc: mégse)   k: Kupacbol   e: Elso'
  '> h: HibasE   u: Ures   v: vége'
)

# cp852_bytes TEXT: the length of TEXT in code page 852.
cp852_bytes() { printf '%s' "$1" | iconv -f UTF-8 -t CP852 | wc -c; }

# cp852_cut TEXT: TEXT's first 255 bytes in code page 852, back in UTF-8.
cp852_cut() { printf '%s' "$1" | iconv -f UTF-8 -t CP852 | head -c 255 | iconv -f CP852 -t UTF-8; }

# cp852_less A B: A sorts before B, by unsigned bytes in code page 852 (a proper
# prefix first), as sort does in the C locale.
cp852_less() {
  [[ $1 != "$2" ]] || return 1
  local first
  first=$(printf '%s\n%s\n' "$1" "$2" | iconv -f UTF-8 -t CP852 | LC_ALL=C sort | head -n 1 | iconv -f CP852 -t UTF-8)
  [[ $first == "$1" ]]
}

# pg_model_start FILE: the start: an empty heap's snapshot, the help rows,
# the prompt; the expected lines go to FILE.
pg_model_start() {
  PG_LINES=$1
  PG_N=0
  PG_SLOT=('' '' '' '' '' '' '' '' '' '')  # slots 1 to 9; [0] unused
  PG_FLAG=0
  PG_E=''
  PG_HOLDER=''
  : >"$PG_LINES"
  pg_snapshot 'k -- kezdet'
  local row
  for row in "${PG_HELP[@]}"; do pg_line "$row"; done
  PG_ROW=$PG_PROMPT
}

pg_line() { printf '%s\n' "$1" >>"$PG_LINES"; }
pg_end_row() {
  pg_line "$PG_ROW"
  PG_ROW=$PG_PROMPT
}

pg_snapshot() {
  local message len pad s
  message=$(cp852_cut "$1")
  len=$(cp852_bytes "$message")
  pad=$((40 + len / 2 - len))
  ((pad > 0)) || pad=0
  pg_line "$PG_FRAME"
  pg_line "$(printf '%*s' "$pad" '')$message"
  pg_line "Elemszám:$PG_N,  hibás-e:$( ((PG_FLAG)) && echo Igen || echo Nem)"
  for ((s = 1; s <= 9; s++)); do pg_line "$s.:${PG_SLOT[s]}"; done
  pg_line "$PG_FRAME"
}

pg_swap() {
  local t=${PG_SLOT[$1]}
  PG_SLOT[$1]=${PG_SLOT[$2]}
  PG_SLOT[$2]=$t
}

# The sift-down from slot $1: a trace line, then down to the smaller child
# (the right one when the two are equal) while it is smaller.
pg_sift_down() {
  local i=$1 l=$((2 * $1)) r=$((2 * $1 + 1)) c
  pg_line "n,i:$PG_N,$i"
  ((l <= PG_N)) || return 0
  c=$l
  if ((r <= PG_N)) && ! cp852_less "${PG_SLOT[l]}" "${PG_SLOT[r]}"; then c=$r; fi
  if cp852_less "${PG_SLOT[c]}" "${PG_SLOT[i]}"; then
    pg_swap "$i" "$c"
    pg_sift_down "$c"
  fi
}

pg_value_line() {
  pg_line ''
  pg_line "e:\"$PG_E\""
}

# pg_command LETTER: the key and its echo on the prompt's row.
pg_command() {
  pg_send -l "$1"
  PG_ROW+=$1
  [[ $1 == b ]] || pg_end_row
}

# pg_store TEXT: the heap's part of an insertion.
pg_store() {
  local i
  PG_E=$1
  if ((PG_N == 9)); then
    PG_FLAG=1
    pg_snapshot "e:='$1'; k.Kupacba(e) -- után => hibás"
    return
  fi
  PG_N=$((PG_N + 1))
  PG_SLOT[PG_N]=$1
  for ((i = PG_N; i > 1; i /= 2)); do
    cp852_less "${PG_SLOT[i]}" "${PG_SLOT[i / 2]}" || break
    pg_swap "$i" $((i / 2))
  done
  pg_snapshot "e:='$1'; k.Kupacba(e) -- után => $PG_N elem"
}

# pg_insert TEXT: b, the text typed, Enter.
pg_insert() {
  pg_command b
  PG_ROW+=$PG_TEXT_PROMPT
  [[ -z $1 ]] || pg_send -l "$1"
  PG_ROW+=$1
  pg_send Enter
  pg_end_row
  pg_store "$1"
}

pg_remove() {
  local outcome
  pg_command k
  if ((PG_N == 0)); then
    PG_FLAG=1
    outcome=hibás
  else
    PG_HOLDER=${PG_SLOT[1]}
    PG_SLOT[1]=${PG_SLOT[PG_N]}
    PG_N=$((PG_N - 1))
    ((PG_N == 0)) || pg_sift_down 1
    if ((PG_N == 0)); then outcome=kiürült; else outcome="$PG_N elem"; fi
  fi
  PG_E=$PG_HOLDER
  pg_value_line
  pg_snapshot "e:=k.Kupacbol -- után => $outcome"
}

pg_top() {
  local outcome=''
  pg_command e
  if ((PG_N == 0)); then
    PG_FLAG=1
    outcome=' => hibás'
  else
    PG_HOLDER=${PG_SLOT[1]}
  fi
  PG_E=$PG_HOLDER
  pg_value_line
  pg_snapshot "e:=k.Elso -- után$outcome"
}

pg_flag() {
  pg_command h
  pg_line ''
  pg_line "k.HibasE:$( ((PG_FLAG)) && echo TRUE || echo FALSE)"
  PG_FLAG=0
  pg_snapshot 'k.HibasE -- után => nem hibás'
}

pg_empty() {
  pg_command u
  PG_N=0
  PG_FLAG=0
  pg_snapshot 'k.Ures -- után'
}

# pg_quit_model: v, and the row it ends.
pg_quit_model() {
  pg_send v
  PG_ROW+=v
  pg_end_row
  PG_ROW=''
}

# pg_expected_lines: the lines expected so far, the row being written last.
pg_expected_lines() {
  cat "$PG_LINES"
  [[ -z $PG_ROW ]] || printf '%s\n' "$PG_ROW"
}
