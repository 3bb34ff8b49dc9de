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

std::optional<std::uint32_t> chartPaperColour(PrintColours family, LineRole role) {
  // Heavy, main, thin: the thin lines light enough for a pencil line to
  // stand out, the heavy ones still clearly darker.
  static constexpr std::uint32_t kFamilies[4][kLineRoles] = {
      {0x3C3C3C, 0x707070, 0xA8A8A8},  // grey
      {0x2B5C96, 0x4F7FB5, 0x8EB1D6},  // blue
      {0xB04A00, 0xE0742A, 0xF2AE78},  // orange
      {0x2C6E35, 0x4E9A58, 0x95C89C},  // green
  };
  if (family == PrintColours::screen) return std::nullopt;
  return kFamilies[static_cast<int>(family) - 1][static_cast<int>(role)];
}

}  // namespace nb
