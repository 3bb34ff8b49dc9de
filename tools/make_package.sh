#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds netzbogen's Debian packages as a distribution does: dpkg-buildpackage
# in a clean copy of the source tree (the files git knows, with their
# uncommitted changes, never the build folders), the unit tests run during
# the build.  Leaves in OUT_DIR (default build/package) the binary package
# netzbogen_VERSION_amd64.deb, its debug symbols, the source package (.dsc
# and .tar.xz), .buildinfo and .changes.  Installs what is missing first.
#   tools/make_package.sh [--nocheck] [OUT_DIR]
# --nocheck builds without running the tests (DEB_BUILD_OPTIONS=nocheck);
# the packaged files are the same.  NETZBOGEN_JOBS (default: every core)
# caps the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
options="parallel=${NETZBOGEN_JOBS:-$(nproc)}"
if [[ "${1:-}" == "--nocheck" ]]; then
  options+=" nocheck"
  shift
fi
out=$(realpath -m "${1:-build/package}")
tools/install_dependencies.sh --package

version=$(dpkg-parsechangelog -S Version)
tree=$out/netzbogen-$version
rm -rf "$tree"
mkdir -p "$tree"
# Files not yet committed go in too, but never a screen grab a window run
# left in the tree (grab_NN.png, .pdf, .svg, .ps).
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do
    [[ -e "$file" ]] || continue
    [[ "${file##*/}" =~ ^grab_[0-9]+\.(png|pdf|svg|ps)$ ]] && continue
    printf '%s\0' "$file"
  done |
  tar -c --null -T - | tar -x -C "$tree"
rm -f "$out"/netzbogen_"$version"[._]*
(cd "$tree" && DEB_BUILD_OPTIONS="$options" dpkg-buildpackage -us -uc)
rm -rf "$tree"
ls "$out"/netzbogen*_"$version"*
