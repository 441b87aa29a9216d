# Shared helpers of the end-to-end tests: the real binary in a private tmux server.
# A test script sources this file; it gets the binary and the demo file writer as
# its two arguments.
set -euo pipefail

KORDEDIT=$(realpath "$1")
MAKE_DEMO_FILES=$(realpath "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kordedit-e2e-XXXXXX")
SOCKET="kordedit-e2e-$$"
EXIT_FILE="$WORK/exit-code"
E2E_TERM=${E2E_TERM:-xterm-256color}
E2E_LANG=${E2E_LANG:-C.UTF-8}
# The scripts' own grep and sed, and the tmux server, read the screens as UTF-8
# whatever locale the caller has; the program gets its locale from start_editor.
export LC_ALL=C.UTF-8
unset LANGUAGE

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tm capture-pane -p -t kord 2>/dev/null >&2 || true
  exit 1
}

# The Debian package that holds a terminal description: these come with the base
# system (ncurses-base), the others (putty, nsterm, ...) with ncurses-term.
description_package() {
  case $1 in
    ansi | cons25 | cons25-debian | cygwin | dumb | Eterm | Eterm-color | hurd | linux | \
      mach | mach-bold | mach-color | mach-gnu | mach-gnu-color | pcansi | rxvt | \
      rxvt-basic | rxvt-m | rxvt-unicode | rxvt-unicode-256color | screen | screen-256color | \
      screen-256color-bce | screen-bce | screen-s | screen-w | screen.xterm-256color | sun | \
      tmux | tmux-256color | vt100 | vt102 | vt220 | vt52 | wsvt25 | wsvt25m | xterm | \
      xterm-256color | xterm-color | xterm-debian | xterm-mono | xterm-r5 | xterm-r6 | \
      xterm-vt220 | xterm-xfree86) echo ncurses-base ;;
    *) echo ncurses-term ;;
  esac
}

# need_terminal_description NAME: ends the test with one line when there is no
# terminal description of that name, before a program is started that could not
# draw its first screen.
need_terminal_description() {
  if ! command -v infocmp >/dev/null; then
    echo "FAIL: infocmp missing (Debian package ncurses-bin)" >&2
    exit 1
  fi
  infocmp "$1" >/dev/null 2>&1 && return 0
  echo "FAIL: terminal description $1 missing (Debian package $(description_package "$1"))" >&2
  exit 1
}

# The TERM a start gives the program: $E2E_TERM, or the last TERM=... of its extra
# environment. A test of how an unknown TERM is refused sets E2E_UNKNOWN_TERM=1 for
# that start, and no description is looked for.
check_term() {
  [ -z "${E2E_UNKNOWN_TERM:-}" ] || return 0
  local term=$E2E_TERM assignment
  for assignment in "$@"; do
    case $assignment in TERM=*) term=${assignment#TERM=} ;; esac
  done
  need_terminal_description "$term"
}

# start_editor DIR [COLUMNS LINES]: runs kordedit in DIR, with the arguments in
# $E2E_ARGS if any; when it ends, its exit code goes to $EXIT_FILE and the pane stays
# for inspection.
start_editor() {
  local dir=$1 columns=${2:-80} lines=${3:-25}
  check_term
  rm -f "$EXIT_FILE"
  tm new-session -d -s kord -x "$columns" -y "$lines" \
    "cd '$dir' && env LANG='$E2E_LANG' LC_ALL='$E2E_LANG' TERM='$E2E_TERM' '$KORDEDIT' ${E2E_ARGS:-}; echo \$? > '$EXIT_FILE'; stty -a > '$WORK/stty'; sleep 600"
  tm set-option -g escape-time 0 >/dev/null
}

screen_text() { tm capture-pane -p -t kord; }

# wait_for TEXT [SECONDS]: polls the screen until it shows TEXT.
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen_text | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "the screen never showed: $text"
}

# wait_gone TEXT [SECONDS]: polls the screen until TEXT is no longer on it.
wait_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen_text | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  fail "the screen still shows: $text"
}

# wait_exit [SECONDS]: waits for the program to end and prints its exit code.
wait_exit() {
  local limit=${1:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if [ -s "$EXIT_FILE" ]; then
      cat "$EXIT_FILE"
      return 0
    fi
    sleep 0.05
  done
  fail "the program did not end"
}

keys() { tm send-keys -t kord "$@"; }
# hex_keys BYTE...: sends exact bytes, as a terminal would.
hex_keys() { tm send-keys -t kord -H "$@"; }

# The terminal is back in its normal mode: echo and canonical input again.
assert_terminal_sane() {
  local i
  for ((i = 0; i < 100; i++)); do [ -s "$WORK/stty" ] && break; sleep 0.05; done
  # stty -a names a cleared flag with a leading '-': "-icanon" must not count.
  grep -qE -- '(^|[[:space:]])icanon([[:space:]]|$)' "$WORK/stty" ||
    fail "canonical mode not restored: $(cat "$WORK/stty")"
  grep -qE -- '(^|[[:space:]])echo([[:space:]]|$)' "$WORK/stty" || fail "echo not restored: $(cat "$WORK/stty")"
}

# quit_with_esc: Esc ends the run with exit code 0 and the terminal restored.
quit_with_esc() {
  keys Escape
  local code
  code=$(wait_exit)
  [ "$code" = 0 ] || fail "exit code $code after Esc"
  assert_terminal_sane
}

# run_cli ARG...: runs kordedit with no terminal at all (stdin from /dev/null, output
# to files, in a session of its own where setsid is there); sets $code, $out, $err.
run_cli() {
  local detach=()
  command -v setsid >/dev/null && detach=(setsid -w)
  set +e
  "${detach[@]}" "$KORDEDIT" "$@" </dev/null >"$WORK/out" 2>"$WORK/err"
  code=$?
  set -e
  out=$(cat "$WORK/out")
  err=$(cat "$WORK/err")
}

demo_dir() {
  local dir="$WORK/demo"
  "$MAKE_DEMO_FILES" "$dir" >/dev/null
  echo "$dir"
}

# start_editor_env DIR COLUMNS LINES [NAME=VALUE...]: like start_editor, with more
# environment for the program (later assignments win over LANG, LC_ALL and TERM).
# The program's process id goes to $WORK/pid, and a crash leaves no core file.
start_editor_env() {
  local dir=$1 columns=$2 lines=$3
  shift 3
  check_term "$@"
  local launcher="$WORK/launch.sh"
  {
    echo "cd $(printf %q "$dir") || exit 1"
    echo "ulimit -c 0"
    printf 'sh -c %q' 'echo $$ > "$0"; exec "$@"'
    printf ' %q' "$WORK/pid" env -u TERM_PROGRAM "LANG=$E2E_LANG" "LC_ALL=$E2E_LANG" "TERM=$E2E_TERM" "$@" "$KORDEDIT"
    echo
    echo "echo \$? > $(printf %q "$EXIT_FILE")"
    echo "stty -a > $(printf %q "$WORK/stty")"
    echo "sleep 600"
  } >"$launcher"
  rm -f "$EXIT_FILE" "$WORK/pid" "$WORK/stty"
  tm new-session -d -s kord -x "$columns" -y "$lines" "bash $(printf %q "$launcher")"
  tm set-option -g escape-time 0 >/dev/null
}

# editor_pid: the process id of the program started by start_editor_env.
editor_pid() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ -s "$WORK/pid" ] && { cat "$WORK/pid"; return 0; }
    sleep 0.05
  done
  fail "the program never started"
}

# stop_editor: ends the tmux session of the last start, whatever runs in it.
stop_editor() { tm kill-session -t kord 2>/dev/null || true; }

# resize_to COLUMNS LINES: gives the program's terminal a new size.
resize_to() { tm resize-window -t kord -x "$1" -y "$2"; }

# open_icons_layer: from the main menu on map 000, the terrain editor (F2) in its icons
# layer (F4).
open_icons_layer() {
  wait_for "Enter map number: 000"
  keys F2
  wait_for "TYPE: NAMES"
  keys F4
  wait_for "TYPE: ICONS"
}

# screen_line N: line N of the screen as shown.
screen_line() { screen_text | sed -n "${1}p"; }

# record_output FILE: from now on every byte the program writes goes to FILE too.
record_output() { tm pipe-pane -o -t kord "cat >> $(printf %q "$1")"; }

# cells: one line per cell of the screen shown, trailing blanks too,
# "LINE COLUMN BOLD REVERSE FG BG CHARACTER", where BOLD and REVERSE are 0 or 1 and FG
# and BG are "-" for the terminal's own colour, else the SGR colour (a palette
# number, 5;N or 2;R;G;B). The capture sends only the changes from one cell to the
# next, across lines too, so the attributes are followed from the start; a cell is a
# character, so UTF-8 continuation bytes are not counted. A character of the
# line-drawing set, which the capture brackets with SO and SI, is "acs-" and its
# letter: SO and SI are no cells, and where the capture sends them differs with the
# way the cells before were drawn.
cells() {
  tm capture-pane -e -p -N -t kord | LC_ALL=C awk '
    BEGIN {
      for (i = 128; i < 192; i++) continuation = continuation sprintf("%c", i)
      bold = 0; reverse = 0; fg = "-"; bg = "-"; acs = 0
    }
    # Applies the parameters of one SGR sequence.
    function sgr(list,    n, p, i, v) {
      n = split(list, p, ";")
      if (n == 0) { n = 1; p[1] = "" }
      for (i = 1; i <= n; i++) {
        v = p[i] + 0
        if (v == 0) { bold = 0; reverse = 0; fg = "-"; bg = "-" }
        else if (v == 1) bold = 1
        else if (v == 22) bold = 0
        else if (v == 7) reverse = 1
        else if (v == 27) reverse = 0
        else if (v >= 30 && v <= 37) fg = v - 30
        else if (v >= 90 && v <= 97) fg = v - 90 + 8
        else if (v == 39) fg = "-"
        else if (v >= 40 && v <= 47) bg = v - 40
        else if (v >= 100 && v <= 107) bg = v - 100 + 8
        else if (v == 49) bg = "-"
        else if (v == 38 || v == 48) {
          c = (p[i + 1] == 5) ? p[i + 1] ";" p[i + 2] : p[i + 1] ";" p[i + 2] ";" p[i + 3] ";" p[i + 4]
          i += (p[i + 1] == 5) ? 2 : 4
          if (v == 38) fg = c; else bg = c
        }
      }
    }
    {
      line = NR; column = 0; s = $0
      while (length(s) > 0) {
        if (substr(s, 1, 2) == "\033[") {
          end = match(substr(s, 3), /[@-~]/)
          if (end == 0) break
          if (substr(s, 2 + end, 1) == "m") sgr(substr(s, 3, end - 1))
          s = substr(s, 3 + end)
          continue
        }
        if (substr(s, 1, 2) == "\033(") { acs = substr(s, 3, 1) == "0"; s = substr(s, 4); continue }
        ch = substr(s, 1, 1)
        s = substr(s, 2)
        if (ch == "\016" || ch == "\017") { acs = ch == "\016"; continue }
        if (index(continuation, ch) > 0) { text = text ch; continue }
        if (column > 0) print line, column, look, text
        column++; text = (acs && ch != " " ? "acs-" : "") ch; look = bold " " reverse " " fg " " bg
      }
      if (column > 0) print line, column, look, text
    }'
}

# screen_and_cursor: the cells of the screen (see cells) and the cursor's place, as
# they look. A blank shows neither its text colour nor bold, unless in reverse video
# (ncurses clears bold blanks to the end of a line as plain ones and holds them as
# bold); blanks at the end of a line are left out: a line cleared to its end in a
# colour and one written to its end in blanks of it look the same, but tmux captures
# only the second.
screen_and_cursor() {
  cells | awk '$1 != line { line = $1; blanks = "" }
               $7 == "" && $4 == 0 { $3 = "*"; $5 = "*" }
               $7 == "" { blanks = blanks $0 "\n"; next }
               { printf "%s%s\n", blanks, $0; blanks = "" }'
  tm display-message -p -t kord '#{cursor_x},#{cursor_y}'
}

# same_after_repaint WHAT: the screen that the keys drew, cell by cell with its
# colours, and the cursor, are those that a repaint of the whole screen gives: a change
# of the terminal's size makes the program draw every cell again from what it holds
# for the terminal. The screen is read once it has stopped changing for longer than
# the program waits to know an Esc from the start of a key's sequence.
same_after_repaint() {
  local before after i
  before=$(screen_and_cursor)
  for ((i = 0; i < 30; i++)); do
    sleep 0.15
    after=$(screen_and_cursor)
    [ "$after" = "$before" ] && break
    before=$after
  done
  resize_to 81 25
  sleep 0.3
  resize_to 80 25
  for ((i = 0; i < 100; i++)); do
    after=$(screen_and_cursor)
    [ "$after" = "$before" ] && return 0
    sleep 0.05
  done
  [ -z "${E2E_KEEP:-}" ] || { echo "$before" >"$E2E_KEEP/before"; echo "$after" >"$E2E_KEEP/after"; screen_text >"$E2E_KEEP/after.txt"; }
  fail "$1: the screen as drawn key by key is not the screen repainted (LINE COLUMN BOLD REVERSE FG BG):
$(diff <(echo "$before") <(echo "$after") | head -8)"
}
