#!/usr/bin/env bash
# xterm's "Meta Sends Escape" (private mode 1036) is on while the program runs, so that
# Alt and a key arrive as Esc and the key in a stock xterm, and the terminal's own
# setting is back after Esc, after a termination signal and after a crash, and while
# Ctrl-Z keeps the program stopped.
#
# tmux keeps no state of this mode and reports none, so the test reads what reached
# the terminal instead: tmux's pipe-pane copies every byte the program writes to its
# pane into a file, from before the program starts (it waits for the pipe to be open),
# and the mode's state is replayed from those bytes as xterm keeps it: "s" saves the
# state, "h" sets the mode, "l" resets it, "r" puts the saved state back.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)

# mode_1036 FILE: the state of the mode that the bytes in FILE leave an xterm in:
# "own" (the setting it had before), "on" or "off".
mode_1036() {
  local state=own saved=own op
  for op in $(LC_ALL=C grep -ao $'\e''\[?1036[hlsr]' "$1" | LC_ALL=C sed 's/.*\(.\)$/\1/'); do
    case $op in
      s) saved=$state ;;
      h) state=on ;;
      l) state=off ;;
      r) state=$saved ;;
    esac
  done
  echo "$state"
}

for term in xterm-256color xterm; do
  for way_out in Esc TERM INT HUP SEGV; do
    bytes="$WORK/bytes-$term-$way_out"
    rm -f "$WORK/go" "$bytes"
    start_editor_env "$dir" 80 25 "TERM=$term" sh -c 'while [ ! -e "$0" ]; do sleep 0.05; done; exec "$@"' "$WORK/go"
    record_output "$bytes"
    touch "$WORK/go"
    wait_for "Enter map number: 000"
    [ "$(mode_1036 "$bytes")" = on ] || fail "TERM=$term: mode 1036 is not on while the program runs"
    case $way_out in
      Esc)
        keys Escape
        expected=0
        ;;
      TERM) expected=143 ;;
      INT) expected=130 ;;
      HUP) expected=129 ;;
      SEGV) expected=139 ;;
    esac
    [ "$way_out" = Esc ] || kill -s "$way_out" "$(editor_pid)"
    code=$(wait_exit)
    [ "$code" = "$expected" ] || fail "TERM=$term, $way_out: exit code $code, not $expected"
    assert_terminal_sane
    wait_gone "Enter map number"
    state=$(mode_1036 "$bytes")
    [ "$state" = own ] || fail "TERM=$term, after $way_out: mode 1036 is $state, not the terminal's own setting"
    stop_editor
  done
done
# Ctrl-Z in a shell with job control: the shell gets its terminal back with the
# terminal's own setting while the program is stopped, and fg brings the mode back
# with the screen.
bytes="$WORK/bytes-suspend"
rm -f "$bytes"
tm new-session -d -s kord -x 80 -y 25 "env -u TERM_PROGRAM TERM=xterm-256color LANG=$E2E_LANG LC_ALL=$E2E_LANG bash --norc --noprofile -i"
tm set-option -g escape-time 0 >/dev/null
record_output "$bytes"
keys "PS1='sh> '; cd $(printf %q "$dir")" Enter
keys "$(printf %q "$KORDEDIT")" Enter
wait_for "Enter map number: 000"
[ "$(mode_1036 "$bytes")" = on ] || fail "mode 1036 is not on while the program runs"
keys C-z
wait_for "Stopped"
wait_gone "Enter map number"
state=$(mode_1036 "$bytes")
[ "$state" = own ] || fail "stopped by Ctrl-Z: mode 1036 is $state, not the terminal's own setting"
keys "fg" Enter
wait_for "Enter map number: 000"
[ "$(mode_1036 "$bytes")" = on ] || fail "mode 1036 is not on again after fg"
keys "123"
wait_for "Enter map number: 123"
keys Escape
wait_gone "Enter map number"
keys 'echo "exit $?"' Enter
wait_for "exit 0"
state=$(mode_1036 "$bytes")
[ "$state" = own ] || fail "after Ctrl-Z, fg and Esc: mode 1036 is $state, not the terminal's own setting"
stop_editor
echo "ok"
