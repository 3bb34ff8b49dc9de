# SPDX-License-Identifier: GPL-2.0-or-later
# What the window and install test scripts share: a work folder that goes
# away with the script, pass/fail counting, tool checks and a private Xvfb.
# Source it after setting TEST_NAME; the script ends with finish_tests.

WORK=$(mktemp -d)
XVFB_PID=
APP_PID=
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

PASSED=0
FAILED=0
pass() { echo "ok: $1"; PASSED=$((PASSED + 1)); }
fail() { echo "FAIL: $1"; FAILED=$((FAILED + 1)); }

# require_tools HINT TOOL...: a missing tool fails the script (never skips it).
require_tools() {
  local hint=$1 tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$TEST_NAME: $tool is missing ($hint)"
      exit 1
    fi
  done
}

# start_xvfb WIDTHxHEIGHT: a server on a free display (Xvfb picks it and
# writes its number to fd 3); exports DISPLAY, and SDL_AUDIODRIVER=dummy.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset \
    3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
  done
  export DISPLAY=:$(head -1 "$WORK/display")
  if [ "$DISPLAY" = ":" ] || ! xdpyinfo >/dev/null 2>&1; then
    echo "$TEST_NAME: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1
  fi
  export SDL_AUDIODRIVER=dummy
}

# wait_for_window: sets WID to the program's window once it shows (about
# 4 s at the most); empty when none appeared.
wait_for_window() {
  WID=
  for _ in $(seq 200); do
    WID=$(xdotool search --onlyvisible --name '^netzbogen$' 2>/dev/null | head -1)
    [ -n "$WID" ] && break
    sleep 0.02
  done
}

finish_tests() {
  echo "$PASSED passed, $FAILED failed"
  [ "$FAILED" -eq 0 ]
}
