#!/usr/bin/env bash
# The screen needs 80 x 25: a smaller terminal shows a notice, in a shorter form where
# the window is narrow, until it grows; then the whole screen is drawn again. A larger one shows it at the top left.
source "$(dirname "$0")/lib.sh"

# A shell that exported its size must not hold the screens at that size.
export LINES=25 COLUMNS=80

dir=$(demo_dir)
notice="TERMINAL TOO SMALL: NEED 80 X 25, NOW"

# wait_line_is N TEXT: polls until line N of the screen is exactly TEXT.
wait_line_is() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ "$(screen_line "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  fail "line $1 is '$(screen_line "$1")', not '$2'"
}

# menu_whole: every part of the main menu is on the screen, at its place.
menu_whole() {
  wait_for "F6-CITY/RIVER NAMES"
  local text
  text=$(screen_text)
  [ "$(sed -n 1p <<<"$text")" = "┌$(printf '─%.0s' {1..78})┐" ] || fail "line 1 is not the frame"
  sed -n 14p <<<"$text" | grep -qF "└────" || fail "line 14 is not the frame"
  sed -n 16p <<<"$text" | grep -qF "Enter map number: 000" || fail "line 16 lacks the map number"
  sed -n 24p <<<"$text" | grep -qF "└────" || fail "line 24 is not the key box"
  grep -qF "$notice" <<<"$text" && fail "the notice is still there"
  return 0
}

start_editor "$dir" 79 24
wait_for "$notice 79 X 24"
[ "$(screen_line 2 | tr -d ' ')" = "" ] || fail "more than the notice at 79 x 24"
keys "9"  # typed blind: dropped, the field keeps 000
resize_to 80 25
menu_whole

# A window narrower than the notice gets a shorter form that still names the size
# needed, cut to fit only where not even the shortest fits.
for size in "20 5|TOO SMALL: 80 X 25" "12 30|NEED 80 X 25" "1 1|8" "79 25|$notice 79 X 25" \
  "80 24|$notice 80 X 24" "40 24|TOO SMALL: NEED 80 X 25, NOW 40 X 24"; do
  expected=${size#*|}
  read -r columns lines <<<"${size%|*}"
  resize_to "$columns" "$lines"
  wait_line_is 1 "$expected"
  [ "$(screen_text | sed 1d | tr -d ' \n')" = "" ] || fail "more than the notice at $size"
  resize_to 80 25
  menu_whole
done

# Larger: the screen at the top left, nothing beyond it.
resize_to 100 30
wait_for "F6-CITY/RIVER NAMES"
text=$(screen_text)
[ "$(sed -n 1p <<<"$text")" = "┌$(printf '─%.0s' {1..78})┐" ] || fail "line 1 at 100 x 30: $(sed -n 1p <<<"$text")"
[ "$(sed -n '26,30p' <<<"$text" | tr -d ' \n')" = "" ] || fail "lines below the screen are not blank"
keys "005" Enter
wait_for "Enter map number: 005"

# In an editor too: the notice, then the editor's screen whole again.
resize_to 80 25
keys "000" F2
wait_for "TYPE: NAMES"
resize_to 79 24
wait_for "$notice 79 X 24"
resize_to 80 25
wait_for "TYPE: NAMES"
screen_line 24 | grep -qF "ESC-EXIT F1-HELP F2-SAVE F3-MENU" || fail "the key line is not back"
screen_line 3 | grep -qE '^000 ' || fail "the map window is not back"

# Esc still ends the run while the notice shows.
resize_to 1 1
wait_line_is 1 "8"
quit_with_esc
echo "ok"
