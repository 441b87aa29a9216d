#!/usr/bin/env bash
# The main menu in a real terminal: the map number check, and Esc leaving the
# terminal as it was.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
start_editor "$dir"
wait_for "Enter map number: 000"
wait_for "F6-CITY/RIVER NAMES"
screen_text | head -1 | grep -qF "┌────" || fail "the frame is not drawn with box lines"

keys "0 5" F2
wait_for "MAP NUMBER MUST BE NUMERIC"
keys "005" Enter
wait_gone "MAP NUMBER MUST BE NUMERIC"

keys "x"
quit_with_esc
echo "ok"
