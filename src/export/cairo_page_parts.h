// SPDX-License-Identifier: GPL-2.0-or-later
// What the page module's writers share (cairo_pages.cpp, cairo_svg_page.cpp).
#pragma once

#include <cstdio>
#include <string>

#include "export/page_module.h"
#include "export/page_picture.h"

namespace nb {

inline constexpr int kWidth = 640, kHeight = 480;
inline constexpr double kPointsPerMm = 72.0 / 25.4;

// Moves both ends of a line `extend` further out along it.
void extendEnds(double extend, double& x1, double& y1, double& x2, double& y2);

// An SVG document of one page written to `file` (which it closes).
PageDocument* openSvgDocument(const DocumentInfo& info, std::FILE* file);

}  // namespace nb
