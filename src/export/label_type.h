// SPDX-License-Identifier: GPL-2.0-or-later
// A page label (display/page_label.h) in type: the face, the size from
// its capitals' height, each glyph's place and the box its ground covers.
// From the compiled-in metrics, so the sheets that place labels and every
// page writer measure alike; no cairo here.
#pragma once

#include <string>

#include "display/page_label.h"
#include "export/ink_palette.h"
#include "export/page_picture.h"
#include "export/type_setting.h"

namespace nb {

// The face page labels are set in: narrow, so numbers stay short along
// the lines they stand beside.
inline constexpr TypeFace kLabelFace = TypeFace::condensed;

// A label's box in millimetres, about the middle of its text box (the
// advance across, baseline to capitals up), x along the reading direction,
// y upwards: where its ink reaches (its ground adds ground_mm round it).
struct LabelExtent {
  double left_mm = 0, right_mm = 0, bottom_mm = 0, top_mm = 0;
  bool empty() const { return right_mm <= left_mm; }
};
LabelExtent labelExtent(const std::u32string& text, double capHeight_mm);

// The label set in points about the middle of its text box: glyph origins
// from x = -advance / 2, the baseline at y = capitals / 2 (y down, as on
// the page), so a writer only turns and moves it into place.
SetText setLabelType(const PageLabel& label);

// The label as a typeset page draws it: at its place through `mapping`
// (a pixel's middle, as the lines), in its colour over the paper's.
PageLabelType pageLabelType(const PageLabel& label, const PageMapping& mapping,
                            const PageColours& colours);

}  // namespace nb
