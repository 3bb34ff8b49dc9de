#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the page: netzbogen compiled to WebAssembly with the browser back
# end.  Writes OUT (default build/web) with index.html, the page's scripts
# and page.css, netzbogen.js, netzbogen.wasm, page-fonts.bin (the printed
# pages' fonts, which the page fetches after its first frame), the web
# app's manifest, service worker (sw.js) and icons; its helpers go to
# OUT-work.  Installs emscripten when missing.  zlib and libpng come from
# Debian's source packages of the versions installed for the native build,
# so a screen grab on the page has the same bytes as a headless snapshot.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-build/web}")
work="$out-work"
jobs=${NETZBOGEN_JOBS:-$(nproc)}
tools/install_dependencies.sh --web >&2
mkdir -p "$work"

# The native generators (fonts, icons, the page's texts; they run while the page is built).
cmake -S . -B "$work/host" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DNETZBOGEN_WINDOW=OFF >/dev/null
cmake --build "$work/host" -j"$jobs" --target bdf2cpp psf2cpp type2cpp make_icons make_page_texts >/dev/null

# ---- zlib and libpng from Debian's sources ---------------------------------
upstream_version() {  # PACKAGE -> installed upstream version (no epoch, no revision)
  dpkg-query -W -f='${Version}' "$1" | sed -e 's/^[0-9]*://' -e 's/-[^-]*$//' -e 's/\.dfsg.*//'
}
fetch_source() {  # SOURCE_PACKAGE UPSTREAM_VERSION DIR -> unpacked source in DIR/tree
  local package=$1 version=$2 dir=$3
  [ -d "$dir/tree" ] && return 0
  rm -rf "$dir" && mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/parts"
  # The system's own archive entries as source entries, in a private list
  # folder: the machine's apt configuration stays as it is.
  : >"$dir/parts/system.list"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$file" >>"$dir/parts/system.list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sed 's/^Types: deb$/Types: deb-src/' "$file" >"$dir/parts/$(basename "$file")"
  done
  local apt=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/parts"
             -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache"
             -o APT::Sandbox::User=root -qq)
  apt-get "${apt[@]}" update >&2
  local candidates
  candidates=$(apt-cache "${apt[@]}" showsrc "$package" | sed -n 's/^Version: //p' |
               grep -F "$version" | sort -ru)
  for candidate in $candidates; do
    if (cd "$dir" && apt-get "${apt[@]}" source "$package=$candidate" >&2); then
      local tree
      tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -1)
      [ -n "$tree" ] && mv "$tree" "$dir/tree" && return 0
    fi
  done
  echo "build_web: no source package $package $version to be had" >&2
  return 1
}

deps="$work/deps"
zlib_version=$(upstream_version zlib1g)
png_version=$(upstream_version libpng16-16)
stamp="$deps/zlib-$zlib_version-png-$png_version.stamp"
if [ ! -e "$stamp" ]; then
  fetch_source zlib "$zlib_version" "$work/src-zlib"
  fetch_source libpng1.6 "$png_version" "$work/src-png"
  rm -rf "$deps" && mkdir -p "$deps/include" "$deps/lib" "$deps/obj/z" "$deps/obj/png"
  z="$work/src-zlib/tree"
  png="$work/src-png/tree"
  export NODE_PATH=/usr/share/nodejs
  compile() {  # OBJ_DIR SOURCE FLAGS...
    local obj_dir=$1 source=$2; shift 2
    emcc -O2 "$@" -c "$source" -o "$obj_dir/$(basename "${source%.c}").o"
  }
  export -f compile
  # The gz* file functions are left out: libpng uses none of them.
  printf '%s\n' adler32 compress crc32 deflate infback \
      inffast inflate inftrees trees uncompr zutil |
    xargs -P"$jobs" -I{} bash -c 'compile "$0" "$1/{}.c"' "$deps/obj/z" "$z"
  emar rcs "$deps/lib/libz.a" "$deps"/obj/z/*.o
  cp "$z/zlib.h" "$z/zconf.h" "$deps/include/"
  # The configuration the native libpng is built with, for this zlib.
  zlib_vernum=$(sed -n 's/^#define ZLIB_VERNUM \(0x[0-9a-fA-F]*\).*/\1/p' "$z/zlib.h")
  sed "s/^#define PNG_ZLIB_VERNUM 0 .*/#define PNG_ZLIB_VERNUM $zlib_vernum/" \
      "$png/scripts/pnglibconf.h.prebuilt" >"$deps/include/pnglibconf.h"
  cp "$png/png.h" "$png/pngconf.h" "$deps/include/"
  printf '%s\n' png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil \
      pngset pngtrans pngwio pngwrite pngwtran pngwutil |
    xargs -P"$jobs" -I{} bash -c 'compile "$0" "$1/{}.c" -I"$2/include"' \
      "$deps/obj/png" "$png" "$deps"
  emar rcs "$deps/lib/libpng16.a" "$deps"/obj/png/*.o
  touch "$stamp"
fi

# ---- the program -----------------------------------------------------------
# Debian's emscripten runs its optimiser under node, which needs acorn from
# Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$work/wasm" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="-Werror" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
  -DNETZBOGEN_HOST_TOOLS="$work/host" -DNETZBOGEN_WEB_DEPS="$deps" \
  -DNETZBOGEN_WEB_OUT="$out" >/dev/null
cmake --build "$work/wasm" -j"$jobs"
echo "build_web: the page is in $out" >&2
