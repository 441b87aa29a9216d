#!/usr/bin/env bash
# Bytes that are no character in the locale are typing the program cannot use, not a
# terminal that went away: hundreds of them leave the run going.
source "$(dirname "$0")/lib.sh"

dir=$(demo_dir)
start_editor "$dir"
wait_for "Enter map number: 000"
# One at a time, as a held key sends them: each one wakes the program on its own.
for ((i = 0; i < 150; i++)); do hex_keys e9; done
keys "x"  # a character after them still arrives: the field shows it
wait_for "Enter map number: x00"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code after invalid bytes and Esc"
assert_terminal_sane
echo "ok"
