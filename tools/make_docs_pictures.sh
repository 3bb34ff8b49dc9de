#!/usr/bin/env bash
# Renews the pictures in docs/ with the headless runner:
#   tools/make_docs_pictures.sh path/to/netzbogen
set -euo pipefail
binary=${1:?usage: $0 path/to/netzbogen}
cd "$(dirname "$0")/.."
"$binary" --headless --keys '' --idle-ticks 4 --png docs/main_menu.png
"$binary" --headless --keys '2u1{Enter}2{Enter}Frequenzgang{Enter}Hz{Enter}' \
  --idle-ticks 4 --png docs/sheet_log_log.png
