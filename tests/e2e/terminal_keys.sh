# The key tour of the terrain window, for the test_terminal_keys_*.sh scripts, which
# source lib.sh and then this file: every variant of every F-key and Shift-F-key as
# the terminals send it, and every second key, typed as exact bytes under one TERM
# and each checked by what its command does.

# wait_screen_line N REGEX: polls the screen until its line N matches REGEX.
wait_screen_line() {
  local n=$1 pattern=$2 i
  for ((i = 0; i < 200; i++)); do
    screen_line "$n" | grep -qE -- "$pattern" && return 0
    sleep 0.05
  done
  fail "line $n never matched: $pattern"
}

# send 'BYTES': types bytes written as printf %b takes them ('\e[15~').
send() { hex_keys $(printf '%b' "$1" | od -An -v -tx1); }

# The keys that set a check up and undo it, in the bytes that every terminal
# description here decodes the same way.
ENTER='\r'
F2='\eOQ'
F4='\eOS'
F5='\e[15~'
F6='\e[17~'
F7='\e[18~'
F8='\e[19~'
SHIFT_F4='\e[1;2S'
SHIFT_F5='\e[15;2~'
SHIFT_F6='\e[17;2~'
SHIFT_F7='\e[18;2~'
SHIFT_F8='\e[19;2~'

# Where the window is: the first column number on line 2, the first row number on
# line 3, and the layer.
at_origin() {
  wait_screen_line 2 '^    000 001'
  wait_screen_line 3 '^000( |$)'
  wait_for "TYPE: NAMES"
}

# press_and_check COMMAND BYTES: sends the bytes in the terrain window at its origin
# and checks that COMMAND's effect follows; leaves the window at its origin again.
press_and_check() {
  local command=$1 bytes=$2
  case $command in
    F1)
      send "$bytes"
      wait_for "Kordvalmaresch Scenerio Editor Help"
      send "$ENTER"
      wait_gone "Kordvalmaresch Scenerio Editor Help" ;;
    F2)
      send "$bytes"
      wait_for "MAP SAVED"
      send "$ENTER"
      wait_gone "MAP SAVED" ;;
    F3)
      send "$bytes"
      wait_for "Enter map number: 000"
      send "$F2" ;;
    F4)
      send "$bytes"
      wait_for "TYPE: ICONS"
      send "$SHIFT_F4" ;;
    Shift-F4)
      send "$bytes"
      wait_for "TYPE: MOVES"
      send "$F4" ;;
    F5)
      send "$F6"
      wait_screen_line 2 '^    001 002'
      send "$bytes" ;;
    F6)
      send "$bytes"
      wait_screen_line 2 '^    001 002'
      send "$F5" ;;
    F7)
      send "$F8"
      wait_screen_line 3 '^001( |$)'
      send "$bytes" ;;
    F8)
      send "$bytes"
      wait_screen_line 3 '^001( |$)'
      send "$F7" ;;
    Shift-F5)
      send "$SHIFT_F6"
      wait_screen_line 2 '^    019 020'
      send "$bytes" ;;
    Shift-F6)
      send "$bytes"
      wait_screen_line 2 '^    019 020'
      send "$SHIFT_F5" ;;
    Shift-F7)
      send "$SHIFT_F8"
      wait_screen_line 3 '^021( |$)'
      send "$bytes" ;;
    Shift-F8)
      send "$bytes"
      wait_screen_line 3 '^021( |$)'
      send "$SHIFT_F7" ;;
    F9)
      # Default matching keeps the layer; the map reset of F11 shows the icons.
      send "$bytes"
      wait_for "MAP RESET"
      screen_text | grep -qF "TYPE: NAMES" || fail "F9 changed the layer"
      send "$ENTER"
      wait_gone "MAP RESET" ;;
    F11)
      send "$bytes"
      wait_for "MAP RESET"
      wait_for "TYPE: ICONS"
      send "$SHIFT_F4" ;;
    F12)
      rm -f "$dir/map.lst"
      send "$bytes"
      wait_for "ENTER OUTPUT NAME (PRN=PRINTER)"
      keys "map.lst" Enter
      wait_for "MAP PRINTED"
      [ -s "$dir/map.lst" ] || fail "F12 wrote no listing"
      send "$ENTER"
      wait_gone "MAP PRINTED" ;;
    none)
      # Nothing happens: the screen stays as it was, nothing is typed into a cell,
      # and the run goes on with the next key.
      local before
      before=$(screen_text)
      send "$bytes"
      send "$F6"
      wait_screen_line 2 '^    001 002'
      send "$F5"
      wait_screen_line 2 '^    000 001'
      [ "$(screen_text)" = "$before" ] || fail "the screen changed: $(diff <(echo "$before") <(screen_text))" ;;
    *) fail "no check for $command" ;;
  esac
  at_origin
}

# Every variant of the key table, and the second keys.
KEY_VARIANTS=(
  'F1 \eOP' 'F1 \e[11~' 'F1 \e[[A' 'F1 \e1'
  'F2 \eOQ' 'F2 \e[12~' 'F2 \e[[B' 'F2 \e2'
  'F3 \eOR' 'F3 \e[13~' 'F3 \e[[C' 'F3 \e3'
  'F4 \eOS' 'F4 \e[14~' 'F4 \e[[D' 'F4 \e4'
  'F5 \e[[E' 'F5 \e[15~' 'F5 \e5'
  'F6 \e[17~' 'F6 \e6'
  'F7 \e[18~' 'F7 \e7'
  'F8 \e[19~' 'F8 \e8'
  'F9 \e[20~' 'F9 \e9'
  'F11 \e[23~' 'F11 \e-'
  'F12 \e[24~' 'F12 \e='
  'Shift-F4 \e[1;2S' 'Shift-F4 \eO1;2S' 'Shift-F4 \eO2S' 'Shift-F4 \e$'
  'Shift-F5 \e[15;2~' 'Shift-F5 \e%'
  'Shift-F6 \e[17;2~' 'Shift-F6 \e^'
  'Shift-F7 \e[18;2~' 'Shift-F7 \e&' 'Shift-F7 \e[5~'
  'Shift-F8 \e[19;2~' 'Shift-F8 \e*' 'Shift-F8 \e[6~'
)
# Shift-Fn as F(n+10): everywhere but macOS Terminal.
SHIFT_AS_F10_VARIANTS=(
  'Shift-F4 \e[26~' 'Shift-F5 \e[28~' 'Shift-F6 \e[29~' 'Shift-F7 \e[31~' 'Shift-F8 \e[32~'
)
# macOS Terminal: Shift-Fn as F(n+8); its Shift-F9 and Shift-F10 have no command.
MACOS_VARIANTS=(
  'Shift-F5 \e[25~' 'Shift-F6 \e[26~' 'Shift-F7 \e[28~' 'Shift-F8 \e[29~'
  'none \e[31~' 'none \e[32~'
)
# Keys and sequences without a command: F10, unknown sequences, mouse reports, Alt
# chords; ESC [ M alone, cut short by the Enter after it.
NO_COMMAND_VARIANTS=(
  'none \e[21~' 'none \e[99~' 'none \e[1;5P' 'none \e[M !!' 'none \e[<0;12;5M'
  'none \e[M\r' 'none \ex' 'none \e0' 'none \eOx' 'none \e\e[A'
)

# key_tour [NAME=VALUE...]: starts the editor under $E2E_TERM with the environment
# given, opens the terrain window and runs every check of the arrays named in
# $TOUR (default: the variants every terminal shares), then Esc.
key_tour() {
  dir=$(demo_dir)
  start_editor_env "$dir" 80 25 "$@"
  wait_for "Enter map number: 000"
  send "$F2"
  wait_for "TYPE: NAMES"
  at_origin
  local list entry
  for list in ${TOUR:-KEY_VARIANTS SHIFT_AS_F10_VARIANTS NO_COMMAND_VARIANTS}; do
    local -n variants=$list
    for entry in "${variants[@]}"; do
      press_and_check "${entry%% *}" "${entry#* }"
    done
  done
  send '\e'
  code=$(wait_exit)
  [ "$code" = 0 ] || fail "exit code $code after Esc"
  assert_terminal_sane
  stop_editor
}
