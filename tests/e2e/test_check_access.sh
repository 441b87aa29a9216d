#!/usr/bin/env bash
# check on folders its user cannot use as the editors would: a folder that is not there
# or cannot be read is status 2, with the reason on standard error and, under --json,
# in the document; files without write permission are warnings, as the editors open
# them for reading only. Run as root, check runs as nobody, as a file's mode does not
# stop root; otherwise the modes are taken away from the user.
source "$(dirname "$0")/lib.sh"

demo=$(demo_dir)
as_user=()
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$WORK" "$demo"
  chmod 644 "$demo"/*
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod a-w "$demo"/*
fi
cd "$WORK"

# check_as ARG...: kordedit check as the user, with no terminal; sets $code, $out, $err.
check_as() {
  set +e
  "${as_user[@]}" "$KORDEDIT" check "$@" </dev/null >"$WORK/out" 2>"$WORK/err"
  code=$?
  set -e
  out=$(cat "$WORK/out")
  err=$(cat "$WORK/err")
}

# json_is KEY VALUE: the document on standard output has that value under the key.
json_is() {
  command -v python3 >/dev/null || return 0
  python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); assert d[sys.argv[2]] == json.loads(sys.argv[3]), d' \
    "$WORK/out" "$1" "$2" || fail "check --json: $1 is not $2: $out"
}

check_as -C "$WORK/missing"
[ "$code" = 2 ] || fail "check of a missing folder exited $code: $out $err"
reason="cannot change to the folder '$WORK/missing': No such file or directory"
[ "$err" = "kordedit: check: $reason" ] || fail "check of a missing folder said: $err"
[ -z "$out" ] || fail "check of a missing folder wrote: $out"
check_as --json -C "$WORK/missing"
[ "$code" = 2 ] || fail "check --json of a missing folder exited $code"
json_is error "\"$reason\""
json_is status 2
json_is findings '[]'

# A folder its user may enter but not read.
mkdir "$WORK/locked"
cp "$demo"/* "$WORK/locked"/
if [ "$(id -u)" = 0 ]; then chmod 711 "$WORK/locked"; else chmod 300 "$WORK/locked"; fi
check_as --json -C "$WORK/locked"
chmod 755 "$WORK/locked"
[ "$code" = 2 ] || fail "check of an unreadable folder exited $code: $out $err"
[ "$err" = "kordedit: check: cannot read the folder: Permission denied" ] ||
  fail "check of an unreadable folder said: $err"
json_is error '"cannot read the folder: Permission denied"'
json_is status 2

# Files without write permission: the editors that write them show FILE IS READ ONLY.
check_as -C "$demo"
[ "$code" = 0 ] || fail "check of read-only files exited $code: $out $err"
for file in "MAP00.SET: warning: file that the editors open for reading only: no write permission: FILE IS READ ONLY in the terrain editor" \
  "MAP00.STM: warning: file that the editors open for reading only: no write permission: FILE IS READ ONLY in the terrain editor" \
  "GAME000.SCN: warning: file that the editors open for reading only: no write permission: FILE IS READ ONLY in the scenario and troop editors" \
  "MAPNAMES.STR: warning: file that the editors open for reading only: no write permission: FILE IS READ ONLY in the names editor"; do
  grep -qxF "$file, and no save goes to it" <<<"$out" || fail "check of read-only files lacks: $file
in: $out"
done
grep -q '^KORDEQUP.EQP' <<<"$out" && fail "check warns of the equipment file, which no editor writes: $out"
[ "$(tail -1 <<<"$out")" = "5 files, 0 problems, 5 warnings" ] || fail "check of read-only files ends: $out"
echo "ok"
