#!/usr/bin/env bash
# The command-line commands without a terminal: the lists of --help, each command's
# --help, usage mistakes as one line with status 2, and the -C folder.
source "$(dirname "$0")/lib.sh"

run_cli --help
[ "$code" = 0 ] || fail "--help exited $code"
for command in check render export import; do
  grep -qE "^  $command +[a-z]" <<<"$out" || fail "--help does not list $command: $out"
done
grep -qF "kordedit COMMAND --help" <<<"$out" || fail "--help does not say where each command's help is"

for command in check render export import; do
  run_cli "$command" --help
  [ "$code" = 0 ] || fail "$command --help exited $code: $err"
  [ -z "$err" ] || fail "$command --help wrote to standard error: $err"
  head -1 <<<"$out" | grep -qE "^Usage: kordedit $command " || fail "$command --help begins: $(head -1 <<<"$out")"
  grep -qE '^  -C DIR ' <<<"$out" || fail "$command --help does not show -C DIR"
  run_cli "$command" -h
  [ "$code" = 0 ] || fail "$command -h exited $code"
done
run_cli export --help
grep -qxF "       kordedit export --lists [-C DIR] [-o FILE|-]" <<<"$out" || fail "export --help lacks --lists: $out"

# Usage mistakes: ARGS | the one line on standard error. Status 2, nothing on stdout.
while IFS='|' read -r args line; do
  read -ra argv <<<"$args"
  run_cli "${argv[@]}"
  [ "$code" = 2 ] || fail "'$args' exited $code, not 2 ($err)"
  [ "$err" = "$line" ] || fail "'$args' said: $err"$'\n'"instead of: $line"
  [ -z "$out" ] || fail "'$args' wrote to standard output: $out"
done <<'CASES'
check --frobnicate|kordedit: check: unknown option '--frobnicate' (try 'kordedit check --help')
check 5|kordedit: check: '5' is not a map number: three digits, as on the menu (map 5 is 005) (try 'kordedit check --help')
check 005 1234|kordedit: check: '1234' is not a map number: three digits, as on the menu (map 5 is 005) (try 'kordedit check --help')
render|kordedit: render: which map? Give its number (map 5 is 005) (try 'kordedit render --help')
render 005 --scale 0|kordedit: render: --scale takes a whole number from 1 to 32, not '0' (try 'kordedit render --help')
render 005 --layer sea|kordedit: render: --layer takes owner, city, road, names, moves or icons, not 'sea' (try 'kordedit render --help')
render 005 -o|kordedit: render: option '-o' needs a value (FILE.png) (try 'kordedit render --help')
export|kordedit: export: which map? Give its number (map 5 is 005), or --lists (try 'kordedit export --help')
export 005 --lists|kordedit: export: --lists writes the lists, not a map: give a MAP or --lists, not both (try 'kordedit export --help')
import|kordedit: import: which document? Give the file that export wrote, or '-' (try 'kordedit import --help')
import a.json --json|kordedit: import: unknown option '--json' (try 'kordedit import --help')
frobnicate|kordedit: unknown argument 'frobnicate' (try 'kordedit --help')
CASES

run_cli check -C "$WORK/missing"
[ "$code" = 2 ] || fail "a missing -C folder exited $code, not 2"
[ "$err" = "kordedit: check: cannot change to the folder '$WORK/missing': No such file or directory" ] ||
  fail "a missing -C folder said: $err"

set +e
err=$("$KORDEDIT" check --help </dev/null 2>&1 >/dev/full); code=$?
set -e
[ "$code" = 1 ] || fail "help on a full standard output exited $code, not 1"
[ "$err" = "kordedit: cannot write to standard output: No space left on device" ] || fail "a full output said: $err"

# The editor itself still needs its terminal.
run_cli
[ "$code" = 1 ] || fail "the editor without a terminal exited $code, not 1"
grep -qi "terminal" <<<"$err" || fail "the editor without a terminal said: $err"
echo "ok"
