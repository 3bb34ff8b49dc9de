// SPDX-License-Identifier: GPL-2.0-or-later
// Snapshots of the screen as indexed PNG files: 640 x 480, 8 bits per pixel,
// exactly 16 palette entries, each pixel's index its colour number.
#pragma once

#include <string>

#include "display/backend.h"

namespace nb {

// Writes `frame` to `path`.  Returns false and sets `error` (when given) if
// the file cannot be written; never leaves a partial file behind.
bool writeSnapshotPng(const Frame& frame, const std::string& path,
                      std::string* error);

// A PNG read back for checks: indices and the palette it carries.
struct SnapshotImage {
  int width = 0;
  int height = 0;
  std::string pixels;  // one index per pixel, row by row
  std::array<Rgb, 16> palette{};
  int paletteSize = 0;
  int at(int x, int y) const {
    return static_cast<unsigned char>(pixels[y * width + x]);
  }
};

// Reads an indexed PNG written by writeSnapshotPng.  Returns false (and
// sets `error`) for a missing file or any other kind of PNG.
bool readSnapshotPng(const std::string& path, SnapshotImage& image,
                     std::string* error);

}  // namespace nb
