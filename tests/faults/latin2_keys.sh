#!/usr/bin/env bash
# Key codes in a locale that is not UTF-8. console_probe waits for keys and
# prints each code ("key=N"); the pane gets the bytes a terminal in that
# locale sends (send-keys -H). In ISO-8859-2, á is 0xE1, ü 0xFC, ő 0xF5 and
# ű 0xFB; each arrives as one key with its code page 852 byte (160, 129,
# 139, 251), as it does in UTF-8.
#
#   LC_ALL=hu_HU                    not installed: the name says ISO-8859-2
#   LC_ALL=kupac_latin2 (LOCPATH)   installed, built from ISO-8859-2: the C
#                                   library's codeset decides, though the
#                                   name says nothing
#   LC_ALL=hu_HU (LOCPATH)          installed, built from UTF-8: the codeset
#                                   wins over the name; UTF-8 bytes come in
#
# The installed locales are built with localedef into the scratch folder;
# without localedef and the locale sources (Debian's `locales`) those
# cases are skipped, with a message.
#
# Usage: latin2_keys.sh PROGRAM PTY_DRIVER CONSOLE_PROBE
source "$(dirname "$0")/faults_lib.sh"

init_faults "$@"

# probe_keys ENVIRONMENT HEX...: the probe under ENVIRONMENT gets one key
# per HEX argument (bytes of one key separated by commas) and prints the
# codes; sets CODES to them, space-separated.
probe_keys() {
  local environment=$1 keys
  shift
  rm -f "$WORK/status"
  keys=$(printf 'K %.0s' "$@")
  start_pane 80 24 "cd $(printf %q "$WORK") && env $environment $(printf %q "$PROBE") $keys; echo \$? > status; exec sleep 86400"
  for key in "$@"; do
    # shellcheck disable=SC2046  # one argument per byte
    tm send-keys -H $(tr , ' ' <<<"$key")
  done
  expect_exit 0
  CODES=$(capture | sed -n 's/^key=//p' | tr '\n' ' ')
  CODES=${CODES% }
  tm kill-server
}

check() {  # NAME ENVIRONMENT EXPECTED HEX...
  local name=$1 environment=$2 expected=$3
  shift 3
  probe_keys "$environment" "$@"
  [[ $CODES == "$expected" ]] || fail "$name: codes '$CODES', wanted '$expected'"
  note "$name: codes $CODES"
}

if locale -a 2>/dev/null | grep -qix 'hu_HU'; then
  note "hu_HU is installed here; the name-only case reads its codeset instead"
fi
check "LC_ALL=hu_HU, by its name" "LC_ALL=hu_HU" "160 129 139 251 97" e1 fc f5 fb 61

if ! command -v localedef >/dev/null || [[ ! -f /usr/share/i18n/locales/hu_HU ]]; then
  note "SKIPPED the installed-locale cases: localedef or /usr/share/i18n/locales/hu_HU missing (Debian package locales)"
  exit 0
fi
mkdir -p "$WORK/locales"
localedef -i hu_HU -f ISO-8859-2 "$WORK/locales/kupac_latin2" 2>"$WORK/localedef.log" ||
  fail "localedef for ISO-8859-2 failed: $(cat "$WORK/localedef.log")"
localedef -i hu_HU -f UTF-8 "$WORK/locales/hu_HU" 2>"$WORK/localedef.log" ||
  fail "localedef for UTF-8 failed: $(cat "$WORK/localedef.log")"
check "installed kupac_latin2" "LOCPATH=$WORK/locales LC_ALL=kupac_latin2" "160 129 139 251" e1 fc f5 fb
check "installed hu_HU in UTF-8" "LOCPATH=$WORK/locales LC_ALL=hu_HU" "160 129 139 251" c3,a1 c3,bc c5,91 c5,b1
