#!/usr/bin/env bash
# A run that writes no page starts without cairo: the program does not link
# it, and the page writers sit in the module beside the program, which
# offers one entry point.
set -euo pipefail
program=$1
module="$(dirname "$program")/libnetzbogen_export.so"

if ldd "$program" | grep -q 'libcairo'; then
  echo "FAIL: the program links cairo"; ldd "$program"; exit 1
fi
[[ -f "$module" ]] || { echo "FAIL: no page module at $module"; exit 1; }
ldd "$module" | grep -q 'libcairo' || { echo "FAIL: the module does not use cairo"; exit 1; }
entries=$(nm -D --defined-only "$module" | awk '$2 == "T" { print $3 }')
if [[ "$entries" != "netzbogen_open_page_document" ]]; then
  echo "FAIL: the module's entry points are: $entries"; exit 1
fi
echo "page module test passed"
