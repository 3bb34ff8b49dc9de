#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Inputs a run cannot take are refused at once: key script files that are
# no file, too long or not UTF-8 exit 2 with one line, in bounded time and
# memory.  --help and --version into a full disk exit 1.  A script that
# ends before a sheet is finished says where it stopped (exit 0); one that
# ends on a finished sheet or a {shot} says nothing.
#
# Usage: bash input_checks_test.sh path/to/netzbogen
set -u
BIN=$(realpath "$1")
TEST_NAME=input_checks_test
source "$(dirname "$(realpath "$0")")/support/script_harness.sh"
require_tools "tools/install_dependencies.sh --test" /usr/bin/time
cd "$WORK"

mkdir folder
head -c 2000000 /dev/zero | tr '\0' 'x' >long.keys
printf '1\xc0\x80' >overlong.keys
printf '1\xed\xa0\x80' >surrogate.keys
# name|--keys-file value|what the message says
while IFS='|' read -r name file says; do
  [ -z "$name" ] && continue
  /usr/bin/time -f '%M %e' -o usage "$BIN" --headless --keys-file "$file" --png o.png 2>message
  status=$?
  read -r kilobytes seconds < <(tail -1 usage)
  if [ $status -eq 2 ] && [ "$(wc -l <message)" -eq 1 ] && grep -q "$says" message &&
     [ "$kilobytes" -lt 102400 ] && awk "BEGIN { exit !($seconds < 5) }" && [ ! -e o.png ]; then
    pass "--keys-file $name: exit 2, one line, $kilobytes KB, $seconds s"
  else
    fail "--keys-file $name: status $status, $kilobytes KB, $seconds s: $(cat message)"
  fi
done <<'INPUTS'
a folder|folder|folder is a folder, not a file
an empty name||needs a file name
/dev/zero|/dev/zero|not a regular file
a 2 MB file|long.keys|longer than 1048576 bytes
overlong UTF-8|overlong.keys|character 2: not valid UTF-8
a UTF-16 surrogate|surrogate.keys|character 2: not valid UTF-8
INPUTS

printf '2u1{Enter}2{Enter}Titel{Enter}Hz{Enter}' | "$BIN" --headless --keys-file - --png o.png 2>message
if [ $? -eq 0 ] && [ -s o.png ] && [ ! -s message ]; then
  pass "--keys-file - reads the script from standard input"
else
  fail "--keys-file -: $(cat message)"
fi

for option in --help --version; do
  "$BIN" $option >/dev/full 2>message
  status=$?
  if [ $status -eq 1 ] && grep -q "cannot write to standard output: No space left" message; then
    pass "$option into a full disk: exit 1, says why"
  else
    fail "$option into a full disk: status $status: $(cat message)"
  fi
done

# name|options and keys|the warning, or nothing
sheet='2u1{Enter}2{Enter}Titel{Enter}Hz{Enter}'
while IFS='|' read -r name keys warning; do
  [ -z "$name" ] && continue
  "$BIN" --headless --more-sheets --keys "$keys" --png o.png 2>message
  status=$?
  expected=
  [ -n "$warning" ] &&
    expected="netzbogen: warning: the key script ended at $warning before a sheet was finished"
  if [ $status -eq 0 ] && [ "$(cat message)" = "$expected" ] && [ -s o.png ]; then
    pass "a script ending at $name: ${warning:-no warning}"
  else
    fail "a script ending at $name: status $status: $(cat message)"
  fi
done <<SCRIPTS
the main menu||the main menu
a question|2u1{Enter}|the question "Wieviele Dekaden soll die X-Achse haben ?"
the menu of further papers|w2l{Enter}10{Enter}|the menu "Weitere Netze"
the exit question, ended there|0j|the exit question
a finished sheet|$sheet|
a finished sheet, ended after it|${sheet}x0j|
a {shot} of a question|2u1{Enter}{shot s.png}|
SCRIPTS

# A run that writes nothing says so (exit 0: it may be meant); any output,
# --describe or a {shot} is something written.
nothing="netzbogen: warning: the run writes nothing: give --png, --pdf, --svg, --ps, --tones or --describe (or {shot FILE} in the key script)"
while IFS='|' read -r name arguments said; do
  [ -z "$name" ] && continue
  eval "set -- $arguments"
  "$BIN" --headless "$@" >/dev/null 2>message
  status=$?
  expected=
  [ "$said" = warns ] && expected=$nothing
  if [ $status -eq 0 ] && [ "$(cat message)" = "$expected" ]; then
    pass "$name: ${said:-no warning}"
  else
    fail "$name: status $status: $(cat message)"
  fi
done <<RUNS
a sheet by name and no output|--sheet log-log|warns
a finished key script and no output|--keys '$sheet'|warns
a sheet by name described|--sheet log-log --describe|
a sheet by name to --tones|--sheet log-log --tones t.txt|
a key script with a {shot}|--keys '$sheet{shot s.png}'|
RUNS

finish_tests
