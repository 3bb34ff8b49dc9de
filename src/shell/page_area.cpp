// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/page_area.h"

#include <algorithm>

#include "export/page_layout.h"

namespace nb {

void applyPageArea(const PageOptions& page, Program& program) {
  const PageLayout layout = pageLayout(page);
  const double margins_mm = 2 * page.margin_mm;
  program.pageWidth_mm = layout.width_pt / kPointsPerMm - margins_mm;
  program.pageHeight_mm = layout.height_pt / kPointsPerMm - margins_mm;
  program.pageUnitX_mm = page.xUnit_mm;
  program.pageUnitY_mm = page.yUnit_mm;
  // The ruler's band goes under the sheet, inside the margins.
  if (page.ruler) program.pageHeight_mm -= kRulerGap_mm + kRulerHeight_mm;
  // A printer correction above 1 enlarges the page's picture by that much.
  program.pageWidth_mm /= std::max(1.0, page.correctionX);
  program.pageHeight_mm /= std::max(1.0, page.correctionY);
}

}  // namespace nb
