// SPDX-License-Identifier: GPL-2.0-or-later
// The four-quadrant fields centred on the screen: their edges, their frame
// and the white page around them.
#pragma once

#include "item_common/program.h"

namespace nb {

// Edges of a field of width W and height H centred on the screen:
// left = (640 - W) / 2, right = W + left, top = (480 - H) / 2,
// bottom = H + top.  Negative sizes give left > right or top > bottom.
struct FieldEdges {
  float left, right, top, bottom;
};
FieldEdges centredField(float width, float height);

// The frame in the grid colour, from (left, top) to (right', bottom'):
// right' is 639 when W is 640, bottom' 479 when H is 480, so a full-screen
// field keeps its frame on the screen.
void drawFieldFrame(Program& program, const FieldEdges& field, float width,
                    float height);

// Fills the page around the field white from (1, 1), bounded by the grid
// colour, but only when left and top are greater than 1 (room for a page).
void fillPageAroundField(Program& program, const FieldEdges& field);

}  // namespace nb
