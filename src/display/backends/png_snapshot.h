// SPDX-License-Identifier: GPL-2.0-or-later
// Snapshots of the screen as indexed PNG files: 640 x 480, 8 bits per pixel,
// exactly 16 palette entries, each pixel's index its colour number.
#pragma once

#include <cstdio>
#include <string>

#include "display/backend.h"

namespace nb {

// Writes `frame` to `path` (whole, through a temporary file; see
// output_files.h).  Returns false and sets `error` (when given) to
// "cannot write PATH: reason" if the file cannot be written; an old file
// at `path` then stays.
bool writeSnapshotPng(const Frame& frame, const std::string& path,
                      std::string* error);

// Writes `frame` into the open `file` (an OutputFiles temporary).  False
// and `why` set to the reason on failure.
bool writeSnapshotPngInto(const Frame& frame, std::FILE* file, std::string& why);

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
