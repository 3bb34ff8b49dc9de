#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The rooms under src/ include only rooms below them; and the check that
# says so fails on a tree where an include climbs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
check="$here/tools/check_room_order.py"

python3 "$check" "$here/src"

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/src/scales" "$fixture/src/shell" "$fixture/src/display/backends" \
         "$fixture/src/textkit"
printf '#include "scales/a.h"\n' >"$fixture/src/shell/menu.cpp"
printf '#pragma once\n' >"$fixture/src/scales/a.h"
python3 "$check" "$fixture/src" >/dev/null

expect_refused() {  # NAME: the fixture's last change must be refused
  if python3 "$check" "$fixture/src" >"$fixture/out"; then
    echo "FAIL: $1 was not refused"; exit 1
  fi
  grep -q 'break the room order' "$fixture/out" || { echo "FAIL: $1: no summary"; exit 1; }
}
printf '#include "shell/menu.h"\n' >"$fixture/src/scales/climb.cpp"
expect_refused "scales including shell"
rm "$fixture/src/scales/climb.cpp"
printf '#include "display/backends/sdl_backend.h"\n' >"$fixture/src/textkit/t.cpp"
expect_refused "textkit naming a back end"
rm "$fixture/src/textkit/t.cpp"
printf '#include "textkit/textkit.h"\n' >"$fixture/src/display/backends/b.cpp"
expect_refused "a back end using the text kit"
rm "$fixture/src/display/backends/b.cpp"
mkdir -p "$fixture/src/misc" && printf '\n' >"$fixture/src/misc/m.cpp"
expect_refused "a folder outside the room order"
echo "room order test passed"
