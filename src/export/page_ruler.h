// SPDX-License-Identifier: GPL-2.0-or-later
// The ruler and the scale line of a chart-paper page: a 100 mm bar with
// millimetre and centimetre ticks, and the units of the sheet's axes in
// German ("X: 1 Dekade = 60 mm"), as rectangles in page points.
#pragma once

#include <string>
#include <vector>

#include "display/backend.h"
#include "export/page_layout.h"
#include "export/page_picture.h"
#include "export/type_text.h"

namespace nb {

// The scale of the page's axes, code page 437: "X: 1 Dekade = 60 mm   Y: ...",
// on a sheet of two diagrams "oben X: ...   Y: ...; unten X: ...   Y: ...";
// empty when the screen names no unit.
std::string scaleText(const Frame& frame, const PageLayout& layout);

// The marks for `layout`: with `ruler` the bar at the layout's ruler place
// and the scale text beside it; without, only the scale text (when there is
// one), under the picture or, where that margin has no room, above it.
// The texts are the text grid's glyphs as rectangles, or, given `type`,
// added there to be set in type.
std::vector<PageRect> rulerMarks(const Frame& frame, const PageLayout& layout, bool ruler,
                                 std::vector<TypeText>* type = nullptr);

}  // namespace nb
