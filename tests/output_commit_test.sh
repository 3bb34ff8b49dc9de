#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Outputs that nothing can hijack or lose: links planted where a run might
# write its temporary files are never followed; runs in parallel on one
# name leave one complete file of one run; a run stopped by INT, TERM or
# HUP leaves no temporary file and the old document; names of 255 bytes are
# written for every output.
#
# Usage: bash output_commit_test.sh path/to/netzbogen
set -u
BIN=$(realpath "$1")
TEST_NAME=output_commit_test
source "$(dirname "$(realpath "$0")")/support/script_harness.sh"
require_tools "tools/install_dependencies.sh --test" qpdf

sheet() { echo "2u1{Enter}2{Enter}$1{Enter}Hz{Enter}"; }
# The files in folder $1 that are not listed in the rest, one line.
others() {
  local folder=$1 name
  shift
  for name in $(ls -A "$folder"); do
    [[ " $* " == *" $name "* ]] || printf '%s ' "$name"
  done
}

# Links at the names temporary files could have (the old fixed ones and
# hidden ones) pointing at a victim: the run writes its outputs and leaves
# the victim and the links as they were.  (Links at the random names a run
# draws are output_files_test's.)
mkdir -p "$WORK/links/shared" && cd "$WORK/links"
echo victim >victim
links=()
for name in sheet.png sheet.pdf tones.txt s.pdf; do
  for suffix in .part .part.part .tmp; do
    ln -s ../victim "shared/$name$suffix"
    links+=("$name$suffix")
  done
done
"$BIN" --headless --keys "{shot shared/s.pdf}$(sheet Links)" --png shared/sheet.png \
  --pdf shared/sheet.pdf --tones shared/tones.txt
status=$?
still_links=0
for name in "${links[@]}"; do [ -L "shared/$name" ] && still_links=$((still_links + 1)); done
if [ $status -eq 0 ] && [ "$(cat victim)" = victim ] && [ $still_links -eq ${#links[@]} ] &&
   [ -s shared/sheet.png ] && [ -s shared/sheet.pdf ] && [ -s shared/s.pdf ] &&
   [ -z "$(others shared sheet.png sheet.pdf tones.txt s.pdf "${links[@]}")" ]; then
  pass "planted links: never followed, the outputs written beside them"
else
  fail "planted links: status $status, victim '$(cat victim)', $(ls -A shared | tr '\n' ' ')"
fi

# Runs in parallel on one name: every one ends well, the file left is
# complete (qpdf finds nothing) and carries the title of one of them.
for count in 4 50; do
  rm -rf "$WORK/parallel" && mkdir "$WORK/parallel" && cd "$WORK/parallel"
  pids=()
  for k in $(seq "$count"); do
    "$BIN" --headless --keys "$(sheet "Lauf$k")" --pdf r.pdf --png r.png 2>>messages &
    pids+=($!)
  done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
  title=$(grep -ao '/Title (Lauf[0-9]*)' r.pdf)
  if [ $failed -eq 0 ] && qpdf --check r.pdf >/dev/null 2>&1 && [ -n "$title" ] &&
     [ "$(ls -A | tr '\n' ' ')" = "messages r.pdf r.png " ] && [ ! -s messages ]; then
    pass "$count parallel runs on r.pdf: all exit 0, one complete file ($title), nothing else"
  else
    fail "$count parallel runs: $failed failed, title '$title', $(ls -A | tr '\n' ' '), $(head -3 messages)"
  fi
done

# A long document stopped by a signal: no temporary file, the old book.
long_keys=$(printf '{page}{F1}%.0s' $(seq 3000))
for signal in INT TERM HUP; do
  rm -rf "$WORK/signal" && mkdir "$WORK/signal" && cd "$WORK/signal"
  echo old >book.pdf
  # A background job of a script starts with SIGINT ignored: given back.
  env --default-signal=INT "$BIN" --headless --keys "$long_keys" --pdf book.pdf --png book.png &
  pid=$!
  for _ in $(seq 200); do
    [ -n "$(ls -A | grep -v '^book\.pdf$')" ] && break
    sleep 0.02
  done
  sleep 0.3
  kill -s "$signal" "$pid"
  wait "$pid" 2>/dev/null
  status=$?
  number=$(kill -l "$signal")
  if [ $status -eq $((128 + number)) ] && [ "$(ls -A | tr '\n' ' ')" = "book.pdf " ] &&
     [ "$(cat book.pdf)" = old ]; then
    pass "SIG$signal during a long document: ended by it, the old book and nothing else left"
  else
    fail "SIG$signal: status $status, left $(ls -A | tr '\n' ' ')"
  fi
done

# Names of 255 bytes (the most a file system takes) for every output.
rm -rf "$WORK/long" && mkdir "$WORK/long" && cd "$WORK/long"
stem=$(printf 'n%.0s' $(seq 251))
"$BIN" --headless --keys "{shot ${stem:1}a.png}$(sheet Lang)" --png "$stem.png" --pdf "$stem.pdf" \
  --svg "$stem.svg" --ps "${stem}n.ps" --tones "${stem}.txt"
status=$?
if [ $status -eq 0 ] && [ "$(ls -A | wc -l)" -eq 6 ] && [ -s "${stem}n.ps" ] && [ -s "${stem:1}a.png" ]; then
  pass "255-byte names for --png, --pdf, --svg, --ps, --tones and {shot}"
else
  fail "255-byte names: status $status, $(ls -A | wc -l) files"
fi

finish_tests
