#!/usr/bin/env bash
# Signals: SIGINT, SIGTERM, SIGHUP and SIGQUIT end the run like Esc, with the
# terminal restored and exit code 128 + the signal; a crash restores the terminal
# before the process dies of it; a closed terminal ends the run.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
cp "$dir/MAP00.SET" "$WORK/MAP00.SET.before"

for case in "INT 2" "TERM 15" "HUP 1" "QUIT 3" "SEGV 11" "ABRT 6" "BUS 7"; do
  read -r name number <<<"$case"
  start_editor_env "$dir" 80 25
  wait_for "Enter map number: 000"
  keys F2
  wait_for "TYPE: NAMES"
  keys F4
  wait_for "TYPE: ICONS"
  keys " 7B"  # an edit in the window, never saved
  wait_for "000  7B "
  kill -s "$name" "$(editor_pid)"
  code=$(wait_exit)
  [ "$code" = $((128 + number)) ] || fail "SIG$name: exit code $code, not $((128 + number))"
  assert_terminal_sane
  # Full-screen mode is left: the shell's screen is back, the menu gone.
  wait_gone "Enter map number"
  stop_editor
done
cmp -s "$dir/MAP00.SET" "$WORK/MAP00.SET.before" || fail "a signal saved the map"

# The terminal goes away under the program: it ends instead of spinning.
start_editor_env "$dir" 80 25
wait_for "Enter map number: 000"
pid=$(editor_pid)
stop_editor
for ((i = 0; i < 200; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the program outlived its terminal"

# SIGPIPE is ignored: the run goes on.
start_editor_env "$dir" 80 25
wait_for "Enter map number: 000"
kill -s PIPE "$(editor_pid)"
keys "x" Enter
wait_for "MAP NUMBER MUST BE NUMERIC"
keys Escape
[ "$(wait_exit)" = 0 ] || fail "Esc after SIGPIPE did not exit 0"
echo "ok"
