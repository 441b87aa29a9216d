#!/usr/bin/env bash
# Program entry: --help, --version, a wrong argument, and no terminal.
source "$(dirname "$0")/lib.sh"

out=$("$KORDEDIT" --help) || fail "--help did not exit 0"
grep -qF "MAPNAMES.STR" <<<"$out" || fail "--help does not name the files it uses"
grep -qF "F2" <<<"$out" || fail "--help does not list the keys"

out=$("$KORDEDIT" --version) || fail "--version did not exit 0"
grep -qE '^kordedit [0-9]+\.[0-9]+' <<<"$out" || fail "--version printed: $out"

set +e
err=$("$KORDEDIT" --frobnicate 2>&1 >/dev/null); code=$?
set -e
[ "$code" = 2 ] || fail "a wrong argument exited $code, not 2"
[ "$(wc -l <<<"$err")" = 1 ] || fail "the usage error is not one line: $err"

set +e
err=$("$KORDEDIT" </dev/null 2>&1 >/dev/null); code=$?
set -e
[ "$code" = 1 ] || fail "without a terminal it exited $code, not 1"
grep -qi "terminal" <<<"$err" || fail "without a terminal it said: $err"
echo "ok"
