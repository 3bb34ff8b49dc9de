// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/label_type.h"

#include <algorithm>
#include <cmath>

#include "export/page_layout.h"

namespace nb {
namespace {

// Measures a label's text from glyph metrics and turns it into positioned type. One routine does
// the measuring in whatever unit the capital height comes in: labelExtent asks in millimetres,
// setLabelType in points. pageLabelType joins the two, adding the place, turned angle, ground box
// and colours. Everything is relative to the middle of the text box, so the measured box and the
// glyph origins agree.
struct Laid {
  double em = 0, advance = 0;  // in the unit asked for
  LabelExtent ink;             // in that unit too, about the text box's middle
  bool any = false;
};

// The label at capitals `cap` high (any unit): the em, the advance and the
// ink about the text box's middle.
Laid lay(const std::u32string& text, double cap) {
  Laid out;
  const TypeFaceData& data = typeFaceData(kLabelFace);
  const double units = data.unitsPerEm;
  // Capitals fill capHeight / units of the em, so if that share were 0.75, a cap of 3 would need
  // an em of 4.
  out.em = cap / (data.capHeight / units);
  for (const char32_t c : text) out.advance += typeGlyph(kLabelFace, c).advance / units * out.em;
  double pen = -out.advance / 2;
  for (const char32_t c : text) {
    const TypeGlyph& glyph = typeGlyph(kLabelFace, c);
    // A blank has no outline and leaves the ink box alone, but still moves the pen below.
    if (glyph.xMax > glyph.xMin) {
      const double left = pen + glyph.xMin / units * out.em;
      const double right = pen + glyph.xMax / units * out.em;
      const double bottom = glyph.yMin / units * out.em - cap / 2;
      const double top = glyph.yMax / units * out.em - cap / 2;
      // The first inked glyph seeds the box; starting from zeros would stretch it to take in the
      // middle.
      if (!out.any) out.ink = {left, right, bottom, top};
      out.ink.left_mm = std::min(out.ink.left_mm, left);
      out.ink.right_mm = std::max(out.ink.right_mm, right);
      out.ink.bottom_mm = std::min(out.ink.bottom_mm, bottom);
      out.ink.top_mm = std::max(out.ink.top_mm, top);
      out.any = true;
    }
    pen += glyph.advance / units * out.em;
  }
  return out;
}

}  // namespace

LabelExtent labelExtent(const std::u32string& text, double capHeight_mm) {
  const Laid laid = lay(text, capHeight_mm);
  return laid.any ? laid.ink : LabelExtent{};
}

SetText setLabelType(const PageLabel& label) {
  SetText out;
  const double cap_pt = label.capHeight_mm * kPointsPerMm;
  const Laid laid = lay(label.text, cap_pt);
  // Text with no ink returns without glyphs, which pageLabelType takes as nothing to place.
  if (!laid.any) return out;
  out.face = kLabelFace;
  out.size_pt = laid.em;
  out.baseline_pt = cap_pt / 2;
  out.utf8 = utf8Of(label.text);
  const double units = typeFaceData(kLabelFace).unitsPerEm;
  double pen = -laid.advance / 2;
  for (const char32_t c : label.text) {
    const TypeGlyph& glyph = typeGlyph(kLabelFace, c);
    // Blanks stay in the list with ink false; the byte counts add up to the length of utf8, as
    // drawSetText's clusters need.
    out.glyphs.push_back(SetGlyph{c, pen, glyph.xMax > glyph.xMin,
                                  static_cast<std::uint8_t>(utf8Of(std::u32string(1, c)).size())});
    pen += glyph.advance / units * laid.em;
  }
  return out;
}

PageLabelType pageLabelType(const PageLabel& label, const PageMapping& mapping,
                            const PageColours& colours) {
  PageLabelType out;
  out.type = setLabelType(label);
  if (out.type.glyphs.empty()) return out;
  out.x_pt = mapping.x_pt(label.x + 0.5);
  out.y_pt = mapping.y_pt(label.y + 0.5);
  // The reading direction through a mapping that may scale across and down
  // alike or not.
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
  const double a = label.angle_deg * kRadiansPerDegree;
  // With scaleX_pt 1 and scaleY_pt 2, a 45 degree label turns to about 63.4.
  out.angle_deg = std::atan2(std::sin(a) * mapping.scaleY_pt, std::cos(a) * mapping.scaleX_pt) /
                  kRadiansPerDegree;
  const LabelExtent ink = labelExtent(label.text, label.capHeight_mm);
  const double g = label.ground_mm;
  out.ground_pt[0] = (ink.left_mm - g) * kPointsPerMm;
  // The extent's y runs upwards and the page's down, so the negated top becomes the smaller y.
  out.ground_pt[1] = -(ink.top_mm + g) * kPointsPerMm;
  out.ground_pt[2] = (ink.right_mm + g) * kPointsPerMm;
  out.ground_pt[3] = -(ink.bottom_mm - g) * kPointsPerMm;
  // The mask keeps the index within the 16 palette entries.
  out.rgb = colours.ink[label.colour & 15];
  out.groundRgb = colours.area[0];
  return out;
}

}  // namespace nb
