#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages that are missing for building (and, with
# --test, for the tests, among them the package checks; with --package, for
# building the Debian packages with dpkg-buildpackage; with --web, for the
# page; with --bench, for the benchmarks and their peers).
# Uses sudo when not run as root.  Waits for the package manager's lock
# while another installation holds it; exits non-zero with apt's message
# when an installation fails.
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libcairo2-dev console-data
          libboost-math-dev libfreetype-dev libfontconfig-dev libharfbuzz-bin gettext
          fonts-dejavu-core fonts-dejavu-extra)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xdotool x11-utils x11-apps x11-xkb-utils imagemagick python3 xclip
             clang-14 clang-tidy libclang-rt-14-dev
             lintian desktop-file-utils appstream groff-base file)
fi
if [[ "${1:-}" == "--package" || "${1:-}" == "--test" ]]; then
  # debian/control's Build-Depends (the tests run during the package build
  # need GoogleTest, python3, the page rasterisers and the checkers of the
  # package's texts) and the tools that build the package.
  packages+=(debhelper dpkg-dev fakeroot build-essential
             libgtest-dev python3 poppler-utils librsvg2-bin ghostscript qpdf time
             desktop-file-utils appstream groff-base)
fi
if [[ "${1:-}" == "--web" || "${1:-}" == "--test" ]]; then
  # The page: emscripten, and dpkg-dev to unpack the zlib and libpng
  # sources it is built with; chromium for its tests.
  packages+=(emscripten dpkg-dev)
fi
if [[ "${1:-}" == "--test" ]]; then
  packages+=(chromium)
  # npm for the browser test's driver; Debian's only where none is installed.
  command -v npm >/dev/null || packages+=(npm)
fi
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libbenchmark-dev libx11-dev gnuplot-nox python3-matplotlib xvfb xdotool x11-utils time
             poppler-utils)
fi
if [[ "${1:-}" == "--test" ]]; then
  # The page export's tests rasterise the pages back and check them with
  # qpdf; the input checks measure memory with GNU time.
  packages+=(poppler-utils librsvg2-bin ghostscript qpdf time)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
# While another installation runs (a desktop's updater, a second shell),
# apt waits up to ten minutes for the package manager's lock instead of
# failing at once.  It says every second that it waits; this says it once.
said_waiting=
apt() {
  local line status=1
  while IFS= read -r line; do
    if [[ $line == "apt-get exit status "* ]]; then
      status=${line##* }
    elif [[ $line == "Waiting for cache lock: "* ]]; then
      [[ -n $said_waiting ]] ||
        echo "Waiting for another installation to finish (up to 10 minutes): ${line#Waiting for cache lock: }"
      said_waiting=1
    else
      printf '%s\n' "$line"
    fi
  done < <(exit_status=0
           "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 \
             apt-get -o DPkg::Lock::Timeout=600 "$@" 2>&1 || exit_status=$?
           echo "apt-get exit status $exit_status")
  return "$status"
}
apt update -q
apt install -y -q --no-install-recommends "${missing[@]}"
