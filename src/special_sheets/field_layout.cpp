// SPDX-License-Identifier: GPL-2.0-or-later
#include "special_sheets/field_layout.h"

namespace nb {

// Works out where a field sits on the 640 by 480 screen, frames it and floods the page outside it;
// the flood stops at the grid colour, so the frame must be drawn first.
FieldEdges centredField(float width, float height) {
  FieldEdges field;
  field.left = static_cast<float>((640.0 - width) / 2);
  field.right = static_cast<float>(static_cast<double>(width) + field.left);
  field.top = static_cast<float>((480.0 - height) / 2);
  field.bottom = static_cast<float>(static_cast<double>(height) + field.top);
  return field;
}

void drawFieldFrame(Program& program, const FieldEdges& field, float width,
                    float height) {
  // A field 640 wide has its right edge at 0 + 640, one past the last pixel column.
  const float right = width == 640 ? 639.0f : field.right;
  const float bottom = height == 480 ? 479.0f : field.bottom;
  program.display.drawBox(field.left, field.top, right, bottom,
                          program.colours.gridColour);
}

void fillPageAroundField(Program& program, const FieldEdges& field) {
  if (field.left > 1 && field.top > 1) {
    program.display.floodFill(1, 1, 15, program.colours.gridColour);
  }
}

}  // namespace nb
