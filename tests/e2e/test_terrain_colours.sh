#!/usr/bin/env bash
# The terrain colours and the overview in a real terminal, on the demo map: F10 paints
# the window and keeps its text, Alt+O shows the whole map with the window's rectangle,
# the arrows move it and Enter takes the window there, Esc goes back; under NO_COLOR
# F10 says that there are no colours, the overview uses characters, and no colour
# reaches the terminal. Nothing is written.
source "$(dirname "$0")/lib.sh"

# The screen with its colours, as tmux keeps them: ESC [ ... m sequences.
screen_with_colours() { tm capture-pane -p -e -t kord; }
# True when a line of the screen has a background colour of the 256-colour cube.
has_cube_background() { screen_with_colours | sed -n "${1}p" | grep -q $'\e\\[[0-9;]*48;5;'; }

help=$("$KORDEDIT" --help)
grep -qF "F10 (or Alt+0)    terrain:" <<<"$help" || fail "--help does not name F10 and Alt+0"
grep -qF "Alt+O: overview   terrain:" <<<"$help" || fail "--help does not name Alt+O"

dir=$(demo_dir)
cp "$dir/MAP00.SET" "$WORK/before.SET"
cp "$dir/MAP00.STM" "$WORK/before.STM"

start_editor "$dir"
open_icons_layer
before=$(screen_text)
has_cube_background 3 && fail "colours before F10"

keys F10
wait_for "TERRAIN COLOURS ON"
has_cube_background 3 || fail "no colours on the window after F10: $(screen_with_colours | sed -n 3p | cat -v)"
has_cube_background 1 || fail "the title does not show the colours"
[ "$(screen_text | sed -n 1,24p)" = "$(sed -n 1,24p <<<"$before")" ] || fail "the colours changed the text"
screen_text >"$WORK/colours.txt"

# A typed icon: 9A is water; its cell takes the new colour at once.
first_cell() { screen_with_colours | sed -n 3p | grep -oE $'48;5;[0-9]+m *[0-9A-F ]{1,3}' | head -1; }
was=$(first_cell)
keys " 9A"
for ((i = 0; i < 100; i++)); do [ "$(first_cell)" != "$was" ] && break; sleep 0.05; done
[ "$(first_cell)" != "$was" ] || fail "the typed icon kept its colour: $was"
keys F8 F6 Down Right 5
for ((i = 0; i < 100; i++)); do screen_line 3 | grep -q '^001 ' && screen_line 2 | grep -q '^    001' && break; sleep 0.05; done
same_after_repaint "the window after typing and window moves"
# Each typed character, whether it changes its cell's colour or not, leaves the cursor
# where the screen has it.
for typed in 1 F 3; do
  keys "$typed"
  same_after_repaint "the window after typing $typed"
done
keys F7 F5

keys M-o
wait_for "OVERVIEW  MAP 000  45 X 40  SCALE 1:1  WINDOW ROWS 000-020 COLUMNS 000-018"
wait_for ".CLEAR :FIELD ;ROUGH -ROAD ~RIVER TWOOD nHILL ^PEAK HTOWN WSEA %7C x94 ?NONE"
screen_line 2 | grep -q '^┌───────────────────┐' || fail "no rectangle: $(screen_line 2)"
screen_line 3 | grep -q '▀' || fail "no half blocks: $(screen_line 3)"
has_cube_background 3 || fail "the overview has no colours"
screen_text >"$WORK/overview.txt"
keys Right Down
wait_for "WINDOW ROWS 002-022 COLUMNS 001-019"
same_after_repaint "the overview after moves of its rectangle"
keys Enter
wait_for "TYPE: ICONS"
screen_line 2 | grep -q '^    001 002' || fail "Enter did not take the window there: $(screen_line 2)"
screen_line 3 | grep -q '^002 ' || fail "Enter did not take the window there: $(screen_line 3)"

# Esc in the overview goes back where the window was, and does not end the run.
keys M-o
wait_for "WINDOW ROWS 002-022 COLUMNS 001-019"
keys Right
wait_for "WINDOW ROWS 002-022 COLUMNS 002-020"
keys Escape
wait_for "TYPE: ICONS"
screen_line 2 | grep -q '^    001 002' || fail "Esc moved the window: $(screen_line 2)"

keys F10
wait_for "TERRAIN COLOURS OFF"
has_cube_background 3 && fail "colours after the second F10"
quit_with_esc
cmp -s "$dir/MAP00.SET" "$WORK/before.SET" || fail "the map set file changed"
cmp -s "$dir/MAP00.STM" "$WORK/before.STM" || fail "the map movement file changed"
stop_editor

# No colour at all under NO_COLOR or on a terminal without colours: the message, the
# overview in characters, and no SGR colour in the bytes the program sent.
sent_no_colour() {
  local sent
  sent=$(LC_ALL=C grep -ao $'\e\\[[0-9;]*m' "$1" | tr -d '\033[m' | tr ';' '\n' |
    grep -xE '3[0-9]|4[0-9]|9[0-7]|10[0-7]' | sort -u | tr '\n' ' ') || true
  [ -z "$sent" ] || fail "$2: the program sent colour codes: $sent"
  LC_ALL=C grep -aq $'\e\\[[0-9;]*m' "$1" || fail "$2: no attributes were sent at all"
}
for case in "NO_COLOR=1" "TERM=vt100"; do
  raw="$WORK/raw-${case//[^a-zA-Z0-9]/_}"
  start_editor_env "$dir" 80 25 "$case"
  wait_for "Enter map number: 000"
  record_output "$raw"
  keys F2
  wait_for "TYPE: NAMES"
  keys F10
  wait_for "COLOURS NOT AVAILABLE ON THIS TERMINAL"
  keys M-o
  wait_for "OVERVIEW  MAP 000  45 X 40"
  screen_line 3 | grep -qE '^.[.:;~TnW^H%x?@+-]+' || fail "$case: no characters for the classes: $(screen_line 3)"
  [ "$case" = "NO_COLOR=1" ] && screen_text >"$WORK/overview-plain.txt"
  keys Right
  wait_for "COLUMNS 001-019"
  keys Escape
  wait_for "TYPE: NAMES"
  quit_with_esc
  sent_no_colour "$raw" "$case"
  stop_editor
done

if [ -n "${E2E_CAPTURE:-}" ]; then
  cp "$WORK/colours.txt" "$WORK/overview.txt" "$WORK/overview-plain.txt" "$E2E_CAPTURE/"
fi
echo "ok"
