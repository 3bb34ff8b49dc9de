#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Pages that checkers take: a typeset PDF of every kind of screen, and of
# the widest fields, passes `qpdf --check` without a warning; a PostScript
# page with a title of 255 characters is written, its DSC title cut to the
# 255 characters a comment holds, and Ghostscript reads it.
#
# Usage: bash page_checkers_test.sh path/to/netzbogen
set -u
BIN=$(realpath "$1")
TEST_NAME=page_checkers_test
source "$(dirname "$(realpath "$0")")/support/script_harness.sh"
require_tools "tools/install_dependencies.sh --test" qpdf gs
cd "$WORK"

# name|keys: the busiest screen of each kind, and fields 1e38 pixels wide.
while IFS='|' read -r name keys; do
  [ -z "$name" ] && continue
  "$BIN" --headless --more-sheets --line-weights standard --keys "$keys" --pdf page.pdf 2>message
  status=$?
  report=$(qpdf --check page.pdf 2>&1)
  checked=$?
  if [ $status -eq 0 ] && [ $checked -eq 0 ] && ! grep -q WARNING <<<"$report"; then
    pass "$name: qpdf clean"
  else
    fail "$name: status $status ($(cat message)), qpdf $checked: $(grep -m 3 -E 'WARNING|ERROR' <<<"$report")"
  fi
done <<'SCREENS'
menu and help page 1|{F1}
help page 2|{F2}
item 1, 5 x 10 decades|1u10{Enter}5{Enter}Messung{Enter}Hz{Enter}
item 2|2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}
item 3, 100 x 100 divisions|3m100{Enter}100{Enter}T{Enter}V{Enter}
item 5|5uo4{Enter}99{Enter}5{Enter}99{Enter}A{Enter}B{Enter}
item 6|6um9{Enter}99{Enter}9{Enter}99{Enter}A{Enter}B{Enter}
item 7, four screens|74{Enter}bl{Enter}ws{Enter}
item 8|8500{Enter}300{Enter}10{Enter}10{Enter}bl{Enter}or{Enter}
item 9|9600{Enter}400{Enter}99{Enter}99{Enter}2{Enter}3{Enter}ws{Enter}bl{Enter}
item 8, a field 1e38 wide|81e38{Enter}1e38{Enter}1{Enter}1{Enter}bl{Enter}or{Enter}
item 9, a field 1e38 wide|91e38{Enter}1e38{Enter}1{Enter}1{Enter}1{Enter}1{Enter}bl{Enter}or{Enter}
millimetre paper|w1j
probability paper|w2g99{Enter}Lebensdauer{Enter}t/h{Enter}
Weibull paper|w31e30{Enter}{Enter}{Enter}
reactance paper|w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}
polar paper|w510{Enter}oul8{Enter}Antenne{Enter}
Smith chart, both grids|w6b{Enter}jAnpassung{Enter}
SCREENS

title=$(printf 'T%.0s' $(seq 255))
"$BIN" --headless --keys "2u1{Enter}2{Enter}$title{Enter}Hz{Enter}" --ps long.ps --pdf long.pdf 2>message
status=$?
dsc=$(grep -a '^%%Title: ' long.ps)
if [ $status -eq 0 ] && [ ${#dsc} -eq 255 ] && [ "$dsc" = "%%Title: ${title:0:246}" ] &&
   grep -aq "/Title ($title)" long.pdf && gs -q -dNOPAUSE -dBATCH -sDEVICE=nullpage long.ps; then
  pass "a 255-character title: the PostScript page written, its DSC title cut to 255 characters"
else
  fail "a 255-character title: status $status ($(cat message)), DSC title ${#dsc} characters"
fi

finish_tests
