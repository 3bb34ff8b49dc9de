// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/page_area.h"

#include "export/page_layout.h"

namespace nb {

void applyPageArea(const PageOptions& page, Program& program) {
  // The same room the page's layout expects a sheet that follows the page
  // to fill (its fit remedies).
  sheetRoom_mm(page, program.pageWidth_mm, program.pageHeight_mm);
  program.pageUnitX_mm = page.xUnit_mm;
  program.pageUnitY_mm = page.yUnit_mm;
}

}  // namespace nb
