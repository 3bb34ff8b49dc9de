#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The final files of a headless run are all or nothing.  Each run asks for
# all five (--png, --pdf, --svg, --ps, --tones) and writes a {shot} first;
# old files of all five names wait in good/.  One of the five goes, in
# turn, where it cannot be written: a missing folder, a folder of its name
# in the way, a read-only file system, a full small file system.  The run
# must exit 1 with one line naming that file and its reason, leave every
# old file as it was and no temporary file; the shot, complete when it was
# written, stays.
# The read-only and the full file system are tmpfs mounts in a private
# mount namespace (unshare); where that is not allowed their rows are
# skipped, saying why.
#
# Usage: bash final_outputs_test.sh path/to/netzbogen
set -u
BIN=$(realpath "$1")
TEST_NAME=final_outputs_test
source "$(dirname "$(realpath "$0")")/support/script_harness.sh"

OUTPUTS=(--png o.png --pdf o.pdf --svg o.svg --ps o.ps --tones o.txt)
# The exit question answered: a screen, and tones for the log.
KEYS='{shot good/shot.png}0{wait 40}j'

# run_case FAULT INDEX: the five outputs in good/, the INDEX-th (0..4) in
# bad/ instead; prints the exit status, the message and every file left in
# good/ and bad/ (the filler of a full file system left out) with its first
# line.
run_case() {
  local fault=$1 index=$2 arguments=() k
  for k in 0 1 2 3 4; do
    local folder=good
    [ "$k" -eq "$index" ] && folder=bad
    arguments+=("${OUTPUTS[2 * k]}" "$folder/${OUTPUTS[2 * k + 1]}")
  done
  local script='
    cd "$1"; fault=$2; shift 2
    case $fault in
      missing) ;;
      folder) mkdir -p bad/o.png bad/o.pdf bad/o.svg bad/o.ps bad/o.txt ;;
      read-only) mkdir bad && mount -t tmpfs -o ro,size=64k tmpfs bad || exit 90 ;;
      full) mkdir bad && mount -t tmpfs -o size=64k tmpfs bad || exit 90
            dd if=/dev/zero of=bad/filler bs=4k 2>/dev/null ;;
    esac
    "$@" 2>message; echo "status $?"
    echo "message $(wc -l <message) lines: $(cat message)"
    for f in $(find good bad -type f ! -name filler 2>/dev/null | LC_ALL=C sort); do
      echo "left $f:$(head -c 3 "$f" | tr -c "a-z" _)"
    done'
  rm -rf "$WORK/run" && mkdir -p "$WORK/run/good"
  for k in 0 1 2 3 4; do echo old >"$WORK/run/good/${OUTPUTS[2 * k + 1]}"; done
  if [ "$fault" = missing ] || [ "$fault" = folder ]; then
    bash -c "$script" - "$WORK/run" "$fault" "$BIN" --headless --keys "$KEYS" "${arguments[@]}"
  else
    unshare --user --map-root-user --mount bash -c "$script" - "$WORK/run" "$fault" \
      "$BIN" --headless --keys "$KEYS" "${arguments[@]}"
  fi
}

if unshare --user --map-root-user --mount sh -c 'mount -t tmpfs -o size=64k tmpfs /mnt' 2>/dev/null; then
  faults=(missing folder read-only full)
else
  faults=(missing folder)
  echo "skipped: the read-only and full file system rows (unshare cannot mount a tmpfs here)"
fi

OLD_LEFT="good/o.pdf:old good/o.png:old good/o.ps:old good/o.svg:old good/o.txt:old good/shot.png:___ "
for fault in "${faults[@]}"; do
  for index in 0 1 2 3 4; do
    name="${OUTPUTS[2 * index]} bad/${OUTPUTS[2 * index + 1]}"
    report=$(run_case "$fault" "$index")
    left=$(sed -n 's/^left //p' <<<"$report" | tr '\n' ' ')
    if grep -qx "status 1" <<<"$report" &&
       grep -q "^message 1 lines: netzbogen: cannot write bad/${OUTPUTS[2 * index + 1]}: [A-Z]" <<<"$report" &&
       [ "$left" = "$OLD_LEFT" ]; then
      pass "$fault folder, $name: exit 1, one line naming it and why, the old files and the shot left"
    else
      fail "$fault folder, $name: $(tr '\n' ';' <<<"$report")"
    fi
  done
done

# One file under two names: the tone log through a link to good/ onto the
# PNG's name.  Refused before anything is replaced.
rm -rf "$WORK/run" && mkdir -p "$WORK/run/good" && ln -s good "$WORK/run/link"
echo old >"$WORK/run/good/o.png"
(cd "$WORK/run" && "$BIN" --headless --keys "$KEYS" --png good/o.png --tones link/o.png 2>message)
status=$?
if [ $status -eq 1 ] && [ "$(cat "$WORK/run/good/o.png")" = old ] &&
   [ "$(cat "$WORK/run/message")" = "netzbogen: cannot write link/o.png: it is the same file as good/o.png" ] &&
   [ "$(ls -A "$WORK/run/good" | tr '\n' ' ')" = "o.png shot.png " ]; then
  pass "one file under two names: exit 1, the old file kept"
else
  fail "one file under two names: status $status, $(cat "$WORK/run/message"), $(ls -A "$WORK/run/good")"
fi

# The same run with every folder writable writes all five and nothing else.
rm -rf "$WORK/run" && mkdir -p "$WORK/run/good"
(cd "$WORK/run" && "$BIN" --headless --keys "$KEYS" --png good/o.png --pdf good/o.pdf \
   --svg good/o.svg --ps good/o.ps --tones good/o.txt)
status=$?
left=$(cd "$WORK/run" && find good | LC_ALL=C sort | tr '\n' ' ')
if [ $status -eq 0 ] && [ "$left" = "good good/o.pdf good/o.png good/o.ps good/o.svg good/o.txt good/shot.png " ] &&
   [ -s "$WORK/run/good/o.txt" ]; then
  pass "all folders writable: the five files and the shot, no temporary"
else
  fail "all folders writable: status $status, files $left"
fi
finish_tests
