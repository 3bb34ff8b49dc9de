// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/millimetre_paper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "display/translation.h"
#include "item_common/wait_key_then_menu.h"
#include "more_sheets/more_sheet_kinds.h"
#include "more_sheets/sheet_labels.h"
#include "more_sheets/sheet_questions.h"

namespace nb {
namespace {

constexpr double kBorderPx = 8;
constexpr double kClosestScreenStepPx = 2;
constexpr int kThinColour = 7, kLineColour = 8, kNumberColour = 8;

// The page cuts at the margins: 1 mm stays free for the outer lines'
// width, so they print whole.
constexpr double kOuterLineRoom_mm = 1;

int wholeCentimetres(double length_mm) {
  const double room_mm = length_mm - kOuterLineRoom_mm;
  if (!(room_mm >= 10)) return 1;
  return static_cast<int>(std::min(1000.0, std::floor(room_mm / 10 + 1e-9)));
}

LineRole roleOfMillimetre(int mm) {
  if (mm % 10 == 0) return LineRole::heavy;
  if (mm % 5 == 0) return LineRole::main;
  return LineRole::thin;
}

// Lines of one role, verticals then horizontals; thin ones first so the
// heavier lines cover them on the screen.
// Lines too close for the screen go to the page alone, around the numbers.
void drawLinesOfRole(Display& d, const MillimetreLayout& layout, const SheetLabels& numbers,
                     LineRole role) {
  const double mm_px = layout.cm_px / 10;
  const double step_px = role == LineRole::heavy ? layout.cm_px
                         : role == LineRole::main ? layout.cm_px / 2
                                                  : mm_px;
  const bool on_screen = step_px >= kClosestScreenStepPx;
  const int colour = role == LineRole::thin ? kThinColour : kLineColour;
  auto line = [&](double x1, double y1, double x2, double y2) {
    const auto fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
    const auto fx2 = static_cast<float>(x2), fy2 = static_cast<float>(y2);
    if (on_screen) {
      d.drawLine(fx1, fy1, fx2, fy2, colour, std::nullopt, role);
    } else {
      numbers.recordPageLineAround(d, fx1, fy1, fx2, fy2, colour, role);
    }
  };
  for (int mm = 0; mm <= layout.columns_cm * 10; ++mm) {
    if (roleOfMillimetre(mm) != role) continue;
    const double x = layout.left + mm * mm_px;
    line(x, layout.top, x, layout.bottom());
  }
  for (int mm = 0; mm <= layout.rows_cm * 10; ++mm) {
    if (roleOfMillimetre(mm) != role) continue;
    const double y = layout.top + mm * mm_px;
    line(layout.left, y, layout.right(), y);
  }
}

// The centimetre numbers inside the grid, counted from the bottom left
// corner: along the bottom edge and up the left edge.  Each stands beside
// its line (right of it at the bottom, above it on the left) in the cell
// it opens, clear of the centimetre lines; where the cells are too small
// for that, on its own line (its halo interrupts that line near the edge);
// where neighbours would still touch, every 2nd, 5th or 10th number.
SheetLabels placeNumbers(const TextKit& text, const MillimetreLayout& layout) {
  const int left = static_cast<int>(std::lround(layout.left));
  const int top = static_cast<int>(std::lround(layout.top));
  const int right = static_cast<int>(std::lround(layout.right()));
  const int bottom = static_cast<int>(std::lround(layout.bottom()));
  for (int step : {1, 2, 5, 10}) {
    for (bool on_line : {false, true}) {
      SheetLabels numbers(text);
      numbers.keepClear({left, top, right, top});
      numbers.keepClear({left, bottom, right, bottom});
      numbers.keepClear({left, top, left, bottom});
      numbers.keepClear({right, top, right, bottom});
      if (!on_line) {
        for (int cm = 1; cm < layout.columns_cm; ++cm) {
          const int x = static_cast<int>(std::lround(layout.left + cm * layout.cm_px));
          numbers.keepClear({x, top, x, bottom});
        }
        for (int cm = 1; cm < layout.rows_cm; ++cm) {
          const int y = static_cast<int>(std::lround(layout.bottom() - cm * layout.cm_px));
          numbers.keepClear({left, y, right, y});
        }
      }
      bool all = true;
      for (int cm = step; cm < layout.columns_cm; cm += step) {
        const std::string number = std::to_string(cm);
        const double x = layout.left + cm * layout.cm_px;
        const int column = on_line ? static_cast<int>(std::lround(x)) - numbers.advance(number) / 2
                                   : static_cast<int>(std::lround(x + 2));
        all = numbers.place(column, static_cast<int>(std::lround(layout.bottom() - 10)),
                            kNumberColour, number) && all;
      }
      for (int cm = step; cm < layout.rows_cm; cm += step) {
        const std::string number = std::to_string(cm);
        const double y = layout.bottom() - cm * layout.cm_px;
        const int row = static_cast<int>(std::lround(on_line ? y - 4 : y - 10));
        all = numbers.place(static_cast<int>(std::lround(layout.left + 3)), row, kNumberColour,
                            number) && all;
      }
      if (all || step == 10) {
        if (all || on_line) return numbers;
      }
    }
  }
  return SheetLabels(text);
}

}  // namespace

MillimetreLayout millimetreLayout(double width_mm, double height_mm) {
  MillimetreLayout layout;
  layout.columns_cm = wholeCentimetres(width_mm);
  layout.rows_cm = wholeCentimetres(height_mm);
  const double room_x = kScreenWidth - 1 - 2 * kBorderPx;
  const double room_y = kScreenHeight - 1 - 2 * kBorderPx;
  layout.cm_px = std::min(room_x / layout.columns_cm, room_y / layout.rows_cm);
  // Line coordinate c lies at pixel centre c + 0.5: centre the grid on the
  // screen's middle, 320 x 240 in pixel edges.
  layout.left = (kScreenWidth / 2.0 - 0.5) - layout.columns_cm * layout.cm_px / 2;
  layout.top = (kScreenHeight / 2.0 - 0.5) - layout.rows_cm * layout.cm_px / 2;
  layout.millimetresOnScreen = layout.cm_px / 10 >= kClosestScreenStepPx;
  return layout;
}

SheetLabels millimetreNumbers(const Program& program) {
  if (!program.millimetre.centimetreNumbers) return SheetLabels(program.text);
  return placeNumbers(program.text,
                      millimetreLayout(program.pageWidth_mm, program.pageHeight_mm));
}

void drawMillimetrePaper(Program& program) {
  Display& d = program.display;
  const MillimetreLayout layout = millimetreLayout(program.pageWidth_mm, program.pageHeight_mm);
  const SheetLabels numbers = millimetreNumbers(program);
  d.clearScreen();
  for (LineRole role : {LineRole::thin, LineRole::main, LineRole::heavy}) {
    drawLinesOfRole(d, layout, numbers, role);
  }
  numbers.draw(program);
  const AxisUnit centimetre{layout.cm_px, N_("Zentimeter"), 10};
  d.setAxisUnits(centimetre, centimetre);
  d.setPageArea(static_cast<float>(layout.left + 0.5), static_cast<float>(layout.top + 0.5),
                static_cast<float>(layout.right() + 0.5),
                static_cast<float>(layout.bottom() + 0.5));
  // Other paper or margins give other whole centimetres (wholeCentimetres).
  d.setPageFill(10, kOuterLineRoom_mm);
}

void runMillimetrePaper(Program& program) {
  Display& d = program.display;
  const MillimetreLayout layout = millimetreLayout(program.pageWidth_mm, program.pageHeight_mm);
  d.locate(20, 2);
  d.printText(fillIn(tr("Millimeterpapier: %s x %s cm, so viel die Seite innerhalb der Ränder faßt."),
                     {std::to_string(layout.columns_cm), std::to_string(layout.rows_cm)}));
  d.endLine();
  const std::optional<char> numbers =
      askSheetChoice(d, 22, millimetreKind().answers[kMillimetreNumbers].question,
                     NC_("Zentimeterzahlen am unteren und linken Rand (j/n, 0 = zurück) ? ", "jn"));
  if (!numbers) return;
  program.millimetre.centimetreNumbers = *numbers == 'j';
  drawMillimetrePaper(program);
  markSheetFinished(program, millimetreKind());
  waitKeyThenMenu(program);
}

}  // namespace nb
