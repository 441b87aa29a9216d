#!/usr/bin/env bash
# export and import as a scenario builder uses them from the shell: the document of a
# map beside the game files, one value edited in it by hand, the files written back
# with that value's byte alone changed; the lists copied to an empty folder; refused
# documents that leave every file as it was.
source "$(dirname "$0")/lib.sh"

demo=$(demo_dir)
cp -r "$demo" "$WORK/original"
cd "$WORK"

run_cli export 000 -C "$demo"
[ "$code" = 0 ] || fail "export exited $code: $err"
[ -z "$out$err" ] || fail "export wrote: $out$err"
[ -f map000.json ] || fail "export did not write map000.json in the start folder: $(ls)"
grep -qxF '  "format": "kordedit game files",' map000.json || fail "no format line: $(head -3 map000.json)"
grep -qxF '    "turns": 30,' map000.json || fail "the scenario's turns are not 30 on a line of their own"
# Every row of every layer holds columns 0 to 44 of the 45 x 40 map.
rows=$(grep -cE '^      \[[0-9]+(, [0-9]+){44}\],?$' map000.json || true)
[ "$rows" = $((6 * 40)) ] || fail "the six layers of a 45 x 40 map are not 240 rows of 45 values: $rows"
run_cli export 000 -C "$demo" -o -
[ "$out" = "$(cat map000.json)" ] || fail "export -o - is not the document of map000.json"

# The edit of one line: turns 30 becomes 31, byte 21 of GAME000.SCN (22 for cmp).
sed -i 's/^    "turns": 30,$/    "turns": 31,/' map000.json
run_cli import map000.json -C "$demo"
[ "$code" = 0 ] || fail "import exited $code: $err"
[ -z "$out$err" ] || fail "import wrote: $out$err"
# cmp -l: each differing byte as its offset from 1 and both values in octal.
changed=$(cmp -l "$WORK/original/GAME000.SCN" "$demo/GAME000.SCN" | tr -s ' ' | sed 's/^ //' || true)
[ "$changed" = "22 36 37" ] || fail "the edit changed these bytes of GAME000.SCN: $changed"
for file in MAP00.SET MAP00.STM KORDEQUP.EQP MAPNAMES.STR; do
  cmp -s "$WORK/original/$file" "$demo/$file" || fail "import changed $file"
done
cmp -s "$WORK/original/GAME000.SCN" "$demo/GAME000.SCN~" || fail "GAME000.SCN~ is not the file as it was"
[ "$(ls -A "$demo" | sort)" = "$( (ls -A "$WORK/original"; echo GAME000.SCN~) | sort)" ] ||
  fail "import left other files: $(ls -A "$demo")"

# The same document once more, from standard input: nothing is left to change.
sums=$(cd "$demo" && ls -li --time-style=full-iso)
code=0
out=$("$KORDEDIT" import --dry-run - -C "$demo" <map000.json 2>"$WORK/err") || code=$?
err=$(cat "$WORK/err")
[ "$code" = 0 ] || fail "import --dry-run exited $code: $err"
[ "$out" = "$(printf '%s\n' "MAP00.SET: left as it is" "MAP00.STM: left as it is" "GAME000.SCN: left as it is")" ] ||
  fail "import --dry-run said: $out"
code=0
out=$("$KORDEDIT" import - -C "$demo" <map000.json 2>&1) || code=$?
[ "$code" = 0 ] && [ -z "$out" ] || fail "import - exited $code: $out"
[ "$(cd "$demo" && ls -li --time-style=full-iso)" = "$sums" ] || fail "import of an unchanged document touched a file"

# A write that meets the file size limit fails with its message (SIGXFSZ is ignored),
# changes nothing and leaves no temporary file.
sed -i 's/^    "turns": 31,$/    "turns": 32,/' map000.json
code=0
err=$(prlimit --fsize=1000 "$KORDEDIT" import map000.json -C "$demo" 2>&1) || code=$?
[ "$code" = 1 ] || fail "import under a file size limit exited $code: $err"
[ "$err" = "kordedit: import: GAME000.SCN: File too large: nothing written" ] || fail "import said: $err"
[ "$(cd "$demo" && ls -li --time-style=full-iso)" = "$sums" ] || fail "a failed import changed the folder"

# The lists into an empty folder: created as they were.
mkdir copy
run_cli export --lists -C "$demo" -o lists.json
[ "$code" = 0 ] || fail "export --lists exited $code: $err"
run_cli import lists.json -C copy
[ "$code" = 0 ] || fail "import of the lists exited $code: $err"
[ "$(ls copy | tr '\n' ' ')" = "KORDEQUP.EQP MAPNAMES.STR " ] || fail "import of the lists wrote: $(ls copy)"
cmp -s copy/KORDEQUP.EQP "$demo/KORDEQUP.EQP" && cmp -s copy/MAPNAMES.STR "$demo/MAPNAMES.STR" ||
  fail "the lists did not come back byte for byte"

# Refused documents: the message, status 1, and not one file touched.
sums=$(cd "$demo" && ls -li && md5sum *)
sed '0,/"strength": [0-9-]*/s//"strength": 300/' map000.json >strong.json
head -n 5 map000.json >cut.json
sed 's/"scenario": {/"scenery": {}, "scenario": {/' map000.json >kind.json
while IFS='|' read -r document line; do
  run_cli import "$document" -C "$demo"
  [ "$code" = 1 ] || fail "import of $document exited $code, not 1 ($err)"
  [ "$err" = "kordedit: import: $WORK/$document: $line" ] || fail "import of $document said: $err"
  [ "$(cd "$demo" && ls -li && md5sum *)" = "$sums" ] || fail "import of $document changed a file"
done <<'CASES'
strong.json|scenario.units.axis[0].strength: 300 is above 255
cut.json|not well-formed JSON: at line 6, column 1: syntax error while parsing object key - unexpected end of input; expected string literal
kind.json|scenery: not a kind of game file: a document holds map_set, map_movement, scenario, equipment and names
CASES
echo "ok"
