#!/usr/bin/env bash
# TERM and locale: an unknown or unusable terminal type is refused by name; a UTF-8
# locale draws Unicode box lines (PuTTY included), any other the terminal's
# line-drawing set.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)

for term in no-such-terminal dumb; do
  E2E_TERM=$term
  E2E_UNKNOWN_TERM=1 start_editor_env "$dir" 80 25
  code=$(wait_exit)
  [ "$code" = 1 ] || fail "TERM=$term: exit code $code, not 1"
  wait_for "kordedit: "
  screen_text | grep -F "kordedit: " | grep -qF "\"$term\"" || fail "TERM=$term: the error does not name it"
  assert_terminal_sane
  stop_editor
done

# draws_with LANG TERM: the bytes the program sends for its frame, after a resize
# has it draw the whole screen again.
draws_with() {
  E2E_LANG=$1 E2E_TERM=$2
  local raw="$WORK/raw-$1-$2"
  start_editor_env "$dir" 81 25
  wait_for "F6-CITY/RIVER NAMES"
  record_output "$raw"
  resize_to 80 25
  for ((i = 0; i < 200; i++)); do
    grep -qF "F6-CITY/RIVER NAMES" "$raw" 2>/dev/null && break
    sleep 0.05
  done
  grep -qF "F6-CITY/RIVER NAMES" "$raw" || fail "$1 $2: no redraw recorded"
  # The capture shows cells of the line-drawing set by their letters (l, q, k).
  screen_line 1 | grep -qE "^(┌─{78}┐|lq{78}k)$" || fail "$1 $2: line 1 is not a frame: $(screen_line 1)"
  keys Escape
  [ "$(wait_exit)" = 0 ] || fail "$1 $2: Esc did not exit 0"
  stop_editor
  RAW=$raw
}

for term in putty xterm-256color linux; do
  draws_with C.UTF-8 "$term"
  grep -qF "─────" "$RAW" || fail "UTF-8 $term: no Unicode box lines sent"
  LC_ALL=C grep -q $'\x0e\|\e(0' "$RAW" && fail "UTF-8 $term: the line-drawing set was used"
done

draws_with C xterm-256color
LC_ALL=C grep -q $'\e(0' "$RAW" || fail "C locale: the line-drawing set was not used"
LC_ALL=C grep -q $'\xe2\x94' "$RAW" && fail "C locale: UTF-8 bytes were sent"
# Letters of code page 437: themselves in UTF-8, '?' where the locale has none.
for case in "C.UTF-8 Ostbrück" "C Ostbr?ck"; do
  read -r E2E_LANG shown <<<"$case"
  E2E_TERM=xterm-256color
  start_editor_env "$dir" 80 25
  wait_for "Enter map number: 000"
  keys F6
  wait_for "  3 $shown"
  keys Escape
  [ "$(wait_exit)" = 0 ] || fail "$E2E_LANG: Esc in the names editor did not exit 0"
  stop_editor
done
echo "ok"
