// SPDX-License-Identifier: GPL-2.0-or-later
// The typeset page's own labels (PageLabelType) on cairo pages.
#pragma once

#include <cairo.h>

#include "export/cairo_type.h"
#include "export/page_picture.h"

namespace nb {

// Draws the label, its ground first, for a drawing whose current matrix
// maps screen pixels through `mapping`.  Nothing when the fonts cannot be
// had (the page then lacks the label, as it lacks no line).
void drawPageLabel(cairo_t* cr, const PageLabelType& label, const PageMapping& mapping,
                   HaloCache& halos);

}  // namespace nb
