#!/usr/bin/env bash
# make demo lays out the sample files only where there are none yet: a second run keeps
# what was saved to them, says so and how to start afresh, and starts afresh once the
# folder is gone.
source "$(dirname "$0")/lib.sh"

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(dirname "$KORDEDIT")
demo_files() { make -s -C "$root" demo-files BUILD="$build" DEMO="$WORK/demo"; }

demo_files >"$WORK/first" 2>&1 || fail "the first run: $(cat "$WORK/first")"
for f in MAP00.SET MAP00.STM GAME000.SCN KORDEQUP.EQP MAPNAMES.STR; do
  [ -f "$WORK/demo/$f" ] || fail "no $f in demo/"
done
cp "$WORK/demo/MAP00.SET" "$WORK/fresh.SET"

printf 'Z' | dd of="$WORK/demo/MAP00.SET" bs=1 seek=123 conv=notrunc status=none
cp "$WORK/demo/MAP00.SET" "$WORK/edited.SET"
demo_files >"$WORK/second" 2>&1 || fail "the second run: $(cat "$WORK/second")"
cmp -s "$WORK/demo/MAP00.SET" "$WORK/edited.SET" || fail "the second run changed the saved file"
grep -qF "kept as it is" "$WORK/second" || fail "the second run says: $(cat "$WORK/second")"
grep -qF "rm -rf $WORK/demo" "$WORK/second" || fail "no word of how to start afresh: $(cat "$WORK/second")"

rm -rf "$WORK/demo"
demo_files >"$WORK/third" 2>&1 || fail "the run after rm -rf: $(cat "$WORK/third")"
cmp -s "$WORK/demo/MAP00.SET" "$WORK/fresh.SET" || fail "rm -rf demo did not give fresh files"
echo "ok"
