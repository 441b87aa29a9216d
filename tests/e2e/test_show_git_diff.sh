#!/usr/bin/env bash
# kordedit show as git's textconv, set up as the README shows it: in a repository of
# game files, one changed icon is one changed line of git diff, and the other files
# read as text too.
source "$(dirname "$0")/lib.sh"

demo=$(demo_dir)
repo="$WORK/repo"
mkdir "$repo"
cp "$demo"/* "$repo"
cd "$repo"
export GIT_CONFIG_NOSYSTEM=1 HOME="$WORK"
git init -q .
git config user.name test
git config user.email test@example.invalid
cat >.gitattributes <<'ATTRIBUTES'
*.SET diff=kordedit
*.STM diff=kordedit
*.SCN diff=kordedit
*.EQP diff=kordedit
*.STR diff=kordedit
ATTRIBUTES
git config diff.kordedit.textconv "$KORDEDIT show"
git add . && git commit -qm "the demo files"

# The icon of row 5, column 10 of the 45 x 40 map: the icons layer is the last 2 x 1800
# bytes but 1800 of MAP00.SET, a word a cell, row by row.
size=$(stat -c %s MAP00.SET)
offset=$((size - 3600 + 2 * (5 * 45 + 10)))
old=$(od -An -tu1 -j "$offset" -N1 MAP00.SET | tr -d ' ')
new=$(((old + 1) % 256))
printf "\\$(printf '%03o' "$new")" | dd of=MAP00.SET bs=1 seek="$offset" conv=notrunc status=none

diff_text=$(git diff MAP00.SET)
removed=$(grep -c '^-[^-]' <<<"$diff_text" || true)
added=$(grep -c '^+[^+]' <<<"$diff_text" || true)
[ "$removed" = 1 ] && [ "$added" = 1 ] || fail "git diff shows $removed removed and $added added lines: $diff_text"
old_line=$(grep '^-[^-]' <<<"$diff_text")
new_line=$(grep '^+[^+]' <<<"$diff_text")
# The row of the icons layer: one more value differs by one, the others are the same.
[[ $old_line =~ ^-\ +\[[0-9]+(,\ [0-9]+)+\],?$ ]] || fail "the removed line is no row of values: $old_line"
[ "$(tr -cd ',' <<<"$old_line" | wc -c)" = "$(tr -cd ',' <<<"$new_line" | wc -c)" ] ||
  fail "the rows differ in length: $old_line / $new_line"

# git log -p goes through the same textconv.
git commit -qam "one icon"
[ "$(git log -p -1 MAP00.SET | grep -c '^[-+][^-+]')" = 2 ] || fail "git log -p: $(git log -p -1 MAP00.SET)"

# Each kind of file reads as its text, as git names them in a temporary copy too.
for file in MAP00.SET MAP00.STM GAME000.SCN KORDEQUP.EQP MAPNAMES.STR; do
  run_cli show "$file"
  [ "$code" = 0 ] || fail "show $file exited $code: $err"
  [ -z "$err" ] || fail "show $file wrote on standard error: $err"
  [ "${out:0:1}" = "{" ] || fail "show $file is no JSON object: ${out:0:80}"
  cp "$file" "$WORK/a1b2c3_$file"
  run_cli show "$WORK/a1b2c3_$file"
  [ "$out" = "$(cd "$repo" && "$KORDEDIT" show "$file")" ] || fail "show of a temporary copy of $file differs"
done
run_cli show MAP00.STM
grep -qE '^    \[[0-9]+(, [0-9]+){14,15}\],?$' <<<"$out" || fail "the moves alone are not rows of 16 words: ${out:0:300}"
run_cli show README
[ "$code" = 2 ] || fail "show of a file of no kind exited $code"
run_cli show NO-SUCH.SET
[ "$code" = 1 ] || fail "show of a missing file exited $code"
echo "PASS"
