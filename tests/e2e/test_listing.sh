#!/usr/bin/env bash
# Listings in a real terminal: a game file's name at the listing prompt is refused
# and the file stays byte for byte as it was; Ctrl-C while a slow printer command
# runs ends the run at once, with the printer stopped and its spool file removed.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
cp "$dir/MAP00.SET" "$WORK/MAP00.SET.before"
cp "$dir/MAP00.STM" "$WORK/MAP00.STM.before"

start_editor "$dir"
wait_for "Enter map number: 000"
keys F2
wait_for "TYPE: NAMES"
for name in MAP00.SET map00.stm; do
  keys F12
  wait_for "ENTER OUTPUT NAME (PRN=PRINTER)"
  keys "$name" Enter
  wait_for "LISTING WOULD REPLACE A GAME FILE"
  screen_text | grep -qF "TYPE: NAMES" || fail "$name: the map screen is not back"
  keys Enter
  wait_gone "LISTING WOULD REPLACE A GAME FILE"
done
cmp "$dir/MAP00.SET" "$WORK/MAP00.SET.before" || fail "the map set file changed"
cmp "$dir/MAP00.STM" "$WORK/MAP00.STM.before" || fail "the map movement file changed"
quit_with_esc
stop_editor

# A printer command that never ends, first in PATH.
mkdir -p "$WORK/bin" "$WORK/tmp"
cat >"$WORK/bin/lp" <<EOF
#!/bin/sh
echo \$\$ > '$WORK/lp-pid'
echo "\$1" > '$WORK/spool-name'
sleep 60
EOF
chmod +x "$WORK/bin/lp"
start_editor_env "$dir" 80 25 "PATH=$WORK/bin:/usr/bin:/bin" "TMPDIR=$WORK/tmp"
wait_for "Enter map number: 000"
keys F2
wait_for "TYPE: NAMES"
keys F12
wait_for "ENTER OUTPUT NAME (PRN=PRINTER)"
keys PRN Enter
for ((i = 0; i < 200; i++)); do
  [ -s "$WORK/spool-name" ] && [ -s "$WORK/lp-pid" ] && break
  sleep 0.05
done
[ -s "$WORK/spool-name" ] || fail "the printer command never started"
keys C-c
code=$(wait_exit 5)
[ "$code" = 130 ] || fail "Ctrl-C during the printer: exit code $code, not 130"
assert_terminal_sane
spool=$(cat "$WORK/spool-name")
case "$spool" in "$WORK/tmp/"*) ;; *) fail "the spool file $spool is not in TMPDIR" ;; esac
[ ! -e "$spool" ] || fail "the spool file $spool is left"
kill -0 "$(cat "$WORK/lp-pid")" 2>/dev/null && fail "the printer command still runs"
stop_editor
echo "ok"
