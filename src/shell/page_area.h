// SPDX-License-Identifier: GPL-2.0-or-later
// What a sheet's page options tell the program before it draws: the area
// inside the margins and the units asked for.
#pragma once

#include "export/page_options.h"
#include "item_common/program.h"

namespace nb {

// Sets program.pageWidth_mm, pageHeight_mm (inside the margins, less the
// ruler's band, shrunk by a correction above 1), pageUnitX_mm and
// pageUnitY_mm from `page`.
void applyPageArea(const PageOptions& page, Program& program);

}  // namespace nb
