#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# tools/install_dependencies.sh while another installation holds the
# package manager's lock: it says once what it waits for, waits, and then,
# as its packages cannot be found, exits non-zero with apt's own message.
# It runs against a private, empty package state (APT_CONFIG for apt,
# DPKG_ADMINDIR for dpkg-query), so nothing on this machine is installed
# or locked; skipped when not root (the script would ask sudo).
#
# Usage: bash install_dependencies_test.sh path/to/netzbogen
set -u
SOURCE=$(realpath "$(dirname "$(realpath "$0")")/..")
TEST_NAME=install_dependencies_test
source "$SOURCE/tests/support/script_harness.sh"
if [ "$(id -u)" -ne 0 ]; then
  echo "$TEST_NAME: skipped, not root (the script would run apt-get through sudo)"
  exit 77
fi
require_tools "tools/install_dependencies.sh installs it" python3 apt-get dpkg-query

STATE=$WORK/apt
mkdir -p "$STATE/dpkg/updates" "$STATE/lists/partial" "$STATE/cache/archives/partial" "$STATE/etc"
touch "$STATE/dpkg/status" "$STATE/etc/sources.list"
cat >"$STATE/apt.conf" <<CONF
Dir::State::status "$STATE/dpkg/status";
Dir::State::Lists "$STATE/lists";
Dir::Cache "$STATE/cache";
Dir::Etc::sourcelist "$STATE/etc/sources.list";
Dir::Etc::sourceparts "$STATE/etc/none";
CONF

# Another installation: holds the lock (as apt and dpkg take it) until the
# test lets it go, so a slow start of the script on a busy machine cannot
# find the lock already free.
python3 -c '
import fcntl, os, sys, time
lock = open(sys.argv[1], "w")
fcntl.lockf(lock, fcntl.LOCK_EX)
print("locked", flush=True)
deadline = time.monotonic() + 60
while not os.path.exists(sys.argv[2]) and time.monotonic() < deadline:
    time.sleep(0.05)' "$STATE/dpkg/lock-frontend" "$WORK/release" >"$WORK/holder" &
holder=$!
for _ in $(seq 200); do [ -s "$WORK/holder" ] && break; sleep 0.05; done

APT_CONFIG=$STATE/apt.conf DPKG_ADMINDIR=$STATE/dpkg \
  "$SOURCE/tools/install_dependencies.sh" >"$WORK/out" 2>&1 &
script=$!
# Once it says it waits, it must still be waiting a second later; then the
# other installation ends and the script goes on.
for _ in $(seq 600); do
  grep -q '^Waiting for another installation to finish' "$WORK/out" && break
  kill -0 $script 2>/dev/null || break
  sleep 0.05
done
sleep 1
if kill -0 $script 2>/dev/null; then
  pass "it waited for the lock"
else
  fail "it did not wait for the lock: it ended while the lock was held"
fi
touch "$WORK/release"
wait $script
status=$?
wait $holder
waiting=$(grep -c '^Waiting for another installation to finish' "$WORK/out")
if [ "$waiting" -eq 1 ] && grep -q "held by process" "$WORK/out"; then
  pass "it says once what it waits for"
else
  fail "the waiting line came $waiting times: $(head -c 600 "$WORK/out")"
fi
if [ $status -ne 0 ] && grep -q "^E: Unable to locate package" "$WORK/out"; then
  pass "a failed installation exits $status with apt's message"
else
  fail "exit status $status, output: $(tail -5 "$WORK/out")"
fi
sed 's/^/  | /' "$WORK/out" | head -20
finish_tests
