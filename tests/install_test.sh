#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installing netzbogen: a staged install runs from its own folder (the same
# sheet as the build tree, its window module found and loaded under Xvfb,
# never one from the current folder); the Debian packages that
# tools/make_package.sh builds with dpkg-buildpackage (a minute or so) hold
# the same files as that install, lintian finds no error and no warning in
# the .deb, the .dsc and the .changes, and the desktop entry, the AppStream
# metadata and the manual page pass their checkers.
#
# Usage: bash install_test.sh path/to/netzbogen   (its folder is the build)
set -u

BIN=$(realpath "$1")
BUILD=$(dirname "$BIN")
cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
if [ "$(cache NETZBOGEN_WINDOW)" = OFF ]; then
  echo "install_test: skipped, the build has no window (the package ships one)"
  exit 77
fi
TEST_NAME=install_test
source "$(dirname "$(realpath "$0")")/support/script_harness.sh"
require_tools "tools/install_dependencies.sh --test installs it" \
  cmake dpkg-buildpackage dh dpkg-deb git lintian desktop-file-validate appstreamcli groff \
  file Xvfb xdpyinfo xdotool
SOURCE=$(realpath "$(dirname "$(realpath "$0")")/..")


VERSION=$("$BIN" --version | sed -n 's/^netzbogen //p')
MODULE_DIR=/usr/$(cache NETZBOGEN_INSTALL_MODULEDIR)
APPSTREAM_ID=$(cache NETZBOGEN_APPSTREAM_ID)
# Every file the install puts in place, below the prefix /usr.
{
  echo /usr/bin/netzbogen
  sed "s|^|$MODULE_DIR/|" "$BUILD/packaging/installed_modules.txt"
  echo "/usr/share/applications/$APPSTREAM_ID.desktop"
  echo /usr/share/bash-completion/completions/netzbogen
  echo /usr/share/doc/netzbogen/changelog.gz
  echo /usr/share/doc/netzbogen/copyright
  for size in 16 22 24 32 48 64 128 256; do
    echo "/usr/share/icons/hicolor/${size}x${size}/apps/netzbogen.png"
  done
  echo /usr/share/icons/hicolor/scalable/apps/netzbogen.svg
  echo /usr/share/man/man1/netzbogen.1.gz
  echo "/usr/share/metainfo/$APPSTREAM_ID.metainfo.xml"
  for language in $(grep -E '^[a-z]' "$SOURCE/po/LINGUAS"); do
    echo "/usr/share/locale/$language/LC_MESSAGES/netzbogen.mo"
  done
} | LC_ALL=C sort >"$WORK/expected"
grep -qx "$MODULE_DIR/libnetzbogen_window.so" "$WORK/expected" ||
  fail "the window module is not among the installed modules"

# ---- staged install: the installed program runs from its own folder -------
STAGE=$WORK/stage
if DESTDIR=$STAGE cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1; then
  (cd "$STAGE" && find . -type f | sed 's|^\.||' | LC_ALL=C sort) >"$WORK/staged"
  if diff "$WORK/expected" "$WORK/staged" >"$WORK/diff"; then
    pass "DESTDIR install puts the expected files in place"
  else
    fail "staged files differ from the expected list: $(cat "$WORK/diff")"
  fi
else
  fail "cmake --install: $(cat "$WORK/install.log")"
fi
INSTALLED=$STAGE/usr/bin/netzbogen

keys='2u1{Enter}2{Enter}Frequenzgang{Enter}Hz{Enter}'
mkdir "$WORK/elsewhere"
if (cd "$WORK/elsewhere" && "$INSTALLED" --headless --keys "$keys" --idle-ticks 4 \
      --png installed.png) &&
   "$BIN" --headless --keys "$keys" --idle-ticks 4 --png "$WORK/build_tree.png" &&
   cmp -s "$WORK/elsewhere/installed.png" "$WORK/build_tree.png"; then
  pass "the installed program draws the log-log sheet as the build tree's does"
else
  fail "the installed program's sheet differs from the build tree's"
fi

# The installed catalogs: English from the environment alone, as in the
# build tree (which reads its own locale/ folder).
if (cd "$WORK/elsewhere" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 \
      "$INSTALLED" --headless --keys 0 --idle-ticks 4 --png english.png) &&
   "$BIN" --headless --lang en --keys 0 --idle-ticks 4 --png "$WORK/build_english.png" &&
   cmp -s "$WORK/elsewhere/english.png" "$WORK/build_english.png" &&
   (cd "$WORK/elsewhere" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C \
      "$INSTALLED" --headless --keys 0 --idle-ticks 4 --png german.png) &&
   ! cmp -s "$WORK/elsewhere/english.png" "$WORK/elsewhere/german.png"; then
  pass "the installed program finds its English catalog"
else
  fail "the installed program shows no English with LANG=en_US.UTF-8"
fi

# The window: the installed module is loaded from the staged folder.
start_xvfb 1024x768
(cd "$WORK/elsewhere" && exec "$INSTALLED" --scale 1) 2>"$WORK/window.err" &
APP_PID=$!
wait_for_window
if [ -n "$WID" ] && grep -qF "$STAGE$MODULE_DIR/libnetzbogen_window.so" "/proc/$APP_PID/maps"; then
  pass "the installed program opens its window with the installed module"
else
  fail "no window from the installed program with its module ($(cat "$WORK/window.err"))"
fi
kill "$APP_PID" 2>/dev/null
if wait "$APP_PID"; then
  pass "the installed program's window closes cleanly"
else
  fail "the installed program's window did not close cleanly"
fi
APP_PID=

# Without its module folder it fails clearly, even run from a folder that
# holds a window module and with that folder in LD_LIBRARY_PATH.
mkdir -p "$WORK/lone/bin"
cp "$INSTALLED" "$WORK/lone/bin/"
if (cd "$BUILD" && LD_LIBRARY_PATH=$BUILD "$WORK/lone/bin/netzbogen" --scale 1) \
     2>"$WORK/lone.err"; then
  fail "a program without its module folder opened a window"
elif grep -qF "cannot load the window module $WORK/lone/${MODULE_DIR#/usr/}/" "$WORK/lone.err"; then
  pass "the module is looked for only relative to the executable"
else
  fail "without its module folder: $(cat "$WORK/lone.err")"
fi

# ---- the Debian package -----------------------------------------------------
# Without the tests: the build tree's ctest runs them, and the files
# packaged are the same.
DEB=$WORK/pkg/netzbogen_${VERSION}_amd64.deb
CHANGES=$WORK/pkg/netzbogen_${VERSION}_amd64.changes
jobs=$(nproc)
if NETZBOGEN_JOBS=$((jobs < 4 ? jobs : 4)) bash "$SOURCE/tools/make_package.sh" --nocheck \
     "$WORK/pkg" >"$WORK/package.log" 2>&1 && [ -f "$DEB" ] && [ -f "$CHANGES" ]; then
  pass "dpkg-buildpackage builds $(basename "$DEB") and the source package"
else
  fail "tools/make_package.sh: $(tail -30 "$WORK/package.log")"
  echo "$PASSED passed, $FAILED failed"
  exit 1
fi
if grep -qx 'Format: 3.0 (native)' "$WORK/pkg/netzbogen_${VERSION}.dsc" &&
   [ "$(dpkg-deb -f "$DEB" Package)" = netzbogen ]; then
  pass "a native 3.0 source package netzbogen_${VERSION}.dsc"
else
  fail "the .dsc is not 3.0 (native) or the binary package is not netzbogen"
fi
dpkg-deb -c "$DEB" | awk '{print $6}' | grep -v '/$' | sed 's|^\.||' | LC_ALL=C sort \
  >"$WORK/packaged"
if diff "$WORK/expected" "$WORK/packaged" >"$WORK/diff"; then
  pass "the package holds the expected files"
else
  fail "package files differ from the expected list: $(cat "$WORK/diff")"
fi
depends=$(dpkg-deb -f "$DEB" Depends)
if [ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] &&
   [[ "$depends" == *libsdl2-2.0-0* && "$depends" == *libpng16-16* ]]; then
  pass "version $VERSION as --version says; dependencies from the binaries: $depends"
else
  fail "control: version $(dpkg-deb -f "$DEB" Version), depends: $depends"
fi
dpkg-deb -x "$DEB" "$WORK/deb"
unstripped=$(cd "$WORK/deb" && file usr/bin/netzbogen ."$MODULE_DIR"/*.so | grep -v ', stripped$')
if [ -z "$unstripped" ]; then
  pass "the binaries are stripped"
else
  fail "not stripped: $unstripped"
fi

# The .changes names the .dsc, the source, both .deb files and the
# .buildinfo, so lintian checks them all.
lintian --fail-on error,warning "$CHANGES" >"$WORK/lintian.log" 2>&1
lintian_status=$?
grep -v 'running with root privileges' "$WORK/lintian.log"
if [ $lintian_status -eq 0 ]; then
  pass "lintian finds no error and no warning in the .deb, the .dsc and the .changes"
else
  fail "lintian"
fi
# The pedantic and informational tags, for the log only.
lintian --pedantic --display-info --fail-on none "$CHANGES" 2>&1 |
  grep -v 'running with root privileges' | sed 's/^/lintian (not failing): /' 

wrong_icons=
for size in 16 22 24 32 48 64 128 256; do
  file "$WORK/deb/usr/share/icons/hicolor/${size}x${size}/apps/netzbogen.png" |
    grep -q "PNG image data, $size x $size," || wrong_icons+=" ${size}x${size}"
done
file "$WORK/deb/usr/share/icons/hicolor/scalable/apps/netzbogen.svg" | grep -q "SVG" ||
  wrong_icons+=" scalable"
if [ -z "$wrong_icons" ]; then
  pass "each hicolor icon has its folder's size; the scalable one is SVG"
else
  fail "icons of the wrong size or kind:$wrong_icons"
fi

if desktop-file-validate "$WORK/deb/usr/share/applications/$APPSTREAM_ID.desktop"; then
  pass "desktop-file-validate"
else
  fail "desktop-file-validate"
fi
if appstreamcli validate --no-net "$WORK/deb/usr/share/metainfo/$APPSTREAM_ID.metainfo.xml" \
     >"$WORK/appstream.log" 2>&1; then
  pass "appstreamcli validate --no-net"
else
  fail "appstreamcli validate: $(cat "$WORK/appstream.log")"
fi

# ---- the manual page ----------------------------------------------------------
MAN=$WORK/deb/usr/share/man/man1/netzbogen.1.gz
if zcat "$MAN" | groff -man -ww -z >"$WORK/groff.log" 2>&1 && [ ! -s "$WORK/groff.log" ]; then
  pass "groff -man -ww renders the manual page without a warning"
else
  fail "groff: $(cat "$WORK/groff.log")"
fi
zcat "$MAN" | groff -man -Tascii -P-cbou 2>/dev/null >"$WORK/man.txt"
missing=
for option in $("$BIN" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -qF -- "$option" "$WORK/man.txt" || missing+=" $option"
done
if [ -z "$missing" ] && "$BIN" --help | grep -qE 'see man (netzbogen|-l /.*/packaging/netzbogen\.1)$' &&
   grep -q "netzbogen $VERSION" "$WORK/man.txt"; then
  pass "the manual page (netzbogen $VERSION) names every option of --help, which points to it"
else
  fail "manual page and --help:${missing:- version or pointer missing}"
fi

finish_tests
