#!/usr/bin/env bash
# The terrain editor in a real terminal: the demo map, a layer switch, an edit saved
# to the map set file, window moves by Shift-F8 and PageUp, a refusal, and the layer
# kept from one visit to the next.
source "$(dirname "$0")/lib.sh"

# wait_line N REGEX: polls the screen until its line N matches REGEX.
wait_line() {
  local n=$1 pattern=$2 i
  for ((i = 0; i < 200; i++)); do
    screen_text | sed -n "${n}p" | grep -qE -- "$pattern" && return 0
    sleep 0.05
  done
  fail "line $n never matched: $pattern"
}

dir=$(demo_dir)
cp "$dir/MAP00.SET" "$WORK/before.SET"
start_editor "$dir"
wait_for "Enter map number: 000"
keys F2
wait_for "TYPE: NAMES"
wait_for "Map: 000  X:  39  Y:  44"
screen_text | sed -n 2p | grep -q '^    000 001 002' || fail "no column numbers"

# Icons: cell (0, 0) is the first field; it is written back with its column 0.
keys F4
wait_for "TYPE: ICONS"
keys " 7B"
keys F2
wait_for "MAP SAVED"
icon=$(od -An -tu2 -j 9123 -N 2 "$dir/MAP00.SET" | tr -d ' ')
[ "$icon" = 123 ] || fail "icon of cell 0,0 is $icon, not 0x7B"
# cmp counts from 1: byte 9124 is the low byte of the icon at 9123, and no other.
changed=$({ cmp -l "$WORK/before.SET" "$dir/MAP00.SET" || true; } | awk '{print $1}' | tr '\n' ' ')
[ "$changed" = "9124 " ] || fail "the save changed the bytes at: $changed"

keys S-F8
wait_line 3 '^021 '
keys PageUp
wait_line 3 '^000  7B '
keys F5
wait_for "CANNOT GO FURTHER LEFT"
keys Enter
wait_gone "CANNOT GO FURTHER LEFT"

keys F3
wait_for "Enter map number: 000"
keys F2
wait_for "TYPE: ICONS"
wait_line 3 '^000  7B '  # the saved icon, read back from the file

quit_with_esc
echo "ok"
