// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/reactance_paper.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "item_common/wait_key_then_menu.h"
#include "more_sheets/log_axis.h"
#include "more_sheets/sheet_questions.h"

namespace nb {
namespace {

constexpr int kLineColour = 8, kThinColour = 7, kLabelColour = 8;
constexpr int kInductanceColour = 4, kCapacitanceColour = 1;  // red, blue
constexpr int kLabelSlot = 32;  // the 8 pixel font
constexpr int kLabelHeightPx = 8;
// The area the grid is centred in: room for labels on the left and below.
constexpr double kAreaLeft = 56, kAreaTop = 24, kAreaRight = 624, kAreaBottom = 436;
// A diagonal shorter than this part of a decade inside the grid is left
// out (it would only touch a corner).
constexpr double kShortestDecades = 0.05;

const int kMantissas[] = {1, 2, 5};

struct LabelBox {
  int left, top, right, bottom;
  bool meets(const LabelBox& other) const {
    return left <= other.right + 1 && other.left <= right + 1 && top <= other.bottom + 1 &&
           other.top <= bottom + 1;
  }
};

// Each diagonal's value at its upper end, inside the grid: an inductance's
// upper end is its right one (text left of it), a capacitance's its left
// one (text right of it).  Where labels would overlap, the decade values
// (mantissa 1) go first, then 5, then 2; a label that meets one already
// placed, or leaves the grid, is left out.
void drawDiagonalLabels(Program& program, const ReactanceLayout& layout,
                        const std::vector<ReactanceDiagonal>& diagonals) {
  std::vector<LabelBox> placed;
  for (int mantissa : {1, 5, 2}) {
    for (const ReactanceDiagonal& line : diagonals) {
      if (line.mantissa != mantissa) continue;
      const std::string label =
          prefixedValue(line.mantissa, line.exponent, line.inductance ? "H" : "F");
      const int width = program.text.textAdvance(kLabelSlot, 0, label);
      const double end_x = line.inductance ? line.x2 : line.x1;
      const double end_y = line.inductance ? line.y2 : line.y1;
      LabelBox box;
      box.left = static_cast<int>(std::lround(line.inductance ? end_x - width - 2 : end_x + 3));
      box.top = static_cast<int>(std::lround(end_y + 2));
      box.right = box.left + width - 1;
      box.bottom = box.top + kLabelHeightPx - 1;
      if (box.left <= layout.left || box.right >= layout.right || box.top <= layout.top ||
          box.bottom >= layout.bottom) {
        continue;
      }
      bool free = true;
      for (const LabelBox& other : placed) free = free && !box.meets(other);
      if (!free) continue;
      placed.push_back(box);
      program.text.drawFontText(box.top, box.left,
                                line.inductance ? kInductanceColour : kCapacitanceColour,
                                kLabelSlot, 0, label);
    }
  }
}

}  // namespace

double ReactanceLayout::xOfHz(double hz) const {
  return left + (std::log10(hz) - firstHzExponent) * decade_px;
}

double ReactanceLayout::yOfOhm(double ohms) const {
  return bottom - (std::log10(ohms) - firstOhmExponent) * decade_px;
}

ReactanceLayout reactanceLayout(const ReactanceSettings& s) {
  ReactanceLayout layout;
  layout.firstHzExponent = s.firstHzExponent;
  layout.hzDecades = std::max(1, s.hzDecades);
  layout.firstOhmExponent = s.firstOhmExponent;
  layout.ohmDecades = std::max(1, s.ohmDecades);
  layout.decade_px = std::min((kAreaRight - kAreaLeft) / layout.hzDecades,
                              (kAreaBottom - kAreaTop) / layout.ohmDecades);
  const double width = layout.hzDecades * layout.decade_px;
  const double height = layout.ohmDecades * layout.decade_px;
  layout.left = (kAreaLeft + kAreaRight - width) / 2;
  layout.right = layout.left + width;
  layout.top = (kAreaTop + kAreaBottom - height) / 2;
  layout.bottom = layout.top + height;
  return layout;
}

std::vector<ReactanceDiagonal> reactanceDiagonals(const ReactanceLayout& layout) {
  // In decades from the bottom left corner: u along X, v along Y.  An
  // inductance L lies on v = u + c with c = a - b + log10(2 pi L); a
  // capacitance C on v = k - u with k = -a - b - log10(2 pi C).
  const double a = layout.firstHzExponent, b = layout.firstOhmExponent;
  const double nu = layout.hzDecades, nv = layout.ohmDecades;
  const double log_two_pi = std::log10(2 * std::numbers::pi);
  std::vector<ReactanceDiagonal> diagonals;
  auto add = [&](bool inductance, int mantissa, int exponent, double u1, double v1, double u2,
                 double v2) {
    if (u2 - u1 < kShortestDecades) return;
    ReactanceDiagonal line;
    line.inductance = inductance;
    line.mantissa = mantissa;
    line.exponent = exponent;
    line.x1 = layout.left + u1 * layout.decade_px;
    line.y1 = layout.bottom - v1 * layout.decade_px;
    line.x2 = layout.left + u2 * layout.decade_px;
    line.y2 = layout.bottom - v2 * layout.decade_px;
    diagonals.push_back(line);
  };
  // Inductances with c in (-nu, nv): log10 L in (b - a - nu, b - a + nv) - log10(2 pi).
  const int first_l = static_cast<int>(std::floor(b - a - nu - log_two_pi)) - 1;
  const int last_l = static_cast<int>(std::ceil(b - a + nv - log_two_pi)) + 1;
  for (int exponent = first_l; exponent <= last_l; ++exponent) {
    for (int mantissa : kMantissas) {
      const double c = a - b + log_two_pi + std::log10(mantissa) + exponent;
      const double u1 = std::max(0.0, -c), u2 = std::min(nu, nv - c);
      add(true, mantissa, exponent, u1, u1 + c, u2, u2 + c);
    }
  }
  // Capacitances with k in (0, nu + nv).
  const int first_c = static_cast<int>(std::floor(-a - b - nu - nv - log_two_pi)) - 1;
  const int last_c = static_cast<int>(std::ceil(-a - b - log_two_pi)) + 1;
  for (int exponent = first_c; exponent <= last_c; ++exponent) {
    for (int mantissa : kMantissas) {
      const double k = -a - b - log_two_pi - std::log10(mantissa) - exponent;
      const double u1 = std::max(0.0, k - nv), u2 = std::min(nu, k);
      add(false, mantissa, exponent, u1, k - u1, u2, k - u2);
    }
  }
  return diagonals;
}

void drawReactancePaper(Program& program) {
  Display& d = program.display;
  const ReactanceSettings& s = program.reactance;
  const ReactanceLayout layout = reactanceLayout(s);
  d.clearScreen();

  d.locate(1, sheetTitleColumn(s.titleText));
  d.printText(s.titleText);
  d.setPageTitle(s.titleText);

  drawLogAxisLines(d, true, false, layout.left, layout.decade_px, layout.hzDecades, layout.top,
                   layout.bottom, kLineColour, kThinColour);
  drawLogAxisLines(d, false, true, layout.bottom, layout.decade_px, layout.ohmDecades,
                   layout.left, layout.right, kLineColour, kThinColour);

  const std::vector<ReactanceDiagonal> diagonals = reactanceDiagonals(layout);
  for (const ReactanceDiagonal& line : diagonals) {
    d.drawLine(static_cast<float>(line.x1), static_cast<float>(line.y1),
               static_cast<float>(line.x2), static_cast<float>(line.y2),
               line.inductance ? kInductanceColour : kCapacitanceColour, std::nullopt,
               LineRole::thin);
  }
  drawDiagonalLabels(program, layout, diagonals);

  for (int decade = 0; decade <= layout.hzDecades; ++decade) {
    const std::string label = decadeLabel(layout.firstHzExponent + decade);
    const int width = program.text.textAdvance(kLabelSlot, 0, label);
    program.text.drawFontText(static_cast<int>(layout.bottom) + 4,
                              static_cast<int>(std::lround(layout.left +
                                                           decade * layout.decade_px)) -
                                  width / 2,
                              kLabelColour, kLabelSlot, 0, label);
  }
  for (int decade = 0; decade <= layout.ohmDecades; ++decade) {
    const std::string label = decadeLabel(layout.firstOhmExponent + decade);
    const int width = program.text.textAdvance(kLabelSlot, 0, label);
    program.text.drawFontText(
        static_cast<int>(std::lround(layout.bottom - decade * layout.decade_px)) -
            kLabelHeightPx / 2,
        static_cast<int>(layout.left) - 4 - width, kLabelColour, kLabelSlot, 0, label);
  }
  d.locate(29, 60);
  d.printText("\xC4\xC4\x1A f / Hz");
  d.locate(2, 2);
  d.printText("|Z| / \xEA");  // omega
  d.drawBox(static_cast<float>(layout.left), static_cast<float>(layout.top),
            static_cast<float>(layout.right), static_cast<float>(layout.bottom), kLineColour);
  d.setAxisUnits(AxisUnit{layout.decade_px, "Dekade", 0}, AxisUnit{layout.decade_px, "Dekade", 0});
}

void runReactancePaper(Program& program) {
  Display& d = program.display;
  ReactanceSettings& s = program.reactance;
  // From 1 mHz (1 mOhm) to 1 GHz (1 GOhm) at the start of an axis.
  // Each answer is kept as it is given, as in the other dialogs.
  const std::optional<int> hz =
      askSheetDecade(d, 20, "Frequenz am Anfang der X-Achse in Hz (1, 10, 100 ...) ? ", -3, 9);
  if (!hz) return;
  s.firstHzExponent = *hz;
  const std::optional<int> hz_decades =
      askSheetCount(d, 21, "Wieviele Dekaden soll die Frequenzachse haben (1 bis 6) ? ", 1, 6);
  if (!hz_decades) return;
  s.hzDecades = *hz_decades;
  const std::optional<int> ohm = askSheetDecade(
      d, 22, "Impedanz am Anfang der Y-Achse in Ohm (0.1, 1, 10 ...) ? ", -3, 9);
  if (!ohm) return;
  s.firstOhmExponent = *ohm;
  const std::optional<int> ohm_decades =
      askSheetCount(d, 23, "Wieviele Dekaden soll die Impedanzachse haben (1 bis 6) ? ", 1, 6);
  if (!ohm_decades) return;
  s.ohmDecades = *ohm_decades;
  s.titleText = askSheetText(d, 24, "Überschrift: ");
  drawReactancePaper(program);
  waitKeyThenMenu(program);
}

}  // namespace nb
