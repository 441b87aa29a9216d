#!/usr/bin/env bash
# The terrain colours under many keys in a row, on terminals of 256, 8 and 2^24
# colours: after every few keys the screen that the program drew key by key, each
# cell's character and colours and the cursor's place, is the screen that a repaint
# of the whole screen gives. The keys come from a fixed seed, so a failure repeats;
# E2E_SEED picks other keys.
source "$(dirname "$0")/lib.sh"

unset NO_COLOR
dir=$(demo_dir)
RANDOM=${E2E_SEED:-2027}

window_keys=(Right Left Up Down Right Down Tab BTab F5 F6 F7 F8 PPage NPage 0 1 4 5 7 9 A B C F " ")
overview_keys=(Right Left Up Down F5 F6 F7 F8)

# One of the window's keys, or now and then the overview: Alt+O, a few moves of its
# rectangle, and Enter or Esc; or F10, colours off and on again. The overview is
# waited for both ways: an Esc with the next key's sequence right behind it is no
# lone Esc, and an overview left open that way would have a later Alt+O go back to
# the window and the next Esc leave the editor.
some_keys() {
  local n=$((RANDOM % 20)) i
  if ((n == 0)); then
    keys M-o
    wait_for "OVERVIEW  MAP"
    for ((i = 0; i <= RANDOM % 3; i++)); do keys "${overview_keys[RANDOM % ${#overview_keys[@]}]}"; done
    if ((RANDOM % 2)); then keys Enter; else keys Escape; fi
    wait_gone "OVERVIEW  MAP"
  elif ((n == 1)); then
    keys F10 F10
  else
    keys "${window_keys[RANDOM % ${#window_keys[@]}]}"
  fi
}

for term in xterm-256color xterm screen xterm-direct; do
  start_editor_env "$dir" 80 25 "TERM=$term"
  open_icons_layer
  keys F10
  wait_for "TERRAIN COLOURS ON"
  for ((round = 1; round <= 6; round++)); do
    for ((k = 0; k < 6; k++)); do some_keys; done
    same_after_repaint "$term, round $round"
  done
  stop_editor
done
echo "ok"
