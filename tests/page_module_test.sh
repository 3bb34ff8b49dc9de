#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A run that writes no page starts without cairo: the program does not link
# it, and the page writers sit in the module beside the program, which
# offers one entry point.
set -euo pipefail
program=$1
module="$(dirname "$program")/libnetzbogen_export.so"

# ldd's lists are read whole first: with pipefail, grep -q quitting at the
# first match would make ldd die of SIGPIPE and the pipe fail by chance.
program_libraries=$(ldd "$program")
if grep -q 'libcairo' <<<"$program_libraries"; then
  echo "FAIL: the program links cairo"; echo "$program_libraries"; exit 1
fi
[[ -f "$module" ]] || { echo "FAIL: no page module at $module"; exit 1; }
module_libraries=$(ldd "$module")
grep -q 'libcairo' <<<"$module_libraries" || { echo "FAIL: the module does not use cairo"; exit 1; }
entries=$(nm -D --defined-only "$module" | awk '$2 == "T" { print $3 }')
if [[ "$entries" != "netzbogen_open_page_document" ]]; then
  echo "FAIL: the module's entry points are: $entries"; exit 1
fi
echo "page module test passed"
