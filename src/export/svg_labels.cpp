// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_label_writers.h"
#include "export/svg_numbers.h"
#include "export/svg_type.h"

namespace nb {
namespace {

// Three places at most: 0.12345 prints as 0.123, and -0.0001 as 0.
std::string number(double value) { return svgNumber(value, 3); }

}  // namespace

// Must be called inside the picture's group, whose translate and scale the matrix here cancels.
// `used` gathers the faces that writeSvgPage embeds once all items are drawn.
void appendSvgLabel(std::string& svg, const PageLabelType& label, const PageMapping& mapping,
                    std::array<bool, kTypeFaces>& used) {
  // Set apart first, so that an empty result leaves `svg` untouched and the ground goes in before
  // the text, which SVG then paints over it.
  std::string set;
  // No halo (width 0): the ground rectangle backs the text instead.
  appendSvgText(set, label.type, label.rgb, 0, 0, used);
  if (set.empty()) return;
  // Out of the screen's pixels into page points, then to the label's place
  // and turn (SVG turns clockwise, the page's angles counter-clockwise).
  svg.append("<g transform=\"matrix(").append(number(1 / mapping.scaleX_pt)).append(" 0 0 ");
  svg.append(number(1 / mapping.scaleY_pt)).append(" ");
  // With scale 0.5 and origin 10, x becomes 2x - 20 here, and the outer group's 0.5(2x - 20) + 10
  // gives x back.
  svg.append(number(-mapping.originX_pt / mapping.scaleX_pt)).append(" ");
  svg.append(number(-mapping.originY_pt / mapping.scaleY_pt)).append(") translate(");
  svg.append(number(label.x_pt)).append(" ").append(number(label.y_pt)).append(")");
  if (label.angle_deg != 0) svg.append(" rotate(").append(number(-label.angle_deg)).append(")");
  svg.append("\">\n<rect x=\"").append(number(label.ground_pt[0]));
  svg.append("\" y=\"").append(number(label.ground_pt[1]));
  // `ground_pt` holds two corners, not a size: {-2, -9, 30, 3} gives 32 by 12, turned with the
  // label.
  svg.append("\" width=\"").append(number(label.ground_pt[2] - label.ground_pt[0]));
  svg.append("\" height=\"").append(number(label.ground_pt[3] - label.ground_pt[1]));
  svg.append("\" fill=\"").append(svgColour(label.groundRgb)).append("\"/>\n");
  svg.append(set).append("</g>\n");
}

}  // namespace nb
