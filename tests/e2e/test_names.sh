#!/usr/bin/env bash
# The names editor in a real terminal: three columns, a jump with START #, a name
# added with F2 and stored with NUL bytes after it, and accented names shown.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
start_editor "$dir"
wait_for "Enter map number: 000"

keys F6
wait_for "Kordvalmaresch Scenario Editor - City and River Names"
wait_for "  1 Kordheim"
wait_for " 15 Gr"          # the middle column begins with entry 21
wait_for "  3 Ostbrück"    # code page 437 0x81 shown as its letter

keys "03c" Enter
wait_for "START # 03C"
wait_for " 3D Rèvemont"
wait_gone "  1 Kordheim"

keys Tab "Neuer Hafen" F2
wait_for " 65 Neuer Hafen"
count=$(od -An -tu2 -N2 "$dir/MAPNAMES.STR" | tr -d ' ')
[ "$count" = 101 ] || fail "the count is $count after the addition, not 101"
stored=$(od -An -tx1 -j $((2 + 20 * 100)) -N20 "$dir/MAPNAMES.STR" | tr -d ' \n')
expected="4e6575657220486166656e$(printf '00%.0s' {1..9})"  # "Neuer Hafen", 9 NUL bytes
[ "$stored" = "$expected" ] || fail "the new name is stored as $stored"

keys F3
wait_for "Enter map number: 000"
quit_with_esc
echo "ok"
