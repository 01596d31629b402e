# shellcheck shell=bash
# Output lines as a window shows them, for the tests that compare screens:
# tmux (tmux_lib.sh) and wine's console (windows/wine_tests.sh). Sourced;
# counts characters, so the caller's locale is UTF-8 (LC_ALL=C.UTF-8).

# wrap_rows WIDTH: turns output lines into the rows a WIDTH-column window
# shows. A line longer than the window continues on the next row; a line
# whose length is an exact non-zero multiple of WIDTH leaves the cursor on a
# fresh row, so its CR LF leaves one empty row. Trailing blanks of a row are
# dropped, as tmux drops them when capturing.
wrap_rows() {
  local width=$1 line len i row
  while IFS= read -r line; do
    len=${#line}
    if ((len == 0)); then
      echo
      continue
    fi
    for ((i = 0; i < len; i += width)); do
      row=${line:i:width}
      printf '%s\n' "${row%"${row##*[! ]}"}"
    done
    if ((len % width == 0)); then echo; fi
  done
}
