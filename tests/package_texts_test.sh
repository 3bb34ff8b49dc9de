#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The package's texts as the build makes them: the manual page's SYNOPSIS
# and OPTIONS list exactly the options that --help lists; the desktop entry
# (named after the AppStream id, its action naming all six further papers)
# and the AppStream metadata pass desktop-file-validate and appstreamcli
# validate without a warning or a note.  Runs in the package build too.
#
# Usage: bash package_texts_test.sh path/to/netzbogen   (its folder is the build)
set -u
BIN=$(realpath "$1")
BUILD=$(dirname "$BIN")
SOURCE=$(realpath "$(dirname "$(realpath "$0")")/..")
TEST_NAME=package_texts_test
source "$SOURCE/tests/support/script_harness.sh"
require_tools "tools/install_dependencies.sh --package installs it" \
  groff desktop-file-validate appstreamcli
APPSTREAM_ID=$(sed -n 's/^NETZBOGEN_APPSTREAM_ID:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
MAN=$BUILD/packaging/netzbogen.1

# options: the long options (and -h) in the text on standard input, sorted.
options() { grep -oE -- '(^|[^a-z-])-(-[a-z][a-z-]*[a-z]|h)\b' | grep -oE -- '-.*' | LC_ALL=C sort -u; }
# The usage lines of --help: up to its first empty line.
"$BIN" --help | sed '/^$/q' | options >"$WORK/help"
# The rendered SYNOPSIS, and the tags of the OPTIONS section's items.
groff -man -rHY=0 -Tascii -P-cbou "$MAN" 2>/dev/null | sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' |
  options >"$WORK/synopsis"
sed -n '/^\.SH OPTIONS/,/^\.SH KEY SCRIPTS/p' "$MAN" | sed -n '/^\.TP/{n;p}' | sed 's/\\-/-/g' |
  options >"$WORK/options"
# --help and -h are one option; the usage names only --help.
grep -v -x -- '-h' "$WORK/options" >"$WORK/options_long"
for list in synopsis options_long; do
  if diff "$WORK/help" "$WORK/$list" >"$WORK/diff"; then
    pass "the manual page's ${list%_long} lists the $(wc -l <"$WORK/help") options of --help"
  else
    fail "the manual page's ${list%_long} against --help (< only in --help, > only in the page): $(tr '\n' ' ' <"$WORK/diff")"
  fi
done

DESKTOP=$SOURCE/packaging/$APPSTREAM_ID.desktop
if [ ! -f "$DESKTOP" ]; then
  fail "no desktop entry named after the AppStream id $APPSTREAM_ID"
else
  report=$(desktop-file-validate "$DESKTOP" 2>&1)
  if [ $? -eq 0 ] && [ -z "$report" ]; then
    pass "desktop-file-validate $APPSTREAM_ID.desktop: no error, no warning"
  else
    fail "desktop-file-validate: $report"
  fi
  action=$(sed -n '/^\[Desktop Action more-sheets\]/,/^\[/p' "$DESKTOP")
  missing=
  for paper in Millimet Wahrscheinlichkeit Weibull Reaktanz Polar Smith; do
    grep -q "^Name\[de\]=.*$paper" <<<"$action" || missing+=" de:$paper"
  done
  for paper in millimetre probability Weibull reactance polar Smith; do
    grep -q "^Name=.*$paper" <<<"$action" || missing+=" en:$paper"
  done
  if [ -z "$missing" ]; then
    pass "the action for the further papers names all six, in English and German"
  else
    fail "the action for the further papers leaves out:$missing"
  fi
fi

METAINFO=$BUILD/packaging/$APPSTREAM_ID.metainfo.xml
# Without --no-net: every address it names must hold what it says.
report=$(appstreamcli validate --pedantic --no-color "$METAINFO" 2>&1)
status=$?
if [ $status -eq 0 ] && ! grep -qE '^[EWIP]:' <<<"$report" &&
   [[ "$APPSTREAM_ID" =~ ^[a-z]+\.[a-z0-9]+\.[a-z0-9]+$ ]] &&
   grep -q "<launchable type=\"desktop-id\">$APPSTREAM_ID.desktop</launchable>" "$METAINFO"; then
  pass "appstreamcli validate --pedantic $APPSTREAM_ID: no warning, no note; it launches $APPSTREAM_ID.desktop"
else
  fail "appstreamcli validate $APPSTREAM_ID ($status): $report"
fi
finish_tests
