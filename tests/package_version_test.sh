#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# One version and one name everywhere: debian/changelog (as dpkg reads it),
# debian/control, CMake's project version, --version, the manual page and
# the AppStream release agree, and the version carries no Debian revision,
# as a native package's must not; and tools/install_dependencies.sh
# --package installs every build dependency debian/control names.  Runs in
# the package build too.
#
# Usage: bash package_version_test.sh path/to/netzbogen   (its folder is the build)
set -u
BIN=$(realpath "$1")
BUILD=$(dirname "$BIN")
SOURCE=$(realpath "$(dirname "$(realpath "$0")")/..")
TEST_NAME=package_version_test
source "$SOURCE/tests/support/script_harness.sh"
require_tools "dpkg-dev" dpkg-parsechangelog

changelog_version=$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Version)
changelog_source=$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Source)
control_names=$(sed -n 's/^\(Source\|Package\): *//p' "$SOURCE/debian/control" | sort -u)
cmake_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
program_version=$("$BIN" --version | sed -n '1s/^netzbogen //p')
appstream_id=$(sed -n 's/^NETZBOGEN_APPSTREAM_ID:[A-Z]*=//p' "$BUILD/CMakeCache.txt")

if [[ "$changelog_version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
  pass "debian/changelog: version $changelog_version, native (no revision)"
else
  fail "debian/changelog: version '$changelog_version' is not a native x.y.z"
fi
if [ "$changelog_source" = netzbogen ] && [ "$control_names" = netzbogen ]; then
  pass "the source and binary package are both netzbogen"
else
  fail "package names: changelog '$changelog_source', control '$control_names'"
fi
if [ "$cmake_version" = "$changelog_version" ] && [ "$program_version" = "$changelog_version" ]; then
  pass "CMake's project version and --version are $changelog_version"
else
  fail "versions: changelog $changelog_version, CMake $cmake_version, --version $program_version"
fi
if grep -q "^\.TH NETZBOGEN 1 \"[0-9-]*\" \"netzbogen $changelog_version\"" \
     "$BUILD/packaging/netzbogen.1" &&
   grep -q "<release version=\"$changelog_version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"/>" \
     "$BUILD/packaging/$appstream_id.metainfo.xml"; then
  pass "the manual page and the AppStream release name $changelog_version"
else
  fail "the manual page or the AppStream release does not name $changelog_version"
fi
date_in_changelog=$(date -u -d "$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Date)" +%F)
if grep -q "<release version=\"$changelog_version\" date=\"$date_in_changelog\"/>" \
     "$BUILD/packaging/$appstream_id.metainfo.xml"; then
  pass "the release date $date_in_changelog is the changelog's"
else
  fail "the AppStream release date is not the changelog's $date_in_changelog"
fi
# The names in Build-Depends, without versions, profiles and the
# debhelper-compat pseudo-package (debhelper provides it).
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$SOURCE/debian/control" |
  sed 's/^Build-Depends://; /^[A-Z]/d' | tr ',' '\n' |
  sed 's/[(<].*//; s/^ *//; s/ *$//' | grep -v '^debhelper-compat$' | grep -v '^$')
uninstalled=
for package in $build_depends; do
  grep -Eq "(^|[ (])$package([ )]|$)" "$SOURCE/tools/install_dependencies.sh" ||
    uninstalled+=" $package"
done
if [ -n "$build_depends" ] && [ -z "$uninstalled" ] &&
   grep -q 'debhelper' "$SOURCE/tools/install_dependencies.sh"; then
  pass "tools/install_dependencies.sh installs every Build-Depends ($(echo $build_depends))"
else
  fail "Build-Depends that tools/install_dependencies.sh leaves out:${uninstalled:- none found}"
fi
finish_tests
