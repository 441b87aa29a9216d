#!/usr/bin/env bash
# The backup before a save in a real run: the first F2 of the terrain map copies both
# of its files as they were to NAME~, the second leaves the copies; --no-backup makes
# none, and takes no other argument after it.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
cp "$dir/MAP00.SET" "$WORK/before.SET"
cp "$dir/MAP00.STM" "$WORK/before.STM"
start_editor "$dir"
open_icons_layer
keys " 7B"
keys F2
wait_for "MAP SAVED"
cmp -s "$WORK/before.SET" "$dir/MAP00.SET" && fail "the save left the map set file as it was"
cmp -s "$WORK/before.SET" "$dir/MAP00.SET~" || fail "MAP00.SET~ is not the map set file as it was"
cmp -s "$WORK/before.STM" "$dir/MAP00.STM~" || fail "MAP00.STM~ is not the map movement file as it was"
copied=$(stat -c %i:%Y "$dir/MAP00.SET~")
keys " 7C"
keys F2
wait_for "MAP SAVED"
cmp -s "$WORK/before.SET" "$dir/MAP00.SET~" || fail "the second save changed MAP00.SET~"
[ "$(stat -c %i:%Y "$dir/MAP00.SET~")" = "$copied" ] || fail "the second save replaced MAP00.SET~"
quit_with_esc
stop_editor
rm -rf "$dir"  # demo_dir lays its files out in the same folder again

dir=$(demo_dir)
E2E_ARGS=--no-backup start_editor "$dir"
open_icons_layer
keys " 7B"
keys F2
wait_for "MAP SAVED"
leftover=$(cd "$dir" && ls -A | grep -v -x -E 'GAME000.SCN|KORDEQUP.EQP|MAP00.SET|MAP00.STM|MAPNAMES.STR' || true)
[ -z "$leftover" ] || fail "--no-backup left: $leftover"
quit_with_esc

set +e
err=$("$KORDEDIT" --no-backup --frobnicate 2>&1 >/dev/null); code=$?
set -e
[ "$code" = 2 ] || fail "--no-backup --frobnicate exited $code, not 2"
grep -qF "'--frobnicate'" <<<"$err" || fail "the usage error names the wrong argument: $err"
echo "ok"
