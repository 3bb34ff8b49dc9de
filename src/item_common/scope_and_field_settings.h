// SPDX-License-Identifier: GPL-2.0-or-later
// The settings records of menu items 7 to 9.  They live for the whole run
// and keep their values from one run of an item to the next.
#pragma once

#include <cstdint>
#include <string>

namespace nb {

// Shared by items 7, 8 and 9.
struct SheetColours {
  std::int16_t sheetBackground = 0;  // background code 0..63
  std::int16_t gridColour = 0;       // colour number 0..15
};

// Item 7, oscilloscope screens.
struct ScopeSheetSettings {
  float screenCount = 0;    // 1, 2 or 4 select a layout
  std::string arrangement;  // "n" side by side, "u" one above the other
};

// Item 8, four-quadrant field with centre axes.
struct QuadrantCentreSettings {
  float fieldWidth = 0, fieldHeight = 0;
  float xDivisionsPerQuadrant = 0, yDivisionsPerQuadrant = 0;
};

// Item 9, four-quadrant field with free axes.
struct QuadrantFreeSettings {
  float fieldWidth = 0, fieldHeight = 0;
  float xDivisions = 0, yDivisions = 0;
  float xAxisHeight = 0;  // in Y divisions above the bottom edge
  float yAxisOffset = 0;  // in X divisions right of the left edge
};

}  // namespace nb
