// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_ruler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/cell_font.h"
#include "display/display.h"
#include "display/translation.h"

namespace nb {
namespace {

constexpr std::uint32_t kInk = 0x000000;
constexpr double kTextPixel_mm = 0.2;      // one pixel of the 8 x 16 cells
constexpr double kSmallestPixel_mm = 0.1;  // before the text would not read
constexpr double kDigitPixel_mm = 0.15;    // the centimetre numbers

double pt(double mm) { return mm * kPointsPerMm; }

// "60", "81,67": at most two decimals, the language's decimal separator.
std::string pageNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return withDecimalSeparator(out);
}

// `text` in the cell font, its top left corner at (x, y) pt, each font
// pixel `pixel` pt square; a rectangle per run of set pixels in a row, or
// (given `type`) one text to set.
void addText(std::vector<PageRect>& out, std::vector<TypeText>* type, const std::string& text,
             double x, double y, double pixel) {
  if (type) {
    type->push_back(gridTypeText(text, x, y, pixel, pixel));
    return;
  }
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto& glyph = kCellFont[static_cast<unsigned char>(text[k])];
    const double left = x + static_cast<double>(k) * 8 * pixel;
    for (int row = 0; row < 16; ++row) {
      int column = 0;
      while (column < 8) {
        if (((glyph[row] << column) & 0x80) == 0) {
          ++column;
          continue;
        }
        int end = column;
        while (end + 1 < 8 && ((glyph[row] << (end + 1)) & 0x80)) ++end;
        out.push_back(PageRect{left + column * pixel, y + row * pixel,
                               (end - column + 1) * pixel, pixel, kInk});
        column = end + 1;
      }
    }
  }
}

double textWidth_pt(const std::string& text, double pixel) {
  return static_cast<double>(text.size()) * 8 * pixel;
}

bool usable(const AxisUnit& unit) { return std::isfinite(unit.length_px) && unit.length_px > 0; }

}  // namespace

std::string scaleText(const Frame& frame, const PageLayout& layout) {
  // One diagram's units: "X: 1 Dekade = 60 mm   Y: 1 Teilung = 9,5 mm".
  auto units = [&](const AxisUnit& x, const AxisUnit& y) {
    std::string text;
    auto add = [&](const char* axis, const AxisUnit& unit, double pixel_pt) {
      if (!usable(unit) || unit.name.empty()) return;
      if (!text.empty()) text += "   ";
      text += std::string(axis) + ": 1 " + tr(utf8FromCp437(unit.name)) + " = " +
              pageNumber(unit.length_px * pixel_pt / kPointsPerMm) + " mm";
    };
    add("X", x, layout.pixel_pt);
    add("Y", y, layout.pixelHeight_pt);
    return text;
  };
  const std::string lower = units(frame.unitX, frame.unitY);
  const std::string upper = units(frame.upperUnitX, frame.upperUnitY);
  if (upper.empty()) return lower;
  return fillIn(tr("oben %s; unten %s"), {upper, lower});
}

std::vector<PageRect> rulerMarks(const Frame& frame, const PageLayout& layout, bool ruler,
                                 std::vector<TypeText>* type) {
  std::vector<PageRect> out;
  const std::string text = scaleText(frame, layout);
  const double edge = pt(kPrinterEdge_mm);
  if (ruler) {
    const double x0 = layout.rulerX_pt;
    const double base = layout.rulerY_pt + pt(4.5);
    // The bar's line lies just under the ticks, which stand on it.
    out.push_back(PageRect{x0 - pt(0.1), base, pt(kRulerLength_mm + 0.2), pt(0.2), kInk});
    for (int mm = 0; mm <= 100; ++mm) {
      const double length = mm % 10 == 0 ? 4 : mm % 5 == 0 ? 3 : 2;
      const double width = mm % 10 == 0 ? 0.2 : 0.1;
      out.push_back(PageRect{x0 + pt(mm - width / 2), base - pt(length), pt(width), pt(length),
                             kInk});
      if (mm % 10 == 0) {
        const std::string digits = std::to_string(mm / 10);
        const double pixel = pt(kDigitPixel_mm);
        addText(out, type, digits, x0 + pt(mm) - textWidth_pt(digits, pixel) / 2, base + pt(0.4),
                pixel);
      }
    }
    if (!text.empty()) {
      const double x = x0 + pt(kRulerLength_mm + 5);
      const double room = layout.width_pt - edge - x;
      const double pixel =
          std::max(pt(kSmallestPixel_mm), std::min(pt(kTextPixel_mm), room / (text.size() * 8.0)));
      addText(out, type, text, x, base - 8 * pixel, pixel);
    }
    return out;
  }
  if (text.empty()) return out;
  // No bar: the scale alone, centred in the room under the picture, or
  // above it when that room is too small.
  const double pixel = pt(kTextPixel_mm);
  const double height = 16 * pixel;
  const double top = layout.originY_pt;
  const double bottom = layout.originY_pt + kScreenHeight * layout.pixelHeight_pt;
  const double below = layout.height_pt - edge - bottom;
  const double y = below >= height + pt(1) ? bottom + (below - height) / 2
                                           : std::max(edge, (top - height) / 2);
  const double width = std::min(textWidth_pt(text, pixel), layout.width_pt - 2 * edge);
  addText(out, type, text, (layout.width_pt - width) / 2, y, pixel);
  return out;
}

}  // namespace nb
