#!/usr/bin/env bash
# The start-up troop editor in a real terminal: the demo's Axis units paged, a unit
# edited and saved, the Allied side and the help screen.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
# The demo's own MAP00.SET: a 45 x 40 map, max_column 44 at 101 (shown after "Y:") and
# max_row 39 at 103 (shown after "X:").
cp "$dir/GAME000.SCN" "$WORK/before.scn"
cp "$dir/MAP00.SET" "$WORK/before.set"
byte_at() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }
# The demo holds 40 Axis and 20 Allied units at the end of the file.
size=$(stat -c %s "$dir/GAME000.SCN")
axis1=$((size - 14 * 60))

start_editor "$dir"
wait_for "Enter map number: 000"
keys F4
wait_for "Kordvalmaresch Troop Editor        Map: 000  X:  39  Y:  44   TYPE: AXIS"
wait_for "Startup:  40"
wait_for "NEXT"
keys F8
wait_for "PREV"
screen_text | sed -n 6p | grep -q "^     37 " || fail "page 02 does not start with unit 37"
keys F7
wait_for "NEXT"

for _ in $(seq 6); do keys Tab; done  # unit 1: TYP TRN LOD CN X Y, then ST
keys "12"
keys F2
wait_for "TROOPS SAVED"
[ "$(byte_at "$dir/GAME000.SCN" $((axis1 + 11)))" = 12 ] || fail "unit 1's strength was not saved"
changed=$( (cmp -l "$WORK/before.scn" "$dir/GAME000.SCN" || true) | awk '{print $1 - 1}' | tr '\n' ' ')
[ "$changed" = "$((axis1 + 11)) " ] || fail "the save changed the bytes at: $changed"

keys F4
wait_for "TYPE: ALLIED"
wait_for "Startup:  20"
keys F1
wait_for "Kordvalmaresch Troop Editor Help"
keys Enter
wait_for "TYPE: ALLIED"
keys F3
wait_for "Enter map number: 000"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code after Esc"
cmp -s "$WORK/before.set" "$dir/MAP00.SET" || fail "the map set file was changed"
assert_terminal_sane
echo "ok"
