// SPDX-License-Identifier: GPL-2.0-or-later
// The colours a screen prints in.  On screen every pixel shows the frame's
// palette.  The ink saver prints colour 0 (the background, whatever code it
// shows) as white paper, and prints what the program drew as lines, texts
// and points in light colours in darker ones, so that nothing vanishes or
// turns faint on white; filled areas keep their colours.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "display/backend.h"
#include "export/page_options.h"

namespace nb {

struct PageColours {
  std::array<std::uint32_t, 16> area;  // filled pixels, and under fine lines
  std::array<std::uint32_t, 16> ink;   // lines, texts, points, cell grounds
};

// 0xRRGGBB of an RGB triple.
inline std::uint32_t packRgb(Rgb colour) {
  return std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
}

// The screen's colours (ink_saver false: both sets the frame's palette), or
// the ink saver's (docs/printing.md lists every change).
PageColours pageColours(const Frame& frame, bool ink_saver);

// The colour of a line of `role` in a chart-paper family (heavy darkest);
// none for PrintColours::screen, whose lines keep the screen's colours.
std::optional<std::uint32_t> chartPaperColour(PrintColours family, LineRole role);

}  // namespace nb
