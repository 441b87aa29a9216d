#!/usr/bin/env bash
# Every key variant and second key in the terrain window, under TERM=xterm-256color:
# what each decoded key does there. That the other terminal types decode the same
# bytes to the same keys is the terminal backend's own test, over a pseudo-terminal.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/terminal_keys.sh"

E2E_TERM=xterm-256color
key_tour
echo "ok"
