#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The page (tools/build_web.sh) in Debian's headless Chromium: every screen
# typed through the browser's key events must equal the headless run's
# snapshot of the same keys, pixel for pixel; umlauts, F1/F2, the exit
# tones, screen grabs as downloads, printing the SVG page (the PDF Chromium
# prints, measured with poppler), ?more-sheets in both forms, idle CPU (the
# menu's against a bare canvas blinking one cell at the same rate) and the
# first frame; on a phone's viewport with touch, the fitted screen, the key
# row and the text field.
#
# Usage: bash web_test.sh path/to/netzbogen   (builds the page next to it)
set -u

BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
ROOT=$(dirname "$HERE")
for tool in node npm chromium em++ python3 pdfinfo pdftoppm pdftotext pdffonts; do
  if ! command -v "$tool" >/dev/null; then
    echo "web_test: $tool is missing (tools/install_dependencies.sh --test installs it)"
    exit 1
  fi
done

SITE=$PWD/web
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# step TEXT: what the test does now, also for ./test to show while it waits
# (the file $NETZBOGEN_PROGRESS, when set).
step() {
  echo "web_test: $*"
  [ -n "${NETZBOGEN_PROGRESS:-}" ] && echo "web_test: $*" >>"$NETZBOGEN_PROGRESS"
  return 0
}

step "building the page (tools/build_web.sh)"
if ! "$ROOT/tools/build_web.sh" "$SITE" >"$WORK/build.log" 2>&1; then
  tail -40 "$WORK/build.log"
  echo "web_test: the page did not build"
  exit 1
fi
size=$(( $(stat -c %s "$SITE/netzbogen.wasm") + $(stat -c %s "$SITE/netzbogen.js") ))
packed=$(( $(gzip -9 -c "$SITE/netzbogen.wasm" | wc -c) + $(gzip -9 -c "$SITE/netzbogen.js" | wc -c) ))
echo "page size: netzbogen.wasm + netzbogen.js = $size bytes ($packed bytes with gzip -9)"
# 1.6 MiB: the page carries the sheet descriptions' parser for its address
# (about 75 KB of the 1,592 KB measured then).
if [ "$size" -ge 1677722 ]; then
  echo "FAIL: the page's wasm and js exceed 1.6 MB"
  exit 1
fi
# The typeset pages' fonts stay out of the wasm (the first frame waits for
# none of them): page-fonts.bin holds them, and no stretch of a font's
# outlines is found in the wasm.
if ! python3 - "$SITE/page-fonts.bin" "$SITE/netzbogen.wasm" <<'PY'
import sys
fonts, wasm = (open(name, 'rb').read() for name in sys.argv[1:3])
at, faces = 8, 0
if fonts[:8] != b'nbfonts1':
    sys.exit('page-fonts.bin is no font file')
while at < len(fonts):
    name_size = fonts[at]
    size = int.from_bytes(fonts[at + 1 + name_size:at + 5 + name_size], 'big')
    font = fonts[at + 5 + name_size:at + 5 + name_size + size]
    if len(font) != size or size < 4096:
        sys.exit('page-fonts.bin is cut short')
    middle = font[size // 2:size // 2 + 256]
    if middle in wasm:
        sys.exit(f'netzbogen.wasm holds the font {fonts[at + 1:at + 1 + name_size].decode()}')
    at += 5 + name_size + size
    faces += 1
print(f'page fonts: {faces} faces, {len(fonts)} bytes in page-fonts.bin, none in the wasm')
sys.exit(0 if faces == 3 else 'page-fonts.bin lacks faces')
PY
then
  echo "FAIL: the page's fonts are not kept apart from the wasm"
  exit 1
fi

# The driver, pinned by the lock file; it downloads no browser.
version_of() { (cd "$HERE/web" && node -p "$1" 2>/dev/null); }
wanted=$(version_of "require('./package-lock.json').packages['node_modules/playwright-core'].version")
installed=$(version_of "require('./node_modules/playwright-core/package.json').version")
if [ "$installed" != "$wanted" ] &&
   ! (cd "$HERE/web" && npm ci --no-audit --no-fund --loglevel=error >"$WORK/npm.log" 2>&1); then
  cat "$WORK/npm.log"
  echo "web_test: npm ci failed in tests/web"
  exit 1
fi

# candidates NAME KEYS: headless snapshots of the screen after KEYS over
# one blink cycle (the menu's mark alternates), duplicates dropped; prints
# them as a JSON list.
candidates() {
  local name=$1 keys=$2 script i list=
  script="$keys{wait 30}"
  for i in 0 1 2 3 4 5 6 7 8 9; do script+="{shot $WORK/$name.c$i.png}{wait 1}"; done
  "$BIN" --headless $HEADLESS_OPTIONS --keys "$script" --idle-ticks 0 >/dev/null ||
    { echo "web_test: headless run failed for $name" >&2; return 1; }
  for i in 0 1 2 3 4 5 6 7 8 9; do
    for earlier in $(seq 0 $((i - 1))); do
      if [ -e "$WORK/$name.c$earlier.png" ] && cmp -s "$WORK/$name.c$i.png" "$WORK/$name.c$earlier.png"; then
        rm "$WORK/$name.c$i.png"; break
      fi
    done
    [ -e "$WORK/$name.c$i.png" ] && list+="${list:+,}\"$WORK/$name.c$i.png\""
  done
  echo "[$list]"
}

# state NAME KEYS [EXTRA_JSON]: one screen of the plan; the headless run
# gets $HEADLESS_OPTIONS too.
HEADLESS_OPTIONS=
STATES=
state() {
  local list
  list=$(candidates "$1" "$2") || exit 1
  STATES+="${STATES:+,}{\"name\":\"$1\",\"keys\":$(python3 -c 'import json,sys; print(json.dumps(sys.argv[1]))' "$2"),\"candidates\":$list${3:+,$3}}"
}
step "headless snapshots of the screens to compare with"
state "menu" "" '"idle":true'
state "help page 1 (F1)" "{F1}" '"idle":true'
state "help page 2 (F2)" "{F2}"
state "item 1" "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}"
state "item 2, umlauts and sz in the title" "2m2{Enter}4{Enter}Maße äöü ÄÖÜ ß{Enter}f/Hz{Enter}"
state "item 3" "3o5{Enter}10{Enter}Kennlinie{Enter}U/V{Enter}"
state "item 4" "4m3{Enter}7{Enter}{Enter}{Enter}"
state "item 5" "5uo4{Enter}10{Enter}5{Enter}8{Enter}Strom{Enter}Spannung{Enter}"
state "item 6" "6uu3{Enter}2{Enter}3{Enter}3{Enter}{Enter}{Enter}"
state "item 7" "71{Enter}ws{Enter}sw{Enter}" '"idle":true,"grab":true'
state "item 8" "8400{Enter}300{Enter}5{Enter}3{Enter}bl{Enter}or{Enter}"
state "item 9" "9600{Enter}200{Enter}12{Enter}8{Enter}2{Enter}3{Enter}bl{Enter}or{Enter}"
state "exit question" "0" '"exit":"j"'
# Back on the menu after the exit question's tones: the page's audio must
# not keep costing once they have played.
state "menu after the exit question's tones" "0n" '"idle":true'
# Tapped on the key row of a phone, too (touch checks).
state "log-log sheet" "2u2{Enter}3{Enter}{Enter}{Enter}"
# The further chart papers: ?more-sheets in the address, --more-sheets in
# the headless run.
HEADLESS_OPTIONS=--more-sheets
state "menu with the further papers" "" '"query":"?more-sheets"'
state "menu with the further papers (?more-sheets=)" "" '"query":"?more-sheets="'
state "Weitere Netze menu" "w" '"query":"?more-sheets"'
state "millimetre paper" "w1j" '"query":"?more-sheets"'
state "log-normal paper" "w2g3{Enter}Lebensdauer{Enter}t/h{Enter}" '"query":"?more-sheets"'
state "Weibull paper" "w32{Enter}Ausfälle{Enter}t/h{Enter}" '"query":"?more-sheets"'
state "reactance paper" "w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}" '"query":"?more-sheets"'
state "polar paper questions" "w55{Enter}o" '"query":"?more-sheets"'
state "polar paper" "w55{Enter}oua40{Enter}Antenne{Enter}" '"query":"?more-sheets"'
state "Smith chart" "w6b{Enter}jAnpassung{Enter}" '"query":"?more-sheets"'
# English: ?lang=en in the address, or the browser's language; --lang en in
# the headless run.
HEADLESS_OPTIONS="--lang en"
state "English menu (?lang=en)" "" '"query":"?lang=en"'
state "English menu from the browser's language (en-GB)" "" '"locale":"en-GB"'
state "English help page 2" "{F2}" '"query":"?lang=en"'
state "English exit question" "0" '"query":"?lang=en"'
HEADLESS_OPTIONS=
state "German menu from the browser's language (de-AT)" "" '"locale":"de-AT"'
state "German menu for a browser in French (fr-FR)" "" '"locale":"fr-FR"'

# sheet_state NAME QUERY DESCRIPTION: the page opened at QUERY (a sheet in
# its address) must show what the headless run of --sheet DESCRIPTION does.
sheet_state() {
  local file="$WORK/sheet_$(echo "$1" | tr -c 'A-Za-z0-9\n' _).png" query
  "$BIN" --headless --sheet "$3" --png "$file" >/dev/null ||
    { echo "web_test: headless --sheet run failed for $1" >&2; exit 1; }
  query=$(python3 -c 'import json,sys; print(json.dumps(sys.argv[1]))' "$2")
  STATES+=",{\"name\":\"$1\",\"keys\":\"\",\"query\":$query,\"candidates\":[\"$file\"],\"sheet\":true}"
}
sheet_state "?sheet= log-log" "?sheet=log-log&y=2&x=3&title=Frequenzgang" \
  "log-log y=2 x=3 title=Frequenzgang"
sheet_state "?sheet= title with blanks, quotes, = and umlauts" \
  "?sheet=lin-lin&placement=middle&title=Ma%C3%9Fe%20'%C3%A4%C3%B6%C3%BC'%20%22x%3D1%22%20%23" \
  "lin-lin placement=middle title=\"Maße 'äöü' \\\"x=1\\\" #\""
sheet_state "description in the fragment, a further paper without ?more-sheets" \
  "#smith%20grid=both%20title=Anpassung" "smith grid=both title=Anpassung"
sheet_state "?sheet= millimetre paper" "?sheet=millimetre" "millimetre"
sheet_state "?sheet= with a page key" "?sheet=millimetre&numbers=no&paper=a3" \
  "millimetre numbers=no paper=a3"

# The tones of the exit confirmation, answered after the opening cue.
"$BIN" --headless --keys '0{wait 40}j' --tones "$WORK/tones.log" >/dev/null ||
  { echo "web_test: headless tone run failed"; exit 1; }
TONES=$(python3 -c 'import json,sys; print(json.dumps([[int(v) for v in l.split()] for l in open(sys.argv[1]) if l.strip()]))' "$WORK/tones.log")

# The page the program writes for the printed sheet: the page's SVG must
# hold the same.
PRINT_KEYS="1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}"
"$BIN" --headless --keys "$PRINT_KEYS" --svg "$WORK/native.svg" --line-weights standard >/dev/null ||
  { echo "web_test: headless SVG run failed"; exit 1; }
AFTER_HELP=$(candidates "after printing" "$PRINT_KEYS{F1}{Esc}") || exit 1
# F1 after a flood of key events: the page was busy meanwhile, so the menu's
# mark may be at any point of its blink (none yet, "?", turned "?").
FLOOD_HELP=
for wait in 0 5 9; do
  list=$(candidates "help after a flood $wait" "{wait $wait}{F1}") || exit 1
  list=${list#[}
  list=${list%]}
  FLOOD_HELP+="${FLOOD_HELP:+${list:+,}}$list"
done
# Square decades from the address's units.
SCALED_KEYS="2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}"
"$BIN" --headless --keys "$SCALED_KEYS" --svg "$WORK/scaled.svg" --unit-mm 50 \
  --line-weights standard >/dev/null || { echo "web_test: headless scaled SVG run failed"; exit 1; }

cat >"$WORK/plan.json" <<JSON
{"site": "$SITE", "work": "$WORK", "chromium": "$(command -v chromium)",
 "clockTicks": $(getconf CLK_TCK), "tones": $TONES,
 "firstFrameBoundMs": 1500, "idleBoundPercent": 8, "idleRatioBound": 2,
 "floodHelp": [$FLOOD_HELP],
 "print": {"keys": "$PRINT_KEYS", "native": "$WORK/native.svg", "afterHelp": $AFTER_HELP},
 "scaled": {"keys": "$SCALED_KEYS", "native": "$WORK/scaled.svg"},
 "states": [$STATES]}
JSON
step "the page in Chromium"
cd "$HERE/web" && node web_test.mjs "$WORK/plan.json"
status=$?
[ $status -ne 0 ] && cp "$WORK"/failed_*.png "$SITE/" 2>/dev/null
exit $status
