// SPDX-License-Identifier: GPL-2.0-or-later
// Typeset text on cairo pages (PDF, PostScript): the system's DejaVu fonts
// loaded once per run, on the first typeset page, and set texts drawn with
// them as real text (cairo embeds a subset of each font it uses).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "export/type_setting.h"

namespace nb {

// Loads the faces on first use; later calls cost nothing.  False and
// `error` set when a face cannot be found or read.
bool typeFontsReady(std::string& error);

// Draws `text` in page points (the current matrix maps points to the
// page): first a halo of `halo_pt` round every glyph in `halo_rgb` (none
// when halo_pt is 0), then the glyphs in `rgb`.
void drawSetText(cairo_t* cr, const SetText& text, std::uint32_t rgb, double halo_pt,
                 std::uint32_t halo_rgb);

}  // namespace nb
