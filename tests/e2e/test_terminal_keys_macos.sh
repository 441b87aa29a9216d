#!/usr/bin/env bash
# macOS Terminal's reading of the shifted function keys, chosen by TERM=nsterm and by
# TERM_PROGRAM=Apple_Terminal, and only there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/terminal_keys.sh"

E2E_TERM=nsterm TOUR="MACOS_VARIANTS KEY_VARIANTS" key_tour
E2E_TERM=xterm-256color TOUR=MACOS_VARIANTS key_tour TERM_PROGRAM=Apple_Terminal
echo "ok"
