#!/usr/bin/env bash
# Every key variant and second key in the terrain window, under TERM=tmux-256color.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/terminal_keys.sh"

E2E_TERM=tmux-256color
key_tour
echo "ok"
