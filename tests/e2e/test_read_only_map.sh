#!/usr/bin/env bash
# A map that its user may read but not write, in a real terminal: the terrain editor
# shows it with "FILE IS READ ONLY" on line 25, pages it, and F2 answers the same and
# writes nothing. Run as root, the program runs as nobody, as a file's mode does not
# stop root; otherwise the files lose their write permission.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
as_user=()
if [ "$(id -u)" = 0 ]; then
  # The folder and the files are root's: nobody may read them and go into the folder.
  chmod 755 "$WORK" "$dir"
  chmod 644 "$dir"/*
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod a-w "$dir/MAP00.SET" "$dir/MAP00.STM"
fi
cp "$dir/MAP00.SET" "$WORK/before.SET"
cp "$dir/MAP00.STM" "$WORK/before.STM"
times_before=$(stat -c %y "$dir/MAP00.SET" "$dir/MAP00.STM")

start_editor_env "$dir" 80 25 "${as_user[@]}"
if [ "$(id -u)" = 0 ]; then
  uid=$(awk '/^Uid:/ {print $3}' "/proc/$(editor_pid)/status")
  [ "$uid" = "$(id -u nobody)" ] || fail "the program runs as user $uid, not nobody"
fi
wait_for "Enter map number: 000"
keys F2
wait_for "TYPE: NAMES"
wait_for "Map: 000  X:  39  Y:  44"
[ "$(screen_line 25 | sed 's/ *$//')" = "FILE IS READ ONLY" ] || fail "line 25 on entry: $(screen_line 25)"

# The window moves over the map; the message goes with the next key.
keys S-F8
wait_gone "FILE IS READ ONLY"
screen_line 3 | grep -q '^021 ' || fail "the window did not move down"

# An edit, then F2: refused, and neither file changes, not even its time.
keys " 7B"
keys F2
wait_for "FILE IS READ ONLY"
screen_text | grep -qF "MAP SAVED" && fail "the save says it went"
screen_line 3 | grep -q '^021  7B ' || fail "the typed value is gone"
cmp -s "$WORK/before.SET" "$dir/MAP00.SET" || fail "the map set file changed"
cmp -s "$WORK/before.STM" "$dir/MAP00.STM" || fail "the map movement file changed"
[ "$(stat -c %y "$dir/MAP00.SET" "$dir/MAP00.STM")" = "$times_before" ] || fail "a file was written to"

quit_with_esc
echo "ok"
