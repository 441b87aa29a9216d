#!/usr/bin/env bash
# The screen reads on light and dark terminals: the attributes that tmux shows for
# each cell (capture-pane -e) never put a colour on the terminal's own background;
# the message line stands out by reverse video or a background of its own; frames,
# text and the key legend keep the terminal's colours. With NO_COLOR set, or on a
# terminal without colours, the program sends no colour at all.
source "$(dirname "$0")/lib.sh"

# The caller's own preference must not decide the colour runs.
unset NO_COLOR

dir=$(demo_dir)


# no_one_sided_colour WHAT: no cell has a colour on the terminal's own background, or
# the terminal's own foreground on a colour.
no_one_sided_colour() {
  local bad
  bad=$(cells | awk '($5 == "-") != ($6 == "-")' | head -3)
  [ -z "$bad" ] || fail "$1: cells with one colour of their own and one of the terminal's: $bad"
}

# terminal_colours_above_line_25 WHAT: frames, text, fields and the key legend are in
# the terminal's own colours.
terminal_colours_above_line_25() {
  local bad
  bad=$(cells | awk '$1 < 25 && ($5 != "-" || $6 != "-")' | head -3)
  [ -z "$bad" ] || fail "$1: cells above line 25 in colour: $bad"
}

# message_stands_out WHAT TEXT [LINE]: line 25 (or LINE) starts with TEXT, each of
# its cells in reverse video or on a background of its own.
message_stands_out() {
  local bad line=${3:-25}
  screen_line "$line" | grep -q "^$2" || fail "$1: line $line is '$(screen_line "$line")', not '$2'"
  bad=$(cells | awk -v n="${#2}" -v line="$line" '$1 == line && $2 <= n && $4 == 0 && $6 == "-"' | head -3)
  [ -z "$bad" ] || fail "$1: message cells neither reverse nor on a background: $bad"
}

# notice_stands_out WHAT [CHECK]: in a terminal too small the notice stands out as
# messages do, and CHECK (a function taking WHAT) holds while the notice shows. (The
# capture leaves out the blanks at the end of a line, so the blank rest of the
# terminal is not seen here.)
notice_stands_out() {
  local notice="TERMINAL TOO SMALL: NEED 80 X 25, NOW 79 X 24"
  resize_to 79 24
  wait_for "$notice"
  message_stands_out "$1, notice" "$notice" 1
  [ -z "${2:-}" ] || "$2" "$1, notice"
  resize_to 80 25
  wait_for "F6-CITY/RIVER NAMES"
}

# shown_without_colour WHAT: the capture has no colour codes but tmux's own resets to
# the terminal's colours (39 and 49).
shown_without_colour() {
  local codes
  codes=$(tm capture-pane -e -p -t kord | LC_ALL=C grep -o $'\e\\[[0-9;:]*m' | tr -d '\033[m' | tr ';:' '\n\n' |
    grep -vxE '0|1|7|22|27|39|49|' | sort -u | tr '\n' ' ') || true
  [ -z "$codes" ] || fail "$1: colour or other codes in the capture: $codes"
}

# message_bold_reverse WHAT TEXT: each cell of TEXT at the start of line 25 is bold
# and in reverse video.
message_bold_reverse() {
  local bad
  bad=$(cells | awk -v n="${#2}" '$1 == 25 && $2 <= n && ($3 == 0 || $4 == 0)' | head -3)
  [ -z "$bad" ] || fail "$1: message cells not bold reverse: $bad"
}

# sent_no_colour FILE WHAT: the program's own bytes hold no SGR colour at all, not
# even the default ones.
sent_no_colour() {
  local sent
  sent=$(LC_ALL=C grep -ao $'\e\\[[0-9;]*m' "$1" | tr -d '\033[m' | tr ';' '\n' |
    grep -xE '3[0-9]|4[0-9]|9[0-7]|10[0-7]' | sort -u | tr '\n' ' ') || true
  [ -z "$sent" ] || fail "$2: the program sent colour codes: $sent"
  LC_ALL=C grep -aq $'\e\\[[0-9;]*m' "$1" || fail "$2: no attributes were sent at all"
}

# start_in WHAT [NAME=VALUE...]: the program on the main menu, its output from a full
# redraw on recorded in $RAW, then a map number that is not a number, so that line
# 25 holds a message.
start_in() {
  local what=$1
  shift
  RAW="$WORK/raw-${what//[^a-zA-Z0-9]/_}"
  start_editor_env "$dir" 81 25 "$@"
  wait_for "F6-CITY/RIVER NAMES"
  record_output "$RAW"
  resize_to 80 25
  for ((i = 0; i < 200; i++)); do
    grep -qF "F6-CITY/RIVER NAMES" "$RAW" 2>/dev/null && break
    sleep 0.05
  done
  keys "a" F2
  wait_for "MAP NUMBER MUST BE NUMERIC"
}

finish() {
  keys Escape
  [ "$(wait_exit)" = 0 ] || fail "$1: Esc did not exit 0"
  stop_editor
}

# In colour, set and empty alike (an empty NO_COLOR asks for nothing).
for case in "colour" "empty NO_COLOR"; do
  if [ "$case" = colour ]; then start_in "$case"; else start_in "$case" NO_COLOR=; fi
  message_stands_out "$case" "MAP NUMBER MUST BE NUMERIC"
  terminal_colours_above_line_25 "$case, main menu"
  no_one_sided_colour "$case, main menu"
  notice_stands_out "$case"
  # An editor's output fields and map window too.
  keys "000" F2
  wait_for "TYPE: NAMES"
  terminal_colours_above_line_25 "$case, terrain editor"
  no_one_sided_colour "$case, terrain editor"
  finish "$case"
done

# Without colour: NO_COLOR set to anything, or a terminal that has none.
for case in "NO_COLOR=1" "NO_COLOR=no" "TERM=vt100"; do
  start_in "$case" "$case"
  shown_without_colour "$case, main menu"
  message_stands_out "$case" "MAP NUMBER MUST BE NUMERIC"
  message_bold_reverse "$case" "MAP NUMBER MUST BE NUMERIC"
  notice_stands_out "$case" shown_without_colour
  keys "000" F2
  wait_for "TYPE: NAMES"
  shown_without_colour "$case, terrain editor"
  finish "$case"
  sent_no_colour "$RAW" "$case"
done
echo "ok"
