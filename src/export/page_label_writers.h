// SPDX-License-Identifier: GPL-2.0-or-later
// The typeset page's own labels (PageLabelType) in the page writers: the
// ground, then the type, turned and moved into place.
#pragma once

#include <array>
#include <string>

#include "export/page_picture.h"
#include "export/type_faces.h"

namespace nb {

// Appends the label as an SVG group, in page points, for a drawing whose
// current transform maps screen pixels through `mapping`; marks its face in
// `used`.
void appendSvgLabel(std::string& svg, const PageLabelType& label, const PageMapping& mapping,
                    std::array<bool, kTypeFaces>& used);

}  // namespace nb
