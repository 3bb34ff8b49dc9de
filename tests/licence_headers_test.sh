#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every file the project wrote carries its SPDX licence line; and the tool
# that adds it keeps a shebang, an XML declaration and a doctype first,
# changes nothing on a second run, and refuses a kind of file it has no
# rule for.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
tool="$here/tools/add_licence_headers.py"
TEST_NAME=licence_headers_test
source "$here/tests/support/script_harness.sh"
require_tools "python3" python3

if python3 "$tool" --check "$here" >"$WORK/tree.log"; then
  pass "every source, script and build file names GPL-2.0-or-later"
else
  fail "$(cat "$WORK/tree.log")"
fi

fixture=$WORK/tree
mkdir -p "$fixture/src" "$fixture/tools" "$fixture/web" "$fixture/debian/source"
printf '#!/usr/bin/env bash\necho hi\n' >"$fixture/tools/run"
chmod +x "$fixture/tools/run"
printf 'int main() {}\n' >"$fixture/src/main.cpp"
printf '<?xml version="1.0"?>\n<component/>\n' >"$fixture/web/meta.xml.in"
printf '<!doctype html>\n<html></html>\n' >"$fixture/web/index.html"
printf '3.0 (native)\n' >"$fixture/debian/source/format"
printf 'made by the package build\n' >"$fixture/debian/netzbogen.substvars"
printf 'what is this\n' >"$fixture/src/notes.xyz"

python3 "$tool" --check "$fixture" >"$WORK/check.log"
status=$?
if [ $status -eq 1 ] && grep -q 'no SPDX-License-Identifier line: src/main.cpp' "$WORK/check.log" &&
   grep -q 'no rule for this kind of file.*src/notes.xyz' "$WORK/check.log" &&
   ! grep -q 'format\|substvars' "$WORK/check.log"; then
  pass "--check names the unmarked file and the unknown kind, not the skipped ones"
else
  fail "--check (status $status): $(cat "$WORK/check.log")"
fi

rm "$fixture/src/notes.xyz"
python3 "$tool" "$fixture" >/dev/null
if [ "$(head -2 "$fixture/tools/run")" = $'#!/usr/bin/env bash\n# SPDX-License-Identifier: GPL-2.0-or-later' ] &&
   [ -x "$fixture/tools/run" ] &&
   [ "$(head -1 "$fixture/src/main.cpp")" = '// SPDX-License-Identifier: GPL-2.0-or-later' ] &&
   [ "$(sed -n 2p "$fixture/web/meta.xml.in")" = '<!-- SPDX-License-Identifier: GPL-2.0-or-later -->' ] &&
   [ "$(head -1 "$fixture/web/index.html")" = '<!doctype html>' ] &&
   [ "$(cat "$fixture/debian/source/format")" = '3.0 (native)' ]; then
  pass "the line goes after a shebang, an XML declaration and a doctype, in each kind's comment"
else
  fail "added lines: $(head -3 "$fixture"/tools/run "$fixture"/src/main.cpp "$fixture"/web/*)"
fi

(cd "$fixture" && find . -type f -exec md5sum {} + | sort) >"$WORK/first"
second_run=$(python3 "$tool" "$fixture")
(cd "$fixture" && find . -type f -exec md5sum {} + | sort) >"$WORK/second"
if [ -z "$second_run" ] && cmp -s "$WORK/first" "$WORK/second" &&
   python3 "$tool" --check "$fixture" >/dev/null; then
  pass "a second run changes nothing, and --check passes"
else
  fail "a second run: $second_run"
fi
finish_tests
