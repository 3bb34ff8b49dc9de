#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Grabs and printing in the real window under Xvfb: Alt+G writes the PNG
# and the PDF under one free number, Ctrl+P hands the PDF to the print
# command (no shell), a failing command is reported, and without a print
# command the PDF is saved as a grab and named in the title.  Every page
# rasterises back to the headless snapshot of the same keys.
#
# Usage: bash window_print_test.sh path/to/netzbogen
set -u

BIN=$(realpath "$1")
TEST_NAME=window_print_test
source "$(dirname "$(realpath "$0")")/support/script_harness.sh"
require_tools "packages: xvfb x11-utils xdotool poppler-utils imagemagick" \
  Xvfb xdpyinfo xdotool pdftoppm compare


if env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$BIN" --scale 1 2>&1 |
   grep -q "built without a window"; then
  echo "window_print_test: skipped, $BIN has no window back end"
  exit 77
fi

start_xvfb 1280x1024

# The finished sheet of menu item 7, headless: the picture every grab and
# print must show.  A finished sheet does not blink.
KEYS_TYPED=(7 4 Return w s Return s w Return)
"$BIN" --headless --keys '74{Enter}ws{Enter}sw{Enter}' --png "$WORK/sheet.png" --idle-ticks 30 ||
  { echo "window_print_test: headless run failed"; exit 1; }

# start_app NAME ARGS...: runs the program in a window (environment from
# APP_ENV), types the sheet's keys and waits until it shows; sets WID.
APP_ENV=()
start_app() {
  local name=$1; shift
  env "${APP_ENV[@]}" "$BIN" --scale 1 "$@" 2>"$WORK/$name.err" &
  APP_PID=$!
  wait_for_window
  if [ -z "$WID" ]; then fail "$name: no window appeared ($(cat "$WORK/$name.err"))"; return 1; fi
  xdotool windowfocus --sync "$WID"
  xdotool key "${KEYS_TYPED[@]}"
  for _ in $(seq 50); do
    xwd -silent -id "$WID" | convert xwd:- "png:$WORK/cap.png" 2>/dev/null
    [ "$(compare -metric AE "$WORK/cap.png" "$WORK/sheet.png" null: 2>&1)" = 0 ] && return 0
    sleep 0.1
  done
  fail "$name: the window never showed the sheet"
  return 1
}

stop_app() {
  kill "$APP_PID" 2>/dev/null
  wait "$APP_PID" 2>/dev/null
  APP_PID=
}

# title_becomes PATTERN: polls the window's title until it matches (up to 5 s).
title_becomes() {
  TITLE=
  for _ in $(seq 100); do
    TITLE=$(xdotool getwindowname "$WID" 2>/dev/null)
    [[ "$TITLE" =~ $1 ]] && return 0
    sleep 0.05
  done
  return 1
}

# wait_for FILE: until it exists (up to 5 s).
wait_for() {
  for _ in $(seq 100); do [ -e "$1" ] && return 0; sleep 0.05; done
  return 1
}

# same_as_sheet PDF: the page, rasterised at one device pixel per screen
# pixel inside A4 landscape's 10 mm margins, equals the headless snapshot.
same_as_sheet() {
  pdftoppm -r 64.16842105263158 -x 55 -y 25 -W 640 -H 480 -aa no -aaVector no \
    -singlefile -png "$1" "$WORK/page" 2>/dev/null &&
    [ "$(compare -metric AE "$WORK/page.png" "$WORK/sheet.png" null: 2>&1)" = 0 ]
}

# still_shows_sheet: the keys did not reach the program.
still_shows_sheet() {
  xwd -silent -id "$WID" | convert xwd:- "png:$WORK/cap.png" 2>/dev/null
  [ "$(compare -metric AE "$WORK/cap.png" "$WORK/sheet.png" null: 2>&1)" = 0 ]
}

# ---- Alt+G: PNG and PDF under the first number free in every format -------
mkdir "$WORK/grabs"
echo keep >"$WORK/grabs/grab_01.pdf"
if start_app grab --grab-dir "$WORK/grabs"; then
  xdotool key alt+g
  wait_for "$WORK/grabs/grab_02.pdf"
  sleep 0.2
  if [ "$(ls "$WORK/grabs" | tr '\n' ' ')" = "grab_01.pdf grab_02.pdf grab_02.png " ] &&
     [ "$(cat "$WORK/grabs/grab_01.pdf")" = keep ] &&
     cmp -s "$WORK/grabs/grab_02.png" "$WORK/sheet.png" && same_as_sheet "$WORK/grabs/grab_02.pdf"; then
    pass "Alt+G writes grab_02.png and grab_02.pdf (01 was taken) showing the sheet"
  else
    fail "Alt+G: $(ls "$WORK/grabs"); $(cat "$WORK/grab.err")"
  fi
  if title_becomes '^grab_02\.png, grab_02\.pdf gespeichert$' &&
     grep -q "grab_02.png, grab_02.pdf gespeichert" "$WORK/grab.err"; then
    pass "the title and standard error say what was saved"
  else
    fail "title after Alt+G: '$TITLE'; $(cat "$WORK/grab.err")"
  fi
  if title_becomes '^netzbogen$'; then
    pass "the title returns to netzbogen"
  else
    fail "the title stayed '$TITLE'"
  fi
  stop_app
fi

# ---- --grab-formats chooses the set -----------------------------------------
mkdir "$WORK/chosen"
if start_app chosen --grab-dir "$WORK/chosen" --grab-formats svg,ps --paper a5; then
  xdotool key Print
  wait_for "$WORK/chosen/grab_01.ps"
  sleep 0.2
  if [ "$(ls "$WORK/chosen" | tr '\n' ' ')" = "grab_01.ps grab_01.svg " ] &&
     grep -q 'width="210mm" height="148mm"' "$WORK/chosen/grab_01.svg" &&
     grep -qa '^%%DocumentMedia: 210x148mm' "$WORK/chosen/grab_01.ps" &&
     title_becomes '^grab_01\.svg, grab_01\.ps gespeichert$'; then
    pass "--grab-formats svg,ps --paper a5: Print Screen writes grab_01.svg and grab_01.ps only, on A5"
  else
    fail "--grab-formats svg,ps: $(ls "$WORK/chosen"); title '$TITLE'; $(cat "$WORK/chosen.err")"
  fi
  stop_app
fi

# ---- In English (from the environment): the English letters, the status
# lines from the catalog --------------------------------------------------
mkdir "$WORK/english"
GERMAN_KEYS=("${KEYS_TYPED[@]}")
KEYS_TYPED=(7 4 Return w h Return b k Return)
APP_ENV=(LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8)
if start_app english --grab-dir "$WORK/english"; then
  xdotool key alt+g
  if title_becomes '^grab_01\.png, grab_01\.pdf saved$' &&
     grep -q "grab_01.png, grab_01.pdf saved in $WORK/english" "$WORK/english.err"; then
    pass "LANG=en_US.UTF-8: the English keys draw the sheet, and the title says in English what was saved"
  else
    fail "English title after Alt+G: '$TITLE'; $(cat "$WORK/english.err")"
  fi
  stop_app
fi
KEYS_TYPED=("${GERMAN_KEYS[@]}")
APP_ENV=()

# ---- Ctrl+P: the print command gets the PDF as its one argument ----------
mkdir "$WORK/bin"
cat >"$WORK/bin/stand-in" <<STANDIN
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$WORK/printed.args"
cp "\$1" "$WORK/printed.pdf"
STANDIN
printf '#!/bin/sh\nexit 5\n' >"$WORK/bin/failing"
chmod +x "$WORK/bin/stand-in" "$WORK/bin/failing"
mkdir "$WORK/printgrabs"
if start_app print --print-command "$WORK/bin/stand-in" --grab-dir "$WORK/printgrabs"; then
  xdotool key ctrl+p
  wait_for "$WORK/printed.pdf"
  sleep 0.3
  sent=$(sed -n 2p "$WORK/printed.args" 2>/dev/null)
  if [ "$(head -1 "$WORK/printed.args" 2>/dev/null)" = 1 ] && [[ "$sent" == *.pdf ]] &&
     same_as_sheet "$WORK/printed.pdf"; then
    pass "Ctrl+P runs the print command with the PDF of the sheet as its one argument"
  else
    fail "Ctrl+P: args $(cat "$WORK/printed.args" 2>/dev/null); $(cat "$WORK/print.err")"
  fi
  if title_becomes '^an stand-in gesendet: ' && [ ! -e "$sent" ] &&
     [ -z "$(ls "$WORK/printgrabs")" ]; then
    pass "the title says it was sent; the temporary PDF is gone, no grab saved"
  else
    fail "after Ctrl+P: title '$TITLE', $(ls "$WORK/printgrabs") $(ls -l "$sent" 2>&1)"
  fi
  if still_shows_sheet && kill -0 "$APP_PID" 2>/dev/null; then
    pass "Ctrl+P never reaches the program"
  else
    fail "the sheet changed after Ctrl+P"
  fi
  stop_app
fi

APP_ENV=(PATH="$WORK/bin:$PATH")  # found by name on PATH
if start_app failing --print-command failing; then
  xdotool key ctrl+p
  if title_becomes '^Drucken fehlgeschlagen: failing endete mit Status 5; die Seite bleibt in /' &&
     kept=$(sed -n 's/.*Drucken fehlgeschlagen: failing endete mit Status 5; die Seite bleibt in //p' \
              "$WORK/failing.err") && [ -n "$kept" ] && pdfinfo "$kept" >/dev/null 2>&1 &&
     still_shows_sheet; then
    pass "a failing print command is reported in the title and on standard error, its PDF kept; the run goes on"
    rm -f "$kept"
  else
    fail "failing print command: title '$TITLE'; $(cat "$WORK/failing.err")"
  fi
  stop_app
fi
APP_ENV=()

# ---- no print command: PATH without lp, so the PDF is saved as a grab -----
mkdir "$WORK/nolp" "$WORK/saved"
APP_ENV=(PATH="$WORK/nolp")
if start_app nolp --grab-dir "$WORK/saved"; then
  xdotool key ctrl+p
  wait_for "$WORK/saved/grab_01.pdf"
  if title_becomes 'grab_01\.pdf gespeichert' && same_as_sheet "$WORK/saved/grab_01.pdf" &&
     grep -q "$WORK/saved/grab_01.pdf" "$WORK/nolp.err"; then
    pass "without lp, Ctrl+P saves grab_01.pdf and names it in the title ('$TITLE')"
  else
    fail "without lp: title '$TITLE', $(ls "$WORK/saved"); $(cat "$WORK/nolp.err")"
  fi
  stop_app
fi
APP_ENV=()

# ---- chart-paper options: the same page as a headless run -----------------
CHART=(--x-unit-mm 9 --ruler --line-weights standard --print-colours blue)
"$BIN" --headless --keys '74{Enter}ws{Enter}sw{Enter}' --idle-ticks 30 "${CHART[@]}" \
  --pdf "$WORK/chart.pdf"
rm -f "$WORK/printed.pdf"
if start_app chart --print-command "$WORK/bin/stand-in" "${CHART[@]}"; then
  xdotool key ctrl+p
  wait_for "$WORK/printed.pdf"
  sleep 0.3
  if cmp -s "$WORK/printed.pdf" "$WORK/chart.pdf" &&
     grep -qa '/PrintScaling /None' "$WORK/printed.pdf"; then
    pass "Ctrl+P with chart-paper options prints the headless run's page, asking for 100 %"
  else
    fail "Ctrl+P with ${CHART[*]}: $(cat "$WORK/chart.err")"
  fi
  stop_app
fi
# An X and a Y unit of their own: the same stretched page as a headless run.
STRETCH=(--x-unit-mm 9 --y-unit-mm 7 --line-weights standard)
"$BIN" --headless --keys '74{Enter}ws{Enter}sw{Enter}' --idle-ticks 30 "${STRETCH[@]}" \
  --pdf "$WORK/stretch.pdf"
rm -f "$WORK/printed.pdf"
if start_app stretch --print-command "$WORK/bin/stand-in" "${STRETCH[@]}"; then
  xdotool key ctrl+p
  wait_for "$WORK/printed.pdf"
  sleep 0.3
  if cmp -s "$WORK/printed.pdf" "$WORK/stretch.pdf"; then
    pass "Ctrl+P with an X and a Y unit prints the headless run's stretched page"
  else
    fail "Ctrl+P with ${STRETCH[*]}: $(cat "$WORK/stretch.err")"
  fi
  stop_app
fi
mkdir "$WORK/toolarge"
if start_app toolarge --grab-dir "$WORK/toolarge" --grab-formats pdf --x-unit-mm 20; then
  xdotool key alt+g
  sleep 0.5
  if [ -z "$(ls "$WORK/toolarge")" ] && grep -q -- '--x-unit-mm' "$WORK/toolarge.err" &&
     still_shows_sheet; then
    pass "a scale that does not fit writes no grab and says why; the run goes on"
  else
    fail "--x-unit-mm 20 grab: $(ls "$WORK/toolarge"); $(cat "$WORK/toolarge.err")"
  fi
  stop_app
fi

finish_tests
