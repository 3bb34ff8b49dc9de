// SPDX-License-Identifier: GPL-2.0-or-later
// Typeset text in SVG pages: <text> elements in the compiled-in faces,
// which the page carries as embedded font files, so it looks the same on a
// machine without the fonts and prints as text from a browser.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "export/type_faces.h"
#include "export/type_setting.h"

namespace nb {

// Appends `text` in page points as one <text> element: the glyphs in
// `rgb` over a halo of `halo_pt` in `halo_rgb` (none when halo_pt is 0).
// Marks its face in `used`.
void appendSvgText(std::string& svg, const SetText& text, std::uint32_t rgb, double halo_pt,
                   std::uint32_t halo_rgb, std::array<bool, kTypeFaces>& used);

// Reads the file of font files tools/type2cpp --font-files-apart writes
// into `files`.  False, and `files` left as it was, when `bytes` is not such
// a file or lacks a face.
bool readTypeFontFiles(std::string_view bytes, TypeFontFiles& files);

// A <style> element with an @font-face rule, the font file inside, for each
// face marked in `used` (its file from `files` when given, else the
// compiled-in one); empty when none is.  A face without a file gets no
// rule: its texts then take the installed face their family list names.
std::string svgFontFaces(const std::array<bool, kTypeFaces>& used,
                         const TypeFontFiles* files = nullptr);

}  // namespace nb
