#!/usr/bin/env bash
# check and render on the demo folder, with no terminal: the demo is sound, a damaged
# copy is refused by both in the same words, the picture is a PNG, and neither
# command changes a game file.
source "$(dirname "$0")/lib.sh"

demo=$(demo_dir)
sums() { (cd "$1" && sha256sum MAP00.SET MAP00.STM GAME000.SCN KORDEQUP.EQP MAPNAMES.STR); }
before=$(sums "$demo")

run_cli check -C "$demo"
[ "$code" = 0 ] || fail "check of the demo exited $code: $out $err"
[ -z "$err" ] || fail "check of the demo wrote to standard error: $err"
[ "$(tail -1 <<<"$out")" = "5 files, 0 problems, 1 warning" ] || fail "check of the demo ends: $out"
grep -qxE "GAME000.SCN: warning: unused bytes in the scenario: .*" <<<"$out" || fail "check of the demo said: $out"

run_cli check --json --strict -C "$demo" 000
[ "$code" = 1 ] || fail "check --strict of the demo's warning exited $code"
grep -qF '"kind": "scenario_unused"' <<<"$out" || fail "check --json lacks the warning: $out"
grep -qF '"status": 1' <<<"$out" || fail "check --json lacks its status: $out"
if command -v python3 >/dev/null; then
  python3 -c 'import json, sys; d = json.load(sys.stdin); assert d["counts"] == {"files": 3, "problems": 0, "warnings": 1}, d' \
    <"$WORK/out" || fail "check --json is not the document it should be: $out"
fi

cd "$WORK"
run_cli render 000 -C "$demo" --legend
[ "$code" = 0 ] || fail "render of the demo exited $code: $err"
[ -z "$err" ] || fail "render of the demo wrote to standard error: $err"
[ -f "$WORK/MAP00.png" ] || fail "render wrote no MAP00.png in the start folder: $(ls "$WORK")"
[ "$(head -c 8 "$WORK/MAP00.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "MAP00.png is no PNG"
[ "$(head -1 <<<"$out")" = "MAP00.png: map 000, 45 x 40 cells of 8 x 8 pixels" ] || fail "the legend begins: $out"
grep -qE "^#[0-9a-f]{6}  woods: [1-9][0-9]* cells$" <<<"$out" || fail "the legend has no woods: $out"
grep -qE "^#[0-9a-f]{6}  a city, a square with a #[0-9a-f]{6} edge: 8 cells$" <<<"$out" ||
  fail "the legend lacks the eight cities: $out"

run_cli render 000 -C "$demo" --layer owner --scale 2 -o "$WORK/owner.png"
[ "$code" = 0 ] || fail "render --layer owner exited $code: $err"
[ -s "$WORK/owner.png" ] || fail "render --layer owner wrote nothing"
[ "$(sums "$demo")" = "$before" ] || fail "check or render changed a game file"

# A damaged copy: check and render refuse it with the same words, status 1.
cp -r "$demo" "$WORK/damaged"
truncate -s 12000 "$WORK/damaged/MAP00.SET"
run_cli check -C "$WORK/damaged"
[ "$code" = 1 ] || fail "check of a short map set file exited $code"
line="MAP00.SET: MAP FILE DOES NOT FIT ITS SIZE: 12,000 bytes, a 45 x 40 map needs at least 12,723"
grep -qxF "$line" <<<"$out" || fail "check of a short map set file said: $out"
run_cli render 000 -C "$WORK/damaged" -o "$WORK/damaged.png"
[ "$code" = 1 ] || fail "render of a short map set file exited $code"
[ "$err" = "kordedit: render: $line" ] || fail "render of a short map set file said: $err"
[ ! -e "$WORK/damaged.png" ] || fail "render of a refused map wrote a picture"
echo "ok"
