#!/usr/bin/env bash
# The Windows build, tested under wine.
#
# Cross-builds kupac-demo.exe, kupac-jatszoter.exe and the unit tests with
# MinGW-w64 into build/windows/, then checks under wine:
#   - the .exe files need no MinGW DLL beside them;
#   - the unit tests pass, the Windows console tests included (they draw
#     into a console screen buffer and fill the console's input queue, so
#     they run in a tmux pane, where wine has a console);
#   - the whole fifteen-step run in an 80x25 tmux pane: after every key the
#     visible window equals the transcript that the whole-run tests expect
#     (tests/run/expected_transcript.sh, written by hand from the lesson's
#     step tables). Plain keys end one wait; an arrow, a function key and
#     Home end two; two keys typed ahead end two waits; the program ends
#     with status 0 and leaves the last snapshot on the screen;
#   - with standard output redirected to a file, the key waits still take
#     place (fourteen presses put into the input queue are all read and the
#     program still runs), the program ends with status 0 and the file stays
#     empty;
#   - the playground, kupac-jatszoter.exe, in an 80x25 tmux pane: the cases
#     of tests/run/playground_cases.sh (the lesson's operations, a full heap,
#     ties, order, accents, editing, a 255-byte text, extended keys), the
#     visible window against the model of tests/run/playground_model.sh
#     after every command; with standard output redirected, keys are read,
#     v ends it with status 0 and nothing is written
#     (tests/windows/playground_console.sh);
#   - in wine's graphical console (wineconsole cmd under Xvfb, keys from
#     xdotool; tests/windows/graphical_console.sh), the whole run from cmd's
#     prompt: after every key the window shows the transcript's last rows
#     and the whole screen buffer holds everything written before, the
#     command line and earlier output included, with their attributes.
#     Cases: a fresh 80x25 window with a 150-row buffer (the lesson outgrows
#     it, so the buffer scrolls too); the prompt on the window's bottom row,
#     then a second run from the buffer's last row;
#     a 40x12 window whose 400-row buffer keeps every line of the lesson;
#     `color 1E` first, with modifier keys alone ending no wait; standard
#     input from nul (keys still come from the console); an X layout with
#     dead keys (US international), a dead key and a letter ending one
#     wait; output redirected to a file. Each run ends with exit status 0
#     (%errorlevel%).
#
# Wine's console is not Windows' own: this shows the backend works on
# wine's implementation of the console calls it makes, no more.
#
# KUPAC_WINDOWS_EXE=/path/to/kupac-demo.exe checks that program instead:
# neither it nor the unit tests are built, the unit tests are skipped, and
# only the checks of the program itself run (the console helpers of the
# tests are still cross-built); with it, KUPAC_WINDOWS_PLAYGROUND_EXE names
# the kupac-jatszoter.exe to check (none given: its checks are left out).
#
# Prints a TAP line per check and the plan at the end; exits
# non-zero on any failure.
# shellcheck disable=SC2317  # functions called through check() and the EXIT trap
set -uo pipefail
[ -n "${KUPAC_WINDOWS_EXE:-}" ] && KUPAC_WINDOWS_EXE=$(realpath -m -- "$KUPAC_WINDOWS_EXE")
[ -n "${KUPAC_WINDOWS_PLAYGROUND_EXE:-}" ] && KUPAC_WINDOWS_PLAYGROUND_EXE=$(realpath -m -- "$KUPAC_WINDOWS_PLAYGROUND_EXE")
cd "$(dirname "$0")/../.." || exit 1
ROOT=$PWD
BUILD=$ROOT/build/windows
WORK=$BUILD/wine-tests
TRANSCRIPT=$ROOT/tests/run/expected_transcript.sh  # prints the run through snapshot K
EXE=${KUPAC_WINDOWS_EXE:-$BUILD/demo/kupac-demo.exe}  # the program the run checks use
if [ -n "${KUPAC_WINDOWS_EXE:-}" ]; then
  PLAYGROUND_EXE=${KUPAC_WINDOWS_PLAYGROUND_EXE:-}
else
  PLAYGROUND_EXE=$BUILD/demo/kupac-jatszoter.exe
fi
export WINEPREFIX=$BUILD/wineprefix
export WINEDEBUG=-all
SOCKET=kupac-wine-$$
START_TIMEOUT=120  # seconds for wine to start and draw the first snapshot
KEY_TIMEOUT=30     # seconds for a snapshot to appear after a key
RUN_LIMIT=600      # seconds any one wine run may take at all

source "$ROOT/tests/check_lib.sh"
source "$ROOT/tests/poll_lib.sh"

tm() { tmux -L "$SOCKET" "$@"; }
stop_wine() { timeout 30 wineserver -k >/dev/null 2>&1 || true; }
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  stop_wine
  stop_x
}
trap cleanup EXIT

build() {
  mkdir -p "$BUILD"
  cmake -S . -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DKUPAC_TESTS=ON -DKUPAC_WERROR=ON >"$BUILD/configure.log" 2>&1 &&
    cmake --build "$BUILD" -j 2 >"$BUILD/build.log" 2>&1
}

# The wine prefix, made once and before any test, so that wine's first-run
# messages never reach a test's screen.
make_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  timeout 600 wineboot -i >"$BUILD/wineboot.log" 2>&1 && timeout 300 wineserver -w
}

# shellcheck source=tests/windows/graphical_console.sh
source "$ROOT/tests/windows/graphical_console.sh"

# only_system_dlls EXE
only_system_dlls() {
  local dlls
  dlls=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p')
  echo "  imports: $(tr '\n' ' ' <<<"$dlls")"
  [ -n "$dlls" ] && ! grep -qiE 'libstdc|libgcc|libwinpthread' <<<"$dlls"
}

# --- wine in a tmux pane ----------------------------------------------------------

# Starts `command` (run in build/windows/) in a new 80x25 pane named `name`.
# Its exit status goes to $WORK/name.status; the pane then stays open, so its
# last screen can still be read. Wine runs under `timeout --foreground`: a
# plain timeout would put it in a background process group, where it cannot
# read the terminal's keys.
start_pane() {
  local name=$1 command=$2
  rm -f "$WORK/$name.status"
  tm new-session -d -x 80 -y 25 -s "$name" \
    "cd '$BUILD' && export LC_ALL=C.UTF-8 WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all; $command; echo \$? >'$WORK/$name.status'; exec sleep 3600"
}

# The pane's visible window, trailing blanks dropped.
pane_screen() { tm capture-pane -p -t "$1" | sed 's/[[:space:]]*$//'; }
blank_pane() { [ -z "$(pane_screen "$1" | tr -d '\n')" ]; }

# Waits up to `timeout` seconds for the pane's command to end.
wait_status() { poll "$2" test -s "$WORK/$1.status"; }

status_is() { [ "$(cat "$WORK/$1.status" 2>/dev/null)" = "$2" ]; }
ends_with_status() { wait_status "$1" "$KEY_TIMEOUT" && status_is "$1" "$2"; }
# The pane's command does not end within two seconds: a bound for an end
# that must not come, checked once the keys are known to be read.
not_ending() { ! wait_status "$1" 2; }
empty_file() { [ -f "$1" ] && [ ! -s "$1" ]; }

# Wine's console has put the pane's terminal in raw mode: keys sent from now
# on reach the program (earlier ones the terminal may echo and drop).
raw_mode() { stty -F "$1" -a 2>/dev/null | grep -q -- '-icanon'; }
wait_raw() { poll "$START_TIMEOUT" raw_mode "$(tm display-message -p -t "$1" '#{pane_tty}')"; }

# --- the whole run ------------------------------------------------------------------

# What the 80x25 window shows while wait `n` runs: the transcript through
# snapshot n (no line of it reaches 80 columns, so none wraps), drawn from
# the top of an empty window and scrolled as needed: its last 24 lines, then
# the empty row holding the cursor.
expected_view() {
  local lines rows
  lines=$(bash "$TRANSCRIPT" "$1" | tail -n 24) || return 1
  printf '%s\n' "$lines"
  for ((rows = $(wc -l <<<"$lines"); rows < 25; rows++)); do echo; done
}

# Waits until the pane shows the view of wait `n`, then makes sure it stays
# (the program is waiting, not running on). On failure, shows the difference.
shows_view() {
  local pane=$1 n=$2 timeout=$3
  expected_view "$n" >"$WORK/expected-$n.txt" || { echo "  no expected transcript for wait $n"; return 1; }
  view_shown() { pane_screen "$pane" >"$WORK/screen-$n.txt" && cmp -s "$WORK/expected-$n.txt" "$WORK/screen-$n.txt"; }
  poll "$timeout" view_shown && holds 5 view_shown && return 0
  diff -u "$WORK/expected-$n.txt" "$WORK/screen-$n.txt" | sed 's/^/  /' | head -n 40
  return 1
}

# The keys of the run: tmux send-keys arguments | waits they end | what they are.
KEYS=(
  "a|1|a letter"
  "Enter|1|Enter"
  "Space|1|Space"
  "7|1|a digit"
  "Up|2|an arrow key"
  "-l á|1|a code page 852 letter (á)"
  "Escape|1|Esc"
  "F5|2|a function key"
  "Home|2|Home (wine gives it no virtual key code)"
  "-l xy|2|two letters typed at once"
  "q|1|a letter"
)

whole_run() {
  local shown=1 entry keys count what
  start_pane run "timeout --foreground $RUN_LIMIT wine '$EXE' 2>'$WORK/run.stderr'"
  check "run: snapshot 1 on an empty window, nothing before it" shows_view run 1 "$START_TIMEOUT"
  for entry in "${KEYS[@]}"; do
    IFS='|' read -r keys count what <<<"$entry"
    # shellcheck disable=SC2086  # keys holds send-keys arguments
    tm send-keys -t run $keys
    shown=$((shown + count))
    if [ "$shown" -le 15 ]; then
      check "run: $what ends $count wait(s), snapshot $shown shows" shows_view run "$shown" "$KEY_TIMEOUT"
    fi
  done
  check "run: the fifteenth wait ends the program with status 0" ends_with_status run 0
  check "run: the last snapshot stays on the screen" shows_view run 15 1
  tm kill-session -t run
  stop_wine
}

# --- redirected standard output -------------------------------------------------

redirected_run() {
  local out=$WORK/redirected.out
  rm -f "$out"
  start_pane redirected "timeout --foreground $RUN_LIMIT wine '$EXE' >'$out' 2>'$WORK/redirected.stderr'"
  if ! wait_raw redirected; then
    check_failed "redirected: wine's console started"
  else
    check "redirected: fourteen key presses are read" run_in_gui wine "$GUI/console_keys.exe" "$(basename "$EXE")" 14
    check "redirected: still waiting after 14 keys" not_ending redirected
    tm send-keys -t redirected x
    check "redirected: the fifteenth key ends the program with status 0" ends_with_status redirected 0
    check "redirected: the file stays empty" empty_file "$out"
    check "redirected: nothing drawn on the console" blank_pane redirected
  fi
  tm kill-session -t redirected
  stop_wine
}

# --- unit tests -------------------------------------------------------------------

unit_tests() {
  local out=$WORK/unit_tests.out
  start_pane unit "timeout --foreground $RUN_LIMIT wine tests/unit_tests.exe >'$out' 2>'$WORK/unit_tests.stderr'"
  wait_status unit "$RUN_LIMIT"
  local summary
  summary=$(grep -E '^\[  PASSED  \]' "$out" | tail -n 1)
  if status_is unit 0 && [ -n "$summary" ] && ! grep -q '^\[  SKIPPED \]' "$out"; then
    check_passed "unit tests under wine: ${summary#*] }"
  else
    grep -E '^\[  (FAILED|SKIPPED) ' "$out" | sed 's/^/  /'
    check_failed "unit tests under wine (exit status $(cat "$WORK/unit.status" 2>/dev/null), output in $out)"
  fi
  tm kill-session -t unit
  stop_wine
}

# --- the checks -------------------------------------------------------------------

if ! bash "$ROOT/scripts/install-deps.sh" build windows; then
  check_failed "install MinGW-w64, wine and tmux"
  finish
fi
if [ -n "${KUPAC_WINDOWS_EXE:-}" ]; then
  echo "checking $EXE (no build, no unit tests)"
  if [ ! -f "$EXE" ]; then
    check_failed "KUPAC_WINDOWS_EXE names no file: $EXE"
    finish
  fi
  mkdir -p "$BUILD"
elif ! build; then
  tail -n 30 "$BUILD/configure.log" "$BUILD/build.log" 2>/dev/null | sed 's/^/  /'
  check_failed "cross-build with MinGW-w64 (logs in $BUILD)"
  finish
else
  check_passed "cross-build with MinGW-w64, warnings as errors"
fi
check "kupac-demo.exe needs no MinGW DLL beside it" only_system_dlls "$EXE"
if [ -n "$PLAYGROUND_EXE" ]; then
  check "kupac-jatszoter.exe needs no MinGW DLL beside it" only_system_dlls "$PLAYGROUND_EXE"
fi
if ! make_prefix; then
  check_failed "wine prefix (log in $BUILD/wineboot.log)"
  finish
fi
check_passed "wine prefix ready"

mkdir -p "$WORK"

if [ -z "${KUPAC_WINDOWS_EXE:-}" ]; then unit_tests; fi
mkdir -p "$GUI" "$KUPAC_DIR"
if ! build_console_helpers; then
  check_failed "cross-build the console helpers of the tests"
  finish
fi
whole_run
redirected_run
if [ -n "$PLAYGROUND_EXE" ]; then
  # shellcheck source=tests/windows/playground_console.sh
  source "$ROOT/tests/windows/playground_console.sh"
  playground_runs
else
  echo "no KUPAC_WINDOWS_PLAYGROUND_EXE: the playground is not checked"
fi

# --- wine's graphical console ----------------------------------------------------------

if ! start_x; then
  check_failed "Xvfb started (log in $GUI/xvfb.log)"
  finish
fi
cp "$EXE" "$KUPAC_DIR/kupac-demo.exe"

# xdotool key arguments | waits they end
MIXED_KEYS=("a|1" "Return|1" "space|1" "7|1" "Up|2" "aacute|1" "Escape|1" "F5|2" "Home|2" "x y|2" "q|1")
PLAIN_KEYS=()
for _ in $(seq 15); do PLAIN_KEYS+=("space|1"); done
MODIFIER_KEYS=("Shift_L|0" "Control_L|0" "Alt_L|0" "Caps_Lock|0" "Caps_Lock|0" "${PLAIN_KEYS[@]}")

gui_run "graphical console, fresh 80x25" 80 25 150 '' kupac-demo 1 "${MIXED_KEYS[@]}"
# The second run starts with the prompt on the buffer's last row.
gui_run "graphical console, prompt on the bottom row" 80 25 150 'for /l %i in (1,1,40) do @echo line %i' \
  kupac-demo 2 "${PLAIN_KEYS[@]}"
gui_run "graphical console, 40x12" 40 12 400 '' kupac-demo 1 "${PLAIN_KEYS[@]}"
gui_run "graphical console, color 1E" 80 25 150 'color 1E' kupac-demo 1 "${MODIFIER_KEYS[@]}"
gui_run "graphical console, input from nul" 80 25 150 '' 'kupac-demo < nul' 1 "${PLAIN_KEYS[@]}"
# A keyboard layout with dead keys (X's US international): the dead key
# ends no wait, the letter it composes (é, ü) one.
DEAD_KEYS=("dead_acute e|1" "dead_diaeresis u|1" "${PLAIN_KEYS[@]:2}")
if setxkbmap -layout us -variant intl; then
  gui_run "graphical console, dead keys (us intl)" 80 25 150 '' kupac-demo 1 "${DEAD_KEYS[@]}"
  setxkbmap -layout us
else
  check_failed "setxkbmap: the US international layout (x11-xkb-utils, xkb-data)"
fi
gui_redirected_output
stop_wine
stop_x
finish
