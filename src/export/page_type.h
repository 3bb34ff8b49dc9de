// SPDX-License-Identifier: GPL-2.0-or-later
// A fine page's texts in type (--page-text type): each text of the replayed
// display list gets what the writers set it from, in page points.
#pragma once

#include <cstdint>

#include "display/backend.h"
#include "export/ink_palette.h"
#include "export/page_picture.h"

namespace nb {

// Marks every text of `picture` (a fine page of `frame` whose mapping is
// set) to be set in type, over a halo in the colour of what lies under it:
// the paper for the grid's cells (their ground is colour 0), the colour
// most of the screen's box shows besides the glyphs and its lines for a
// text kit's text (the paper, or the bar or box it was written on).  No
// halo where that is the text's own colour, nor where no line set a pixel
// of a text kit text's box or the pixel round it (a label on a blank
// patch).  A text-grid cell that a later cell repaints is left out (a
// typeset page paints no cell ground that would hide it), so only the
// cell's last character prints.
void typesetPageTexts(PagePicture& picture, const Frame& frame, const PageColours& colours);

}  // namespace nb
