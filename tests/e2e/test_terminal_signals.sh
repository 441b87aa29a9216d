#!/usr/bin/env bash
# Signals: SIGINT, SIGTERM, SIGHUP, SIGQUIT and every other signal whose default would
# end the process end the run like Esc, with the terminal restored and exit code
# 128 + the signal; a crash restores the terminal before the process dies of it; a
# closed terminal ends the run; a file grown past its size limit fails the write with
# its report, which reaches the terminal wherever standard error goes.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
cp "$dir/MAP00.SET" "$WORK/MAP00.SET.before"

for case in "INT 2" "TERM 15" "HUP 1" "QUIT 3" "USR1 10" "USR2 12" "ALRM 14" "XCPU 24" "VTALRM 26" \
  "PROF 27" "PWR 30" "IO 29" "STKFLT 16" "RTMIN 34" "RTMAX 64" "SEGV 11" "ABRT 6" "BUS 7"; do
  read -r name number <<<"$case"
  start_editor_env "$dir" 80 25
  open_icons_layer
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
stop_editor
# A save of a file over the size limit: SIGXFSZ does not kill the program; the write
# fails with EFBIG (27), its report follows, and the exit code is 27. The report is on
# the terminal whether standard error is the terminal, a file or closed.
report="ERROR WRITING FILE MAP00.SET"
for stderr_to in terminal file closed; do
  cp "$WORK/MAP00.SET.before" "$dir/MAP00.SET"
  rm -f "$WORK/stderr"
  case $stderr_to in
    terminal) redirect=() ;;
    file) redirect=(sh -c 'exec 2>"$0"; exec "$@"' "$WORK/stderr") ;;
    closed) redirect=(sh -c 'exec 2>&-; exec "$@"' sh) ;;
  esac
  # MAP00.SET of the demo is 12723 bytes: the rows past the first 8192 cannot be written.
  start_editor_env "$dir" 80 25 "${redirect[@]}" prlimit --fsize=8192
  wait_for "Enter map number: 000"
  if [ "$stderr_to" = closed ]; then
    # A closed standard error is /dev/null, so its number cannot go to a game file.
    fd2=$(readlink "/proc/$(editor_pid)/fd/2")
    [ "$fd2" = /dev/null ] || fail "with standard error closed, descriptor 2 is $fd2"
  fi
  keys F2
  wait_for "TYPE: NAMES"
  keys F2
  code=$(wait_exit)
  [ "$code" = 27 ] || fail "standard error to the $stderr_to: exit code $code after a save over the size limit, not 27"
  assert_terminal_sane
  wait_for "$report"
  wait_for "FILE STATUS IS: +0027"
  [ "$(screen_text | grep -cF "$report")" = 1 ] || fail "standard error to the $stderr_to: the report not shown once"
  if [ "$stderr_to" = file ]; then
    grep -qF "$report" "$WORK/stderr" || fail "the report is not in the file standard error went to"
  fi
  cmp -s "$dir/MAP00.SET" "$WORK/MAP00.SET.before" || fail "standard error to the $stderr_to: the failed save changed the map"
  stop_editor
done
echo "ok"
