// SPDX-License-Identifier: GPL-2.0-or-later
// Typeset text in SVG pages: <text> elements in the compiled-in faces,
// which the page carries as embedded font files, so it looks the same on a
// machine without the fonts and prints as text from a browser.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "export/type_faces.h"
#include "export/type_setting.h"

namespace nb {

// Appends `text` in page points as one <text> element: the glyphs in
// `rgb` over a halo of `halo_pt` in `halo_rgb` (none when halo_pt is 0).
// Marks its face in `used`.
void appendSvgText(std::string& svg, const SetText& text, std::uint32_t rgb, double halo_pt,
                   std::uint32_t halo_rgb, std::array<bool, kTypeFaces>& used);

// A <style> element with an @font-face rule, the font file inside, for each
// face marked in `used`; empty when none is.
std::string svgFontFaces(const std::array<bool, kTypeFaces>& used);

}  // namespace nb
