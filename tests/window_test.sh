#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The real window under Xvfb: what it shows must equal the headless run's
# snapshots for the same keys, pixel for pixel; keys typed through X (F1,
# umlauts, AltGr), screen grabs, tones, signals and idle CPU.
#
# Usage: bash window_test.sh path/to/netzbogen
set -u

BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
TEST_NAME=window_test
source "$(dirname "$(realpath "$0")")/support/script_harness.sh"
require_tools "packages: xvfb x11-utils xdotool x11-apps x11-xkb-utils imagemagick python3 xclip" \
  Xvfb xdpyinfo xdotool xwd setxkbmap convert compare python3 xclip


# ---- no display: a clear message, no invisible run -------------------------
if env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$BIN" --scale 1 2>"$WORK/nodisplay.err"; then
  fail "started without a display"
elif grep -q "built without a window" "$WORK/nodisplay.err"; then
  echo "window_test: skipped, $BIN has no window back end"
  exit 77
elif grep -q "cannot open a window" "$WORK/nodisplay.err"; then
  pass "no display: says it cannot open a window"
else
  fail "no display: $(cat "$WORK/nodisplay.err")"
fi

start_xvfb 1280x1024
setxkbmap de

# ---- helpers ---------------------------------------------------------------

# candidates NAME KEYS: headless snapshots of the screen after KEYS over
# one blink cycle (the menu's mark alternates), duplicates dropped; the
# headless run gets $HEADLESS_OPTIONS too.
HEADLESS_OPTIONS=
candidates() {
  local name=$1 keys=$2 script i
  script="$keys{wait 30}"
  for i in 0 1 2 3 4 5 6 7 8 9; do script+="{shot $WORK/$name.c$i.png}{wait 1}"; done
  "$BIN" --headless $HEADLESS_OPTIONS --keys "$script" --idle-ticks 0 >/dev/null ||
    { echo "window_test: headless run failed for $name"; return 1; }
  for i in 1 2 3 4 5 6 7 8 9; do
    for earlier in $(seq 0 $((i - 1))); do
      if [ -e "$WORK/$name.c$earlier.png" ] && cmp -s "$WORK/$name.c$i.png" "$WORK/$name.c$earlier.png"; then
        rm "$WORK/$name.c$i.png"; break
      fi
    done
  done
}

# start_app NAME ARGS...: runs the program in a window, focused; sets WID.
LAUNCH=()  # a command to start it through
start_app() {
  local name=$1; shift
  "${LAUNCH[@]}" "$BIN" "$@" 2>"$WORK/$name.err" &
  APP_PID=$!
  wait_for_window
  if [ -n "$WID" ]; then
    xdotool windowfocus --sync "$WID"
  else
    fail "$name: no window appeared ($(cat "$WORK/$name.err"))"
  fi
}

stop_app() {
  kill "$APP_PID" 2>/dev/null
  wait "$APP_PID" 2>/dev/null
  APP_PID=
}

capture() { xwd -silent -id "$WID" | convert xwd:- "png:$1" 2>/dev/null; }

# shows LABEL PATTERN: polls the window until its picture equals one of the
# files PATTERN matches (up to 5 s).
shows() {
  local label=$1 pattern=$2 c
  for _ in $(seq 50); do
    capture "$WORK/cap.png"
    for c in $pattern; do
      if [ "$(compare -metric AE "$WORK/cap.png" "$c" null: 2>&1)" = 0 ]; then
        pass "$label"; return 0
      fi
    done
    sleep 0.1
  done
  local kept="$PWD/window_test_failed_${label//[^A-Za-z0-9]/_}.png"
  cp "$WORK/cap.png" "$kept" 2>/dev/null
  fail "$label (the window differs from $pattern; it showed $kept)"
  return 1
}

# cpu_percent PID SECONDS: share of one core used meanwhile, in 1/100 %.
cpu_percent() {
  local before after
  before=$(awk '{print $14 + $15}' "/proc/$1/stat")
  sleep "$2"
  after=$(awk '{print $14 + $15}' "/proc/$1/stat")
  echo $(( (after - before) * 100 * 100 / $(getconf CLK_TCK) / $2 ))  # hundredths of a percent
}

# ---- the grab folder is made or checked at the start -----------------------
touch "$WORK/not-a-folder"
"$BIN" --grab-dir "$WORK/not-a-folder" 2>"$WORK/folder.err"
status=$?
if [ $status -eq 1 ] && [ "$(cat "$WORK/folder.err")" = \
     "netzbogen: option --grab-dir: cannot use $WORK/not-a-folder as a folder: Not a directory" ]; then
  pass "a --grab-dir that is a file: exit 1 at the start, one line"
else
  fail "a --grab-dir that is a file: status $status, $(cat "$WORK/folder.err")"
fi

# ---- the main menu: exact picture, grabs into a fresh folder, the idle cost -
candidates menu '' || exit 1
start_app menu --scale 1 --grab-dir "$WORK/fresh/shots"
shows "main menu" "$WORK/menu.c*.png"
menu_cpu=$(cpu_percent "$APP_PID" 2)
xdotool key alt+g
for _ in $(seq 50); do [ -e "$WORK/fresh/shots/grab_01.png" ] && break; sleep 0.05; done
grabbed=
for c in "$WORK"/menu.c*.png; do cmp -s "$WORK/fresh/shots/grab_01.png" "$c" && grabbed=yes; done
if [ -n "$grabbed" ]; then
  pass "a fresh --grab-dir is made at the start and the first grab goes there"
else
  fail "a fresh --grab-dir: $(ls "$WORK/fresh/shots" 2>&1); $(cat "$WORK/menu.err")"
fi
# The folder taken away while the window runs: the grab fails, said so.
rm -rf "$WORK/fresh"
xdotool key alt+g
sleep 0.2
if grep -q "cannot save" "$WORK/menu.err" && kill -0 "$APP_PID" 2>/dev/null; then
  pass "grab into a missing folder is reported, the run goes on"
else
  fail "grab into a missing folder: $(cat "$WORK/menu.err")"
fi
shows "main menu after the failed grab" "$WORK/menu.c*.png"
stop_app

# ---- a finished sheet; grabs take free numbers and never reach the program -
candidates sheet '71{Enter}ws{Enter}sw{Enter}' || exit 1
mkdir "$WORK/grabs"
echo keep >"$WORK/grabs/grab_02.png"
start_app sheet --scale 1 --grab-dir "$WORK/grabs"
xdotool key 7 1 Return w s Return s w Return
shows "finished sheet (menu item 7)" "$WORK/sheet.c*.png"
sheet_cpu=$(cpu_percent "$APP_PID" 2)
xdotool key alt+g
xdotool key Print
for _ in $(seq 50); do [ -e "$WORK/grabs/grab_03.png" ] && break; sleep 0.05; done
if [ "$(cat "$WORK/grabs/grab_02.png")" = keep ] &&
   cmp -s "$WORK/grabs/grab_01.png" "$WORK/sheet.c0.png" &&
   cmp -s "$WORK/grabs/grab_03.png" "$WORK/sheet.c0.png" &&
   grep -q "grab_03.png" "$WORK/sheet.err"; then
  pass "Alt+G and Print Screen save grab_01.png, grab_03.png (02 was taken) equal to the snapshot"
else
  fail "grabs: $(ls "$WORK/grabs"); $(cat "$WORK/sheet.err")"
fi
shows "sheet unchanged by the grab keys" "$WORK/sheet.c*.png"
# A second window covers the sheet (no window manager: same place); once it
# is gone, the sleeping program must repaint what it uncovers.
"$BIN" --scale 1 2>/dev/null &
COVER_PID=$!
for _ in $(seq 200); do
  [ "$(xdotool search --onlyvisible --name '^netzbogen$' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.02
done
sleep 0.3
kill "$COVER_PID"
wait "$COVER_PID" 2>/dev/null
shows "sheet repainted after being uncovered" "$WORK/sheet.c*.png"
stop_app
echo "idle CPU: main menu $((menu_cpu / 100)).$(printf %02d $((menu_cpu % 100))) %," \
     "finished sheet $((sheet_cpu / 100)).$(printf %02d $((sheet_cpu % 100))) % of a core"
# Generous bounds: they catch a polling loop, not a busy machine.
if [ "$menu_cpu" -lt 500 ] && [ "$sheet_cpu" -lt 500 ]; then
  pass "idle CPU stays low"
else
  fail "idle CPU too high"
fi

# ---- keys typed through X with the German layout --------------------------
candidates help '{F1}' || exit 1
start_app help --scale 1
xdotool key F1
shows "F1 opens the help page" "$WORK/help.c*.png"
stop_app

candidates typed '7ü@ß' || exit 1
start_app typed --scale 1
xdotool key 7 udiaeresis ISO_Level3_Shift+q alt+x ssharp
shows "umlaut, AltGr @ and ß typed into the answer line (Alt+X types nothing)" "$WORK/typed.c*.png"
stop_app

# ---- the further chart papers: --more-sheets in the window ----------------
HEADLESS_OPTIONS=--more-sheets
candidates more '' || exit 1
candidates reactance 'w410{Enter}3{Enter}1{Enter}3{Enter}Filter{Enter}' || exit 1
HEADLESS_OPTIONS=
start_app more --scale 1 --more-sheets
shows "--more-sheets: the main menu names W" "$WORK/more.c*.png"
xdotool key w 4 1 0 Return 3 Return 1 Return 3 Return F i l t e r Return
shows "--more-sheets: the reactance paper from W 4" "$WORK/reactance.c*.png"
stop_app

# ---- sheets by name: --sheet opens with the sheet, Ctrl+C copies its line --
# clipboard: what the X clipboard holds now ("" when nobody offers any).
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
# title_says TEXT: the window's title names TEXT within 5 s.
title_says() {
  for _ in $(seq 50); do
    xdotool getwindowname "$WID" 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
NAMED='log-log y=2 x=3 title=Frequenzgang x-dimension=Hz'
"$BIN" --headless --sheet "$NAMED" --png "$WORK/named.png" >/dev/null ||
  fail "headless --sheet run failed"
# The line the copy key must give: the dialog's own description of the
# same answers (--describe of its key script).
described=$("$BIN" --headless --keys '2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}' --describe)
start_app named --scale 1 --sheet "$NAMED"
shows "--sheet opens the window with the sheet drawn" "$WORK/named.png"
xdotool key ctrl+c
copied=
for _ in $(seq 50); do
  copied=$(clipboard)
  [ -n "$copied" ] && break
  sleep 0.1
done
if [ -n "$described" ] && [ "$copied" = "$described" ] && title_says "kopiert: log-log"; then
  pass "Ctrl+C puts the sheet's description on the clipboard and says so in the title"
else
  fail "Ctrl+C copied '$copied', the dialog describes '$described'; title: $(xdotool getwindowname "$WID")"
fi
shows "the copy key leaves the sheet as it was" "$WORK/named.png"
xdotool key space
shows "any key on the named sheet returns to the menu" "$WORK/menu.c*.png"
echo stale | xclip -selection clipboard
xdotool key ctrl+c
if title_says "kein fertiges Blatt" && [ "$(clipboard)" = stale ]; then
  pass "Ctrl+C on the menu copies nothing and says so"
else
  fail "Ctrl+C on the menu: clipboard '$(clipboard)', title $(xdotool getwindowname "$WID")"
fi
shows "the copy key leaves the menu as it was" "$WORK/menu.c*.png"
stop_app
# In English the same line (descriptions are the same in every language),
# and the title says so in English.
start_app named_en --scale 1 --lang en --sheet "$NAMED"
echo stale | xclip -selection clipboard
xdotool key ctrl+c
copied=
for _ in $(seq 50); do
  copied=$(clipboard)
  [ "$copied" != stale ] && [ -n "$copied" ] && break
  sleep 0.1
done
if [ "$copied" = "$described" ] && title_says "copied: log-log"; then
  pass "--lang en: Ctrl+C copies the same description and says \"copied\" in the title"
else
  fail "--lang en: Ctrl+C copied '$copied'; title: $(xdotool getwindowname "$WID")"
fi
stop_app
# Several: each in turn, a key going on to the next, then the menu.
"$BIN" --headless --sheet 'smith grid=both' --png "$WORK/named2.png" >/dev/null ||
  fail "headless --sheet run failed"
start_app named2 --scale 1 --sheet "$NAMED" --sheet 'smith grid=both'
shows "two --sheet: the first sheet" "$WORK/named.png"
xdotool key Return
shows "two --sheet: a key shows the second" "$WORK/named2.png"
xdotool key Return
shows "two --sheet: a key after the last returns to the menu" "$WORK/menu.c*.png"
stop_app
# A sheet the program cannot draw is refused before a window opens.
if timeout 10 "$BIN" --scale 1 --sheet 'log-log y=zwei' 2>"$WORK/badsheet.err"; then
  fail "a bad --sheet opened the window"
elif [ $? -eq 2 ] && grep -q "zwei" "$WORK/badsheet.err" &&
     [ -z "$(xdotool search --name '^netzbogen$' 2>/dev/null)" ]; then
  pass "a bad --sheet exits 2 with the message, no window"
else
  fail "a bad --sheet: $(cat "$WORK/badsheet.err")"
fi

# ---- whole-factor scaling, and a resized window keeps the picture whole ----
for c in "$WORK"/menu.c*.png; do
  convert "$c" -sample 200% "${c%.png}.x2.png"
  convert -size 1000x700 xc:black "$c" -geometry +180+110 -composite "${c%.png}.r.png"
done
start_app scaled --scale 2
shows "--scale 2 shows every pixel as 2 x 2" "$WORK/menu.c*.x2.png"
xdotool windowsize "$WID" 1000 700
shows "a 1000 x 700 window shows the picture centred at 1x on black" "$WORK/menu.c*.r.png"
stop_app

# ---- tones: the exit confirmation, written by the disk audio driver ------
SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/tones.raw"
start_app tones --scale 1
SDL_AUDIODRIVER=dummy
xdotool key 0
sleep 1.2
xdotool key Return
ended=no
for _ in $(seq 60); do
  if ! kill -0 "$APP_PID" 2>/dev/null; then ended=yes; break; fi
  sleep 0.1
done
if [ $ended = yes ] && wait "$APP_PID"; then
  pass "the exit confirmation ends the run"
else
  fail "the run did not end after the exit confirmation"
fi
APP_PID=
if python3 "$HERE/window/tones.py" "$WORK/tones.raw" \
     698:3 440:3 1046:5 1046:3 440:3 698:5; then
  pass "tones of the exit confirmation: frequencies within 1 %, lengths within a tick"
else
  fail "tones of the exit confirmation"
fi

# ---- SIGTERM and SIGINT end the run at once --------------------------------
# Without SDL_AUDIODRIVER: on a machine without a sound card the silent
# fallback runs, and the drivers' complaints must not reach standard error.
unset SDL_AUDIODRIVER
# Background jobs start with SIGINT ignored (and a program must keep an
# ignored SIGINT ignored): give it the default.
LAUNCH=(env --default-signal=INT)
for signal in TERM INT; do
  start_app "sig$signal" --scale 1
  sleep 0.3
  kill -s "$signal" "$APP_PID"
  ended=no
  for _ in $(seq 20); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then ended=yes; break; fi
    sleep 0.05
  done
  if [ $ended = yes ]; then pass "SIG$signal ends the run"; else fail "SIG$signal left it running"; fi
  if [ -s "$WORK/sig$signal.err" ]; then fail "standard error: $(cat "$WORK/sig$signal.err")"; fi
  stop_app
done
LAUNCH=()

finish_tests
