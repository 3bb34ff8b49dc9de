// SPDX-License-Identifier: GPL-2.0-or-later
// The text a screen shows, read from its display list (text-grid cells and
// font texts as they were drawn, not from pixels): for a page that shows
// the question and the screen as text beside the picture, and reads them
// out.  Text covered since by a fill, a cell written again or a font text
// drawn again at its place is gone; text from before the list last started
// again (a scroll, a screen past the list's bound) is not known.
#pragma once

#include <string>

#include "display/backend.h"
#include "display/display.h"

namespace nb {

// The text standing in `area` (UTF-8): each cell or font text whose middle
// lies in the area's cells, row by row, left to right, runs of blanks as
// one blank, line drawing and control glyphs left out, trimmed.  "" for a
// blank area.
std::string textInArea(const Frame& frame, const TextArea& area);

// Every row of text on the screen, top to bottom, one line each as
// textInArea gives it; rows without text are left out.
std::string screenText(const Frame& frame);

}  // namespace nb
