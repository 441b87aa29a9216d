#!/usr/bin/env bash
# The equipment editor in a real terminal: page 1, a jump with START #, paging, a
# listing to a file, and back to the menu.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
start_editor "$dir"
wait_for "Enter map number: 000"

keys F5
wait_for "Kordvalmaresch Scenario Editor - Equipment"
wait_for "  1 Levy Spearmen"
wait_for " 14 Pack Gun 6cm"
screen_text | grep -qF "NAME                 DATE  VL MT SP FU AM IN RG SA HA AA NA GD AD CD TT ST" ||
  fail "the column headings are not on the screen"

keys "014" Enter
wait_for " 15 Flak 2cm Twin"
wait_gone "  1 Levy Spearmen"

keys F8
wait_for " 29 Long Range Kestrel"
keys F8
wait_for "ALREADY ON LAST PAGE"

keys F12
wait_for "ENTER OUTPUT NAME (PRN=PRINTER)"
keys "equipment.txt" Enter
wait_for "PRINTED"
wait_for " 29 Long Range Kestrel"
lines=$(grep -c $'\r$' "$dir/equipment.txt")
[ "$lines" = 60 ] || fail "the listing has $lines lines, not 60"
head -1 "$dir/equipment.txt" | grep -qF "  1 Levy Spearmen" || fail "the listing does not start with entry 1"

keys F3
wait_for "Enter map number: 000"
quit_with_esc
echo "ok"
