// SPDX-License-Identifier: GPL-2.0-or-later
// A fine page's texts in type (--page-text type): each text of the replayed
// display list gets what the writers set it from, in page points.
#pragma once

#include <cstdint>

#include "export/page_picture.h"

namespace nb {

// Marks every text of `picture` (a fine page whose mapping is set) to be
// set in type, over a halo in `paper_rgb`.  A text-grid cell that a later
// cell repaints is left out (a typeset page paints no cell ground that
// would hide it), so only the cell's last character prints.
void typesetPageTexts(PagePicture& picture, std::uint32_t paper_rgb);

}  // namespace nb
