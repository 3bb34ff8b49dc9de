#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A PDF of many pages ({page} in a key script) goes to the file as it is
# made: 500 pages of the Smith chart with both grids need no more memory
# than one (peak resident size by /usr/bin/time -v), and the file still
# asks viewers to print at 100 % at its end.
set -euo pipefail
program=$1
# AddressSanitizer keeps freed memory in quarantine: peaks say nothing there.
# (nm's list is read whole first: grep -q quitting early would fail the pipe.)
symbols=$(nm "$program" 2>/dev/null || true)
if grep -q '__asan_init' <<<"$symbols"; then
  echo "skipped: a sanitizer build"; exit 77
fi
[[ -x /usr/bin/time ]] || { echo "skipped: no /usr/bin/time"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sheet='w6b{Enter}n{Enter}'
pages=$(printf '{page}%.0s' $(seq 499))

peak_kb() {  # peak resident kB of a run writing $1 with the keys $2
  /usr/bin/time -v "$program" --headless --more-sheets --keys "$2" --pdf "$1" \
    --line-weights standard 2>"$work/time" >/dev/null
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time"
}
one=$(peak_kb "$work/one.pdf" "$sheet")
many=$(peak_kb "$work/many.pdf" "$sheet$pages")
count=$(pdfinfo "$work/many.pdf" | awk '/^Pages:/ { print $2 }')
bytes=$(stat -c %s "$work/many.pdf")
echo "peak memory: 1 page ${one} kB, 500 pages ${many} kB (${bytes} bytes of PDF)"
[[ "$count" == 500 ]] || { echo "FAIL: $count pages"; exit 1; }
if (( many - one > 4096 )); then
  echo "FAIL: 500 pages take $(( (many - one) / 1024 )) MB more than one"; exit 1
fi
tail -c 400 "$work/many.pdf" | grep -q '/PrintScaling /None' ||
  { echo "FAIL: no viewer preference at the end"; exit 1; }
pdfinfo "$work/many.pdf" >/dev/null
echo "ok"
