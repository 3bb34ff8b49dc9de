// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/millimetre_paper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "item_common/wait_key_then_menu.h"
#include "more_sheets/sheet_questions.h"

namespace nb {
namespace {

constexpr double kBorderPx = 8;
constexpr double kClosestScreenStepPx = 2;
constexpr int kThinColour = 7, kLineColour = 8, kNumberColour = 8;
constexpr int kNumberSlot = 32;  // the 8 pixel font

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
void drawLinesOfRole(Display& d, const MillimetreLayout& layout, LineRole role) {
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
      d.recordPageLine(fx1, fy1, fx2, fy2, colour, role);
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

// Centimetre numbers inside the grid: along the bottom edge right of each
// centimetre line, along the left edge above each one (counted upward).
void drawCentimetreNumbers(Program& program, const MillimetreLayout& layout) {
  for (int cm = 1; cm < layout.columns_cm; ++cm) {
    const double x = layout.left + cm * layout.cm_px;
    program.text.drawFontText(static_cast<int>(std::lround(layout.bottom() - 10)),
                              static_cast<int>(std::lround(x + 2)), kNumberColour, kNumberSlot,
                              0, std::to_string(cm));
  }
  for (int cm = 1; cm < layout.rows_cm; ++cm) {
    const double y = layout.bottom() - cm * layout.cm_px;
    program.text.drawFontText(static_cast<int>(std::lround(y - 10)),
                              static_cast<int>(std::lround(layout.left + 3)), kNumberColour,
                              kNumberSlot, 0, std::to_string(cm));
  }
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

void drawMillimetrePaper(Program& program) {
  Display& d = program.display;
  const MillimetreLayout layout = millimetreLayout(program.pageWidth_mm, program.pageHeight_mm);
  d.clearScreen();
  for (LineRole role : {LineRole::thin, LineRole::main, LineRole::heavy}) {
    drawLinesOfRole(d, layout, role);
  }
  if (program.millimetre.centimetreNumbers) drawCentimetreNumbers(program, layout);
  const AxisUnit centimetre{layout.cm_px, "Zentimeter", 10};
  d.setAxisUnits(centimetre, centimetre);
  d.setPageArea(static_cast<float>(layout.left + 0.5), static_cast<float>(layout.top + 0.5),
                static_cast<float>(layout.right() + 0.5),
                static_cast<float>(layout.bottom() + 0.5));
}

void runMillimetrePaper(Program& program) {
  Display& d = program.display;
  const MillimetreLayout layout = millimetreLayout(program.pageWidth_mm, program.pageHeight_mm);
  d.locate(20, 2);
  d.printText(cp437("Millimeterpapier: " + std::to_string(layout.columns_cm) + " x " +
                    std::to_string(layout.rows_cm) +
                    " cm, so viel die Seite innerhalb der Ränder faßt."));
  d.endLine();
  const std::optional<char> numbers = askSheetChoice(
      d, 22, "Zentimeterzahlen am unteren und linken Rand (j/n, 0 = zurück) ? ", "jn");
  if (!numbers) return;
  program.millimetre.centimetreNumbers = *numbers == 'j';
  drawMillimetrePaper(program);
  waitKeyThenMenu(program);
}

}  // namespace nb
