// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/cairo_labels.h"

#include <string>

namespace nb {

// Sets one label in page points by cancelling the caller's pixel mapping, then fills its turned
// ground and draws the type over it; the caller's cairo state is restored.
void drawPageLabel(cairo_t* cr, const PageLabelType& label, const PageMapping& mapping,
                   HaloCache& halos) {
  std::string no_fonts;
  if (label.type.glyphs.empty() || !typeFontsReady(no_fonts)) return;
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
  cairo_save(cr);
  // Undoes applyMapping, which translates and then scales, so the inverse scale must come first.
  cairo_scale(cr, 1 / mapping.scaleX_pt, 1 / mapping.scaleY_pt);
  cairo_translate(cr, -mapping.originX_pt, -mapping.originY_pt);
  cairo_translate(cr, label.x_pt, label.y_pt);
  // The page's y runs down: counter-clockwise is a negative turn.
  cairo_rotate(cr, -label.angle_deg * kRadiansPerDegree);
  cairo_set_source_rgb(cr, ((label.groundRgb >> 16) & 0xFF) / 255.0,
                       ((label.groundRgb >> 8) & 0xFF) / 255.0, (label.groundRgb & 0xFF) / 255.0);
  // ground_pt holds two opposite corners relative to the label's point: x from -2 to 30 gives
  // width 32.
  cairo_rectangle(cr, label.ground_pt[0], label.ground_pt[1], label.ground_pt[2] - label.ground_pt[0],
                  label.ground_pt[3] - label.ground_pt[1]);
  cairo_fill(cr);
  drawSetText(cr, label.type, label.rgb, 0, 0, halos);
  cairo_restore(cr);
}

}  // namespace nb
