// SPDX-License-Identifier: GPL-2.0-or-later
// Typeset text on cairo pages (PDF, PostScript): the system's DejaVu fonts
// loaded once per run, on the first typeset page, and set texts drawn with
// them as real text (cairo embeds a subset of each font it uses).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "export/type_setting.h"

namespace nb {

// Loads the faces on first use; later calls cost nothing.  False and
// `error` set when a face cannot be found or read.
bool typeFontsReady(std::string& error);

// Each glyph's halo drawn once, as a recording, and placed wherever that
// glyph stands at that size: a PDF then holds every halo outline once (a
// form) instead of once per glyph drawn, which made the dense labels of a
// Smith chart cost more than all its lines.  Lives as long as the document.
class HaloCache {
 public:
  // `placed`: halos as recordings placed where their glyphs stand (PDF,
  // which writes each recording once); otherwise each text's glyph outlines
  // stroked where it stands (PostScript, which would write a recording out
  // again at every use).
  explicit HaloCache(bool placed) : placed_(placed) {}
  HaloCache(const HaloCache&) = delete;
  HaloCache& operator=(const HaloCache&) = delete;
  ~HaloCache();
  // The halo of glyph `index` of `face` at `size_pt`, `halo_pt` wide, in
  // `rgb`, with its origin at (0, 0); made on first use.
  cairo_surface_t* halo(TypeFace face, unsigned long index, double size_pt, double halo_pt,
                        std::uint32_t rgb);
  bool placed() const { return placed_; }

 private:
  bool placed_;
  std::map<std::tuple<int, unsigned long, long, long, std::uint32_t>, cairo_surface_t*> halos_;
};

// Draws `text` in page points (the current matrix maps points to the
// page): first a halo of `halo_pt` round every glyph in `halo_rgb` (none
// when halo_pt is 0), then the glyphs in `rgb`.
void drawSetText(cairo_t* cr, const SetText& text, std::uint32_t rgb, double halo_pt,
                 std::uint32_t halo_rgb, HaloCache& halos);

}  // namespace nb
