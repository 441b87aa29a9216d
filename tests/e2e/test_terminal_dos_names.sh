#!/usr/bin/env bash
# Game files named as DOS left them: a name that differs only in case is found and
# written in place; two such names give neither. Listings keep the name typed.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
mv "$dir/MAP00.SET" "$dir/map00.set"
mv "$dir/MAP00.STM" "$dir/Map00.Stm"
mv "$dir/MAPNAMES.STR" "$dir/mapnames.str"
cp "$dir/map00.set" "$WORK/before.set"

start_editor "$dir"
wait_for "Enter map number: 000"
keys F2
wait_for "Map: 000  X:  39  Y:  44"
keys F4
wait_for "TYPE: ICONS"
keys " 7B" F2
wait_for "MAP SAVED"
# The icon of cell 0, 0 is the word at offset 9123 of the map set file.
icon=$(od -An -tu2 -j 9123 -N 2 "$dir/map00.set" | tr -d ' ')
[ "$icon" = 123 ] || fail "icon of cell 0,0 in map00.set is $icon, not 0x7B"
[ -e "$dir/MAP00.SET" ] && fail "the save created MAP00.SET"

# A listing is a new file of the name typed, as it stands.
keys F12
wait_for "ENTER OUTPUT NAME (PRN=PRINTER)"
keys "Map.Lst" Enter
wait_for "MAP PRINTED"
[ -s "$dir/Map.Lst" ] || fail "the listing is not in Map.Lst"

keys F3
wait_for "Enter map number: 000"
keys F6
wait_for "  1 Kordheim"
keys F3
wait_for "Enter map number: 000"

# Two files that differ only in case: neither is taken.
cp "$dir/map00.set" "$dir/Map00.set"
keys F2
wait_for "CANNOT FIND FILE"
wait_for "Enter map number: 000"

keys Escape
code=$(wait_exit)
# The exit code is the status of the last file call: the failed look-up (ENOENT).
[ "$code" = 2 ] || fail "exit code $code after Esc, not 2"
echo "ok"
