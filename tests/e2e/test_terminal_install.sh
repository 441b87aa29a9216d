#!/usr/bin/env bash
# What a new user reads first: --help lists every key with its second key, and the
# installed program and manual page work from their prefix.
source "$(dirname "$0")/lib.sh"

help=$("$KORDEDIT" --help)
# Every second key with its key, and no other.
pairs=$(grep -oE 'Alt\+[^ ] +[A-Za-z0-9-]+' <<<"$help" | tr -s ' ' | sort)
expected=$(printf '%s\n' "Alt+1 F1" "Alt+2 F2" "Alt+3 F3" "Alt+4 F4" "Alt+5 F5" "Alt+6 F6" "Alt+7 F7" \
  "Alt+8 F8" "Alt+9 F9" "Alt+- F11" "Alt+= F12" 'Alt+$ Shift-F4' "Alt+% Shift-F5" "Alt+^ Shift-F6" \
  "Alt+& Shift-F7" "Alt+* Shift-F8" | sort)
[ "$pairs" = "$expected" ] || fail "--help gives the second keys as: $pairs"
grep -qF "80 columns by 25 lines" <<<"$help" || fail "--help does not give the screen size"
grep -qF "PageUp" <<<"$help" || fail "--help does not name PageUp"

prefix="$WORK/prefix"
cmake --install "$(dirname "$KORDEDIT")" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
[ -x "$prefix/bin/kordedit" ] || fail "no kordedit in $prefix/bin"
"$prefix/bin/kordedit" --version | grep -qE '^kordedit [0-9]' || fail "the installed kordedit does not run"
page="$prefix/share/man/man1/kordedit.1"
[ -s "$page" ] || fail "no manual page in $prefix/share/man/man1"
if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION KEYS FILES "EXIT STATUS"; do
    grep -q "^$section" <<<"$text" || fail "the manual page has no $section"
  done
  grep -qF "Shift-F8, Alt+*" <<<"$text" || fail "the manual page lacks the second keys"
fi
echo "ok"
