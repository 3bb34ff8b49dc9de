#!/usr/bin/env bash
# Builds the Debian package netzbogen_VERSION_amd64.deb in build/package
# (installing what is missing for the build):
#   tools/make_package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install_dependencies.sh --package
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/package -j"$(nproc)"
cd build/package
cpack -G DEB
