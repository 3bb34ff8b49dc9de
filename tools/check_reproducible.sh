#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian packages twice from the same commit and compares them
# byte for byte: two clones in folders of different names and lengths, with
# a different time zone, locale and umask.  dpkg-buildpackage takes
# SOURCE_DATE_EPOCH from debian/changelog, so no file of either build
# depends on the clock.  The tests do not run (nocheck): they change no
# packaged file.  About a minute per build on four cores.
#   tools/check_reproducible.sh [COMMIT]   (default HEAD)
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
jobs=${NETZBOGEN_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() {  # FOLDER TZ LANG UMASK
  mkdir -p "$work/$1"
  git clone -q --no-checkout . "$work/$1/netzbogen"
  git -C "$work/$1/netzbogen" checkout -q "$commit"
  (cd "$work/$1/netzbogen" && umask "$4" &&
     TZ=$2 LC_ALL=$3 DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
     dpkg-buildpackage -us -uc -b >"$work/$1.log" 2>&1) ||
    { tail -30 "$work/$1.log"; echo "check_reproducible: the build in $1 failed"; exit 1; }
}
build first UTC C.UTF-8 0022
build second-build-with-a-longer-path Pacific/Auckland C 0002

status=0
for deb in "$work"/first/*.deb; do
  name=$(basename "$deb")
  other=$work/second-build-with-a-longer-path/$name
  if [ -f "$other" ] && cmp -s "$deb" "$other"; then
    echo "identical: $name $(sha256sum <"$deb" | cut -c1-16)"
  else
    echo "DIFFERENT: $name"
    status=1
  fi
done
[ $status -eq 0 ] && echo "The packages of $commit are reproducible."
exit $status
