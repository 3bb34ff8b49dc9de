#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The bash completion the build makes (packaging/netzbogen.bash-completion):
# options, their values, and inside a sheet description the kinds, keys and
# choices, checked against what the program itself lists (--help,
# --list-sheets); and once through a real readline, where a description in
# quotes must stay open for the next key.
#
# Usage: bash completion_test.sh path/to/netzbogen
set -u

BIN=$(realpath "$1")
TEST_NAME=completion_test
source "$(dirname "$(realpath "$0")")/support/script_harness.sh"
require_tools "packages: python3" python3
SCRIPT=$(dirname "$BIN")/packaging/netzbogen.bash-completion
[ -s "$SCRIPT" ] || { echo "completion_test: $SCRIPT is missing"; exit 1; }

# offers WORD...: what the completion puts in COMPREPLY for the command line
# "netzbogen WORD..." with the cursor at the end of the last word, the
# words split as readline does (at blanks and "=", quotes kept whole); one
# candidate a line, sorted.
offers() {
  bash --norc --noprofile -c '
    source "$1"; shift
    COMP_WORDS=(netzbogen "$@")
    COMP_CWORD=$#
    _netzbogen
    printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort' offers "$SCRIPT" "$@"
}
lines() { printf '%s\n' "$@" | LC_ALL=C sort; }

# check LABEL EXPECTED WORD...: the candidates are exactly EXPECTED (lines).
check() {
  local label=$1 expected=$2 got
  shift 2
  got=$(offers "$@")
  if [ "$got" = "$expected" ]; then pass "$label"; else fail "$label: got [$got], wanted [$expected]"; fi
}

# ---- options and their values ------------------------------------------------
options=$("$BIN" --help | grep -o -- '--[a-z][a-z-]*[a-z]' | grep -vx -- --name | LC_ALL=C sort -u)
check "every option of --help, and no other, is offered after --" "$options" --
check "a prefix narrows the options" "$(lines --page-text --paper)" --pa
check "--paper offers its papers" "$(lines letter legal)" --paper le
check "--paper=VALUE too" "$(lines letter legal)" --paper = le
check "--print-colours offers its colours" "$(lines grey green)" --print-colours=g
check "--grab-formats completes the last of a list" "$(lines png,svg)" --grab-formats png,s
check "a number offers nothing" "" --scale ''
mkdir -p "$WORK/files/sub"
touch "$WORK/files/a.png" "$WORK/files/b.txt"
check "--png offers PNG files and folders" "$(lines "$WORK/files/a.png" "$WORK/files/sub")" \
  --png "$WORK/files/"
check "--sheets offers files" \
  "$(lines "$WORK/files/a.png" "$WORK/files/b.txt" "$WORK/files/sub")" --sheets "$WORK/files/"
check "--sheets offers - for standard input" "-" --sheets -

# ---- sheet descriptions --------------------------------------------------------
# The kinds as --list-sheets names them ("KIND: what it is").
kinds=$("$BIN" --list-sheets | sed -n 's/^\([a-z][a-z-]*\): .*/\1/p' | LC_ALL=C sort)
[ -n "$kinds" ] || fail "--list-sheets names no kinds"
check "--sheet offers help and every kind --list-sheets names" "$(lines help $kinds)" --sheet ''
# Each kind's keys as its help names them.
for kind in $kinds; do
  keys=$("$BIN" --sheet "help $kind" | awk '/^  [a-z]/ {print $1}' | LC_ALL=C sort -u)
  got=$(offers --sheet "'$kind " | sed "s/^$kind //; s/=\$//" | LC_ALL=C sort -u)
  missing=$(LC_ALL=C comm -23 <(echo "$keys") <(echo "$got"))
  if [ -n "$keys" ] && [ -z "$missing" ]; then
    pass "'$kind ' offers every key of --sheet 'help $kind'"
  else
    fail "'$kind ': missing [$missing] of [$keys]"
  fi
done
check "a prefix no key has offers nothing" "" --sheet "'millimetre zzz"
check "a quoted key stays open for its value (its twin ends in a blank)" \
  "$(lines 'log-log placement=' 'log-log placement= ')" --sheet "'log-log pla"
check "a choice's values after key=" \
  "$(lines 'log-log placement=bottom' 'log-log placement=middle' 'log-log placement=top')" \
  --sheet "\"log-log placement="
check "page options in a line" "$(lines 'smith paper=a3' 'smith paper=a3 ')" --sheet "'smith paper=a3"
# Unquoted, readline splits at "=" and replaces only the value, and the
# words before it carry escaped blanks.
check "unquoted: a value after key=" "$(lines top)" --sheet 'log-log\ placement' = t
check "unquoted: keys with escaped blanks" "$(lines 'log-log\ placement=')" --sheet 'log-log\ pla'

# ---- once through readline ---------------------------------------------------
# Bash in a terminal, Tab pressed after an opened quote: the key is
# completed and the quote left open, so the line reads on.
if python3 - "$SCRIPT" <<'PY'
import os, pty, select, sys, time
pid, fd = pty.fork()
if pid == 0:
    os.execvp('bash', ['bash', '--norc', '--noprofile', '-i'])
def read(seconds):
    out, end = b'', time.time() + seconds
    while time.time() < end:
        if select.select([fd], [], [], 0.05)[0]:
            try:
                out += os.read(fd, 4096)
            except OSError:
                break
    return out
os.write(fd, b"PS1='$ '; netzbogen() { echo \"ran: $*\"; }; source '" + sys.argv[1].encode() + b"'\n")
read(1.0)
os.write(fd, b"netzbogen --sheet 'log-log pla\tm\t")
read(1.5)
os.write(fd, b" y=2'\n")
out = read(1.5).decode(errors='replace')
os.kill(pid, 9)
sys.exit(0 if "ran: --sheet log-log placement=middle y=2" in out else 'readline gave: ' + repr(out[-300:]))
PY
then
  pass "readline: Tab inside a quoted description completes key and value and keeps the quote open"
else
  fail "readline completion of a quoted description"
fi

finish_tests
