// SPDX-License-Identifier: GPL-2.0-or-later
// A fine page as the screen was drawn: the display list replayed in order.
#pragma once

#include <cstdint>

#include "display/backend.h"
#include "export/ink_palette.h"
#include "export/page_options.h"
#include "export/page_picture.h"

namespace nb {

// How the replay inks what it draws.
struct ReplayInks {
  PageColours colours;
  PrintColours printColours = PrintColours::screen;
  double width_pt[kLineRoles] = {0, 0, 0};  // heavy, main, thin
  // One screen pixel's width and height on the page.
  double pixel_pt = 1, pixelHeight_pt = 1;
  // With chart-paper colours: how many shades darker than its role's a
  // line of each screen colour prints (replayDisplayList fills it in).
  std::uint8_t shadeStep[kLineRoles][16] = {};
  // The page sets its texts in type: it takes the items listed for typeset
  // pages (the page's own labels) in place of those for the screen's.
  bool typeset = false;
};

// Fills `picture`'s ground (rgb) and its items from frame.list: lines and
// arcs stroked whole at their exact places, fills, points, flood fills and
// texts as the pixels they set, each over what came before it.  Within one
// run of lines and arcs drawn without anything else between them, the
// heavier lines lie over the lighter ones (printed chart paper's
// convention), the rest in drawing order.  After a list restart the
// ground is the screen as it then stood, its lines found from their pixels.
void replayDisplayList(const Frame& frame, const ReplayInks& inks, PagePicture& picture);

}  // namespace nb
