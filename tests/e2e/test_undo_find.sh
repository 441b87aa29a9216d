#!/usr/bin/env bash
# Undo, redo and find in a real terminal: Alt+U and Alt+E as Esc and the letter, an
# undone save written back, Ctrl+W and Ctrl+F in the names list; --help names them.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
cp "$dir/MAP00.SET" "$WORK/before.SET"
start_editor "$dir"
open_icons_layer
keys " 7B" F2
wait_for "MAP SAVED"
cmp -s "$WORK/before.SET" "$dir/MAP00.SET" && fail "the save wrote nothing"
keys M-u
wait_for "UNDONE: CELL 0,0 ICONS"
keys M-u
wait_for "NOTHING TO UNDO"
keys F2
wait_for "MAP SAVED"
cmp -s "$WORK/before.SET" "$dir/MAP00.SET" || fail "the save after the undo did not give the file back"
keys M-e
wait_for "REDONE: CELL 0,0 ICONS"
keys F3
wait_for "Enter map number: 000"

keys F6
wait_for "City and River Names"
keys C-w
wait_for "FIND:"
keys "schön" Enter
wait_for "Schönfeld"
wait_gone "FIND:"
keys C-f Enter
wait_for "SEARCH WRAPPED"
keys C-w "no such name" Enter
wait_for "NOT FOUND"
quit_with_esc

run_cli --help
for key in "Alt+U, Alt+E" "Ctrl+W, Ctrl+F"; do
  grep -qF "  $key " <<<"$out" || fail "--help does not name $key"
done
echo "PASS"
