// SPDX-License-Identifier: GPL-2.0-or-later
// The SVG page: written with libpng and zlib only (no cairo), so the page in
// the browser writes the same file as the native program.
#pragma once

#include <cstdio>
#include <string>

#include "export/page_module.h"
#include "export/page_picture.h"

namespace nb {

// `picture` (640 x 480 colours) as one SVG document of its paper's size in
// mm: the pixels as one PNG image marked for crisp scaling (indexed when it
// holds at most 256 colours, RGB otherwise), the strokes as paths over it.
// False and `error` set when the image cannot be packed (`svg` then empty).
bool writeSvgPage(const PagePicture& picture, const DocumentInfo& info, std::string& svg,
                  std::string& error);

// An SVG document of one page written to `file` (which stays the caller's).
PageDocument* openSvgDocument(const DocumentInfo& info, std::FILE* file);

}  // namespace nb
