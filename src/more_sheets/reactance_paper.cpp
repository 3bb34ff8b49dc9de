// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/reactance_paper.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "display/translation.h"
#include "item_common/wait_key_then_menu.h"
#include "more_sheets/log_axis.h"
#include "more_sheets/more_sheet_kinds.h"
#include "more_sheets/sheet_labels.h"
#include "more_sheets/sheet_questions.h"

namespace nb {
namespace {

constexpr int kLineColour = 8, kThinColour = 7, kLabelColour = 8;
constexpr int kInductanceColour = 4, kCapacitanceColour = 1;  // red, blue
constexpr int kLabelHeightPx = 8;
// The area the grid is centred in: room for labels on the left and below.
constexpr double kAreaLeft = 56, kAreaTop = 24, kAreaRight = 624, kAreaBottom = 436;
// A diagonal shorter than this part of a decade inside the grid is left
// out (it would only touch a corner).
constexpr double kShortestDecades = 0.05;
// The texts on the text grid: the axis names.
constexpr int kOhmRow = 2, kOhmColumn = 2, kHzRow = 29, kHzColumn = 60;
const char* const kOhmText = "|Z| / \xEA";  // omega
const char* const kHzText = "\xC4\xC4\x1A f / Hz";
// How far a diagonal's label keeps from its end point and from the frame.
constexpr int kEndGapPx = 3, kFrameGapPx = 2;

const int kMantissas[] = {1, 2, 5};

int roundedPx(double coordinate) { return static_cast<int>(std::lround(coordinate)); }

bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Where a diagonal's label stands: by its upper end (an inductance's right
// one, a capacitance's left one), on the side its own line does not run.
// An end on the top edge: the label under the frame beside the end, away
// from the line; an end on the right (inductance) or left (capacitance)
// edge: the label beside the frame, above the line.  Returns the top-left
// corner for drawFontText.
std::pair<int, int> labelCorner(const SheetLabels& labels, const ReactanceLayout& layout,
                                const ReactanceDiagonal& line, const std::string& text) {
  const PixelBox ink = labels.inkAt(0, 0, text);
  const double end_x = line.inductance ? line.x2 : line.x1;
  const double end_y = line.inductance ? line.y2 : line.y1;
  const int ex = roundedPx(end_x), ey = roundedPx(end_y);
  const bool on_top = near(end_y, layout.top);
  // Ink left edge at `left`, or ink right edge at `right`.
  auto from_left = [&](int left) { return left - ink.left; };
  auto from_right = [&](int right) { return right - ink.right; };
  const int under_frame = static_cast<int>(std::ceil(layout.top)) + kFrameGapPx - ink.top;
  const int above_end = ey - kFrameGapPx - ink.bottom;
  if (line.inductance) {
    return on_top ? std::pair{from_left(ex + kEndGapPx), under_frame}
                  : std::pair{from_right(ex - kEndGapPx), above_end};
  }
  return on_top ? std::pair{from_right(ex - kEndGapPx), under_frame}
                : std::pair{from_left(ex + kEndGapPx), above_end};
}

// The grid's decade labels (left of it, then below it: the first one below
// gives way at the corner), then each diagonal's
// value by its upper end.  Where labels would meet, the decade values
// (mantissa 1) go first, then 5, then 2; a label that would touch one
// already placed, the frame or a text is left out.
SheetLabels placeLabels(const TextKit& text, const ReactanceSettings& s,
                        const ReactanceLayout& layout,
                        const std::vector<ReactanceDiagonal>& diagonals) {
  SheetLabels labels(text);
  labels.keepClear(textCellsBox(1, sheetTitleColumn(s.titleText),
                                static_cast<int>(titleOnRow(s.titleText).size())));
  labels.keepClear(textCellsBox(kOhmRow, kOhmColumn, 7));
  labels.keepClear(textCellsBox(kHzRow, kHzColumn, 10));
  const int left = roundedPx(layout.left), top = roundedPx(layout.top);
  const int right = roundedPx(layout.right), bottom = roundedPx(layout.bottom);
  labels.keepClear({left, top, right, top});
  labels.keepClear({left, bottom, right, bottom});
  labels.keepClear({left, top, left, bottom});
  labels.keepClear({right, top, right, bottom});

  for (int decade = 0; decade <= layout.ohmDecades; ++decade) {
    const std::string label = decadeLabel(layout.firstOhmExponent + decade);
    labels.place(static_cast<int>(layout.left) - 4 - labels.advance(label),
                 roundedPx(layout.bottom - decade * layout.decade_px) - kLabelHeightPx / 2,
                 kLabelColour, label);
  }
  for (int decade = 0; decade <= layout.hzDecades; ++decade) {
    const std::string label = decadeLabel(layout.firstHzExponent + decade);
    placeUnderLine(labels, roundedPx(layout.left + decade * layout.decade_px),
                   static_cast<int>(layout.bottom) + 4, kLabelColour, label);
  }
  for (int mantissa : {1, 5, 2}) {
    for (const ReactanceDiagonal& line : diagonals) {
      if (line.mantissa != mantissa) continue;
      const std::string label =
          prefixedValue(line.mantissa, line.exponent, line.inductance ? "H" : "F");
      const auto [x, y] = labelCorner(labels, layout, line, label);
      labels.place(x, y, line.inductance ? kInductanceColour : kCapacitanceColour, label);
    }
  }
  return labels;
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

SheetLabels reactancePaperLabels(const Program& program) {
  const ReactanceLayout layout = reactanceLayout(program.reactance);
  return placeLabels(program.text, program.reactance, layout, reactanceDiagonals(layout));
}

// Thin lines first (the lines inside the decades and the diagonals), the
// decade boundaries over them, the labels on their blank patches, the
// frame last.
void drawReactancePaper(Program& program) {
  Display& d = program.display;
  const ReactanceSettings& s = program.reactance;
  const ReactanceLayout layout = reactanceLayout(s);
  const std::vector<ReactanceDiagonal> diagonals = reactanceDiagonals(layout);
  const SheetLabels labels = placeLabels(program.text, s, layout, diagonals);
  d.clearScreen();

  d.locate(1, sheetTitleColumn(s.titleText));
  d.hintNextText(text_hint::kTitle);
  d.printText(titleOnRow(s.titleText));
  d.setPageTitle(s.titleText);

  for (LineRole role : {LineRole::thin, LineRole::main}) {
    drawLogAxisLines(d, true, false, layout.left, layout.decade_px, layout.hzDecades, layout.top,
                     layout.bottom, kLineColour, kThinColour, role);
    drawLogAxisLines(d, false, true, layout.bottom, layout.decade_px, layout.ohmDecades,
                     layout.left, layout.right, kLineColour, kThinColour, role);
    if (role != LineRole::thin) continue;
    for (const ReactanceDiagonal& line : diagonals) {
      d.drawLine(static_cast<float>(line.x1), static_cast<float>(line.y1),
                 static_cast<float>(line.x2), static_cast<float>(line.y2),
                 line.inductance ? kInductanceColour : kCapacitanceColour, std::nullopt,
                 LineRole::thin);
    }
  }
  labels.draw(program);

  d.locate(kHzRow, kHzColumn);
  d.printText(kHzText);
  d.locate(kOhmRow, kOhmColumn);
  d.printText(kOhmText);
  d.drawBox(static_cast<float>(layout.left), static_cast<float>(layout.top),
            static_cast<float>(layout.right), static_cast<float>(layout.bottom), kLineColour);
  d.setAxisUnits(AxisUnit{layout.decade_px, N_("Dekade"), 0}, AxisUnit{layout.decade_px, N_("Dekade"), 0});
}

void runReactancePaper(Program& program) {
  Display& d = program.display;
  ReactanceSettings& s = program.reactance;
  // Each answer is kept as it is given, as in the other dialogs.
  const std::span<const SheetAnswer> table = reactanceKind().answers;
  auto ask = [&](int row, int answer, auto asker) {
    const SheetAnswer& a = table[answer];
    return asker(d, row, a.question, static_cast<int>(a.lowest), static_cast<int>(a.highest));
  };
  const std::optional<int> hz = ask(20, kReactanceStartHz, askSheetDecade);
  if (!hz) return;
  s.firstHzExponent = *hz;
  const std::optional<int> hz_decades = ask(21, kReactanceHzDecades, askSheetCount);
  if (!hz_decades) return;
  s.hzDecades = *hz_decades;
  const std::optional<int> ohm = ask(22, kReactanceStartOhm, askSheetDecade);
  if (!ohm) return;
  s.firstOhmExponent = *ohm;
  const std::optional<int> ohm_decades = ask(23, kReactanceOhmDecades, askSheetCount);
  if (!ohm_decades) return;
  s.ohmDecades = *ohm_decades;
  s.titleText = askSheetText(d, 24, table[kReactanceTitle].question);
  drawReactancePaper(program);
  markSheetFinished(program, reactanceKind());
  waitKeyThenMenu(program);
}

}  // namespace nb
