#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The message catalogs are complete: every text of the template that
# xgettext makes from the sources has a translation in each po/<language>.po
# named in po/LINGUAS (none missing, empty or fuzzy), every catalog
# compiles with msgfmt --check, and the letters a question takes (a
# message whose context is that question) are as many as the German ones,
# distinct, and each stands in the question's translation.  The checks are
# tried on broken copies too, so they are known to catch what they claim.
#
# Usage: bash catalogs_test.sh path/to/netzbogen   (its folder is the build)
set -u
SOURCE=$(realpath "$(dirname "$(realpath "$0")")/..")
TEST_NAME=catalogs_test
source "$SOURCE/tests/support/script_harness.sh"
require_tools "tools/install_dependencies.sh installs gettext" xgettext msgcmp msgfmt msgcat python3

cmake -DXGETTEXT="$(command -v xgettext)" -DSOURCE_DIR="$SOURCE" -DOUTPUT="$WORK/netzbogen.pot" \
  -P "$SOURCE/tools/make_template.cmake" || { fail "xgettext made no template"; finish_tests; exit 1; }

# check_letters PO: the question letters of PO, as said above.
check_letters() {
  msgcat --no-wrap "$1" | python3 -c '
import re, sys
def text(s): return bytes(s, "utf-8").decode("unicode_escape").encode("latin1").decode("utf-8")
entries, entry = [], {}
for line in sys.stdin:
    m = re.match(r"^(msgctxt|msgid|msgstr) \"(.*)\"$", line.rstrip("\n"))
    if m:
        entry[m.group(1)] = text(m.group(2))
        if m.group(1) == "msgstr":
            entries.append(entry)
            entry = {}
plain = {e["msgid"]: e["msgstr"] for e in entries if "msgctxt" not in e}
bad = 0
for e in entries:
    context = e.get("msgctxt")
    if context is None or context == "decimal separator":
        continue
    german, letters = e["msgid"], e["msgstr"].lower()
    question = plain.get(context)
    if question is None:
        print("letters %r: their question %r is not a text of the catalog" % (german, context)); bad += 1
    elif len(letters) != len(german) or len(set(letters)) != len(letters):
        print("letters %r -> %r: not %d distinct letters" % (german, letters, len(german))); bad += 1
    else:
        missing = [c for c in letters if c not in question.lower()]
        if missing:
            print("letters %r -> %r: %s not in %r" % (german, letters, "".join(missing), question)); bad += 1
sys.exit(1 if bad else 0)'
}

# check_catalog PO: complete, compiles, letters right.
check_catalog() {
  msgcmp "$1" "$WORK/netzbogen.pot" 2>&1 && msgfmt --check -o /dev/null "$1" 2>&1 && check_letters "$1"
}

languages=$(grep -E '^[a-z]' "$SOURCE/po/LINGUAS")
[ -n "$languages" ] || fail "po/LINGUAS names no language"
for language in $languages; do
  if out=$(check_catalog "$SOURCE/po/$language.po"); then
    pass "$language.po is complete and its letters fit their questions"
  else
    fail "$language.po: $out"
  fi
done

# The checks themselves, on broken copies of the first catalog.
first=$(echo "$languages" | head -n1)
msgcat --no-wrap "$SOURCE/po/$first.po" >"$WORK/whole.po"
# One translation taken out (the first one after the header).
awk 'BEGIN { n = 0 } /^msgstr "/ { n++; if (n == 2) { print "msgstr \"\""; next } } { print }' \
  "$WORK/whole.po" >"$WORK/untranslated.po"
if check_catalog "$WORK/untranslated.po" >/dev/null; then
  fail "a catalog with an untranslated text passes"
else
  pass "a catalog with an untranslated text fails"
fi
# The yes/no letters swapped for letters its question does not show.
python3 - "$WORK/whole.po" "$WORK/letters.po" <<'PY'
import sys
text = open(sys.argv[1]).read().split("\n")
for i, line in enumerate(text):
    if line.startswith("msgctxt \"=>") and text[i + 1] == "msgid \"jn\"":
        text[i + 2] = "msgstr \"qz\""
open(sys.argv[2], "w").write("\n".join(text))
PY
if cmp -s "$WORK/whole.po" "$WORK/letters.po"; then
  fail "the exit question's letters were not found to break"
elif check_letters "$WORK/letters.po" >/dev/null; then
  fail "letters missing from their question pass"
else
  pass "letters missing from their question fail"
fi
finish_tests
