// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/ink_palette.h"

namespace nb {

PageColours pageColours(const Frame& frame, bool ink_saver) {
  const auto screen = framePalette(frame);
  PageColours colours{};
  for (int i = 0; i < 16; ++i) colours.area[i] = colours.ink[i] = packRgb(screen[i]);
  if (!ink_saver) return colours;
  constexpr std::uint32_t kPaper = 0xFFFFFF;
  colours.area[0] = colours.ink[0] = kPaper;
  // Each light colour inks as its dark partner; white as black.
  constexpr int kDarker[16] = {0, 1, 2, 3, 4, 5, 6, 8, 8, 1, 2, 3, 4, 5, 6, -1};
  for (int i = 7; i < 16; ++i) {
    colours.ink[i] = kDarker[i] < 0 ? 0x000000 : packRgb(screen[kDarker[i]]);
  }
  return colours;
}

}  // namespace nb
