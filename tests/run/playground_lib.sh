# shellcheck shell=bash
# The playground's heap and screen, modelled from the heap's rules and the
# snapshot's layout, for tests that drive kupac-jatszoter in a tmux pane.
# Sourced after tmux_lib.sh. Each pg_ action sends the keys of one command
# to the pane and adds what it should show to the expected screen; pg_await
# then waits until the pane (with its scroll-back) shows exactly that.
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

# less A B: A sorts before B, by unsigned bytes in code page 852 (a proper
# prefix first), as sort does in the C locale.
less() {
  [[ $1 != "$2" ]] || return 1
  local first
  first=$(printf '%s\n%s\n' "$1" "$2" | iconv -f UTF-8 -t CP852 | LC_ALL=C sort | head -n 1 | iconv -f CP852 -t UTF-8)
  [[ $first == "$1" ]]
}

# pg_start COLUMNS ROWS: the program in a new pane, and the model of its
# start: an empty heap's snapshot, the help rows, the prompt.
pg_start() {
  PG_COLS=$1
  rm -f "$WORK/status"
  start_pane "$1" "$2" "$(direct_command)"
  PG_N=0
  PG_SLOT=('' '' '' '' '' '' '' '' '' '')  # slots 1 to 9; [0] unused
  PG_FLAG=0
  PG_E=''
  PG_HOLDER=''
  : >"$WORK/expected.lines"
  pg_snapshot 'k -- kezdet'
  local row
  for row in "${PG_HELP[@]}"; do pg_line "$row"; done
  PG_ROW=$PG_PROMPT
}

pg_line() { printf '%s\n' "$1" >>"$WORK/expected.lines"; }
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
  if ((r <= PG_N)) && ! less "${PG_SLOT[l]}" "${PG_SLOT[r]}"; then c=$r; fi
  if less "${PG_SLOT[c]}" "${PG_SLOT[i]}"; then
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
  send_key -l "$1"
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
    less "${PG_SLOT[i]}" "${PG_SLOT[i / 2]}" || break
    pg_swap "$i" $((i / 2))
  done
  pg_snapshot "e:='$1'; k.Kupacba(e) -- után => $PG_N elem"
}

# pg_insert TEXT: b, the text typed, Enter.
pg_insert() {
  pg_command b
  PG_ROW+=$PG_TEXT_PROMPT
  [[ -z $1 ]] || send_key -l "$1"
  PG_ROW+=$1
  send_key Enter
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

# pg_expected_rows: the expected screen, rows wrapped at the pane's width.
pg_expected_rows() {
  { cat "$WORK/expected.lines"; printf '%s\n' "$PG_ROW"; } | wrap_rows "$PG_COLS"
}

# pg_await WHAT: the pane shows the expected screen and the program waits.
pg_await() {
  pg_expected_rows >"$WORK/expected"
  wait_screen "$WORK/expected" || fail "$1: the screen is not the model's"
  assert_running "$1"
}

# pg_quit: v ends the program with status 0, its row ended.
pg_quit() {
  send_key v
  PG_ROW+=v
  pg_end_row
  PG_ROW=''
  expect_exit 0
  pg_expected_rows >"$WORK/expected"
  wait_screen "$WORK/expected" || fail "after v: the screen is not the model's"
}
