#!/usr/bin/env bash
# The scenario editor in a real terminal: the demo scenario shown, "Turns" changed
# and saved, the zone grid paged, and nothing but the changed byte written.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
# The demo's own MAP00.SET: a 45 x 40 map, max_column 44 at 101 (shown after "Y:") and
# max_row 39 at 103 (shown after "X:").
cp "$dir/GAME000.SCN" "$WORK/before.scn"
cp "$dir/MAP00.SET" "$WORK/before.set"
byte_at() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }

start_editor "$dir"
wait_for "Enter map number: 000"
keys F3
wait_for "Kordvalmaresch Scenario Editor     Map: 000  X:  39  Y:  44"
wait_for "Turns    : 30   Major:  5"
wait_for "Zone of Control (x,y)   Zone #:  85"

for _ in $(seq 11); do keys Tab; done
keys "12"
keys F2
wait_for "TROOPS SAVED"
[ "$(byte_at "$dir/GAME000.SCN" 21)" = 12 ] || fail "byte 21 holds $(byte_at "$dir/GAME000.SCN" 21), not 12"
changed=$( (cmp -l "$WORK/before.scn" "$dir/GAME000.SCN" || true) | awk '{print $1 - 1}' | tr '\n' ' ')
[ "$changed" = "21 " ] || fail "the save changed the bytes at: $changed"

keys F8
wait_gone "TROOPS SAVED"
screen_text | sed -n 14p | grep -q "^     7,10  " || fail "the second page does not start with zone 71"
keys F8
wait_for "NO MORE ZONES TO PAGE FORWARD"
keys F7
wait_gone "NO MORE ZONES TO PAGE FORWARD"
screen_text | sed -n 14p | grep -q "^     1,     8,11  " || fail "the first page is not shown again"

keys F3
wait_for "Enter map number: 000"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code after Esc"
cmp -s "$WORK/before.set" "$dir/MAP00.SET" || fail "the map set file was changed"
assert_terminal_sane
echo "ok"
