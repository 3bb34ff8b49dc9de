// SPDX-License-Identifier: GPL-2.0-or-later
#include "axis_sheets/one_axis_dialog.h"

#include "axis_sheets/axis_placement.h"
#include "axis_sheets/prompt_forms.h"
#include "display/translation.h"
#include "item_common/wait_key_then_menu.h"
#include "scales/log_scale.h"
#include "scales/sheet_drawings.h"

namespace nb {
namespace {

using SheetDrawing = void (*)(Display&, const AxisSheetSettings&, SheetFamily);

struct OneAxisItem {
  const char* xUnitWord;
  const char* yUnitWord;
  SheetDrawing draw;
  bool decadeLabels;
};

constexpr OneAxisItem kOneAxisItems[] = {
    {N_("Dekaden"), N_("Teile"), drawSheetXLogYLin, true},
    {N_("Dekaden"), N_("Dekaden"), drawSheetXLogYLog, true},
    {N_("Teile"), N_("Teile"), drawSheetXLinYLin, false},
    {N_("Teile"), N_("Dekaden"), drawSheetXLinYLog, false},
};

}  // namespace

bool askOneAxisDialog(Display& display, AxisSheetSettings& axis) {
  axis.placementKey = askPlacementKey(display, 5, 74);
  if (placementOfKey(axis.placementKey) == Placement::Middle) {
    axis.yCount = askNumberAt(
        display, 20, 2,
        {N_("Wieviele "), axis.yUnitWord, N_(" soll die Y-Achse je im positiv. u. negativ. Bereich haben ? ")});
  } else {
    axis.yCount = askNumberAt(display, 20, 2, {N_("Wieviele "), axis.yUnitWord, N_(" soll die Y-Achse haben ? ")});
  }
  if (cancelsDialog(axis.yCount)) return false;
  axis.xCount = askNumberAt(display, 21, 2, {N_("Wieviele "), axis.xUnitWord, N_(" soll die X-Achse haben ? ")});
  if (cancelsDialog(axis.xCount)) return false;
  axis.titleText = askTextAt(display, 22, 2, cp437(N_("Überschrift: ")));
  axis.xDimensionText = askTextAt(display, 23, 2, N_("Dimension X-Achse: "));
  axis.titleColumn = titleColumnFor(axis.titleText);
  return true;
}

void runOneAxisSheet(Program& program, int item) {
  if (item < 1 || item > 4) return;
  const OneAxisItem& kind = kOneAxisItems[item - 1];
  Display& display = program.display;
  AxisSheetSettings& axis = program.axis;

  axis.xUnitWord = kind.xUnitWord;
  axis.yUnitWord = kind.yUnitWord;
  if (!askOneAxisDialog(display, axis)) return;  // the menu loop redraws the menu
  drawOneAxisSheet(program, item);
  waitKeyThenMenu(program);
}

void drawOneAxisSheet(Program& program, int item) {
  if (item < 1 || item > 4) return;
  const OneAxisItem& kind = kOneAxisItems[item - 1];
  Display& display = program.display;
  AxisSheetSettings& axis = program.axis;
  if (const auto placement = placementOfKey(axis.placementKey)) placeOneAxis(axis, *placement);
  display.clearScreen();
  kind.draw(display, axis, SheetFamily::OneAxis);
  if (kind.decadeLabels) drawDecadeLabels(display, axis, roundHalfEven(axis.xCount));
}

}  // namespace nb
