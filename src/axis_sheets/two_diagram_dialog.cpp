// SPDX-License-Identifier: GPL-2.0-or-later
#include "axis_sheets/two_diagram_dialog.h"

#include "axis_sheets/axis_placement.h"
#include "axis_sheets/prompt_forms.h"
#include "display/translation.h"
#include "item_common/wait_key_then_menu.h"
#include "scales/sheet_drawings.h"

namespace nb {
namespace {

using SheetDrawing = void (*)(Display&, const AxisSheetSettings&, SheetFamily);

struct TwoDiagramItem {
  const char* xUnitWord;
  const char* yUnitWord;
  SheetDrawing draw;
};

constexpr TwoDiagramItem kTwoDiagramItems[] = {
    {N_("Teile"), N_("Teile"), drawSheetXLinYLin},
    {N_("Dekaden"), N_("Teile"), drawSheetXLogYLin},
};

void placeActiveDiagram(AxisSheetSettings& axis, const std::string& key) {
  if (const auto placement = placementOfKey(key)) placeTwoDiagram(axis, *placement);
}

}  // namespace

bool askTwoDiagramQuestions(Display& display, AxisSheetSettings& axis) {
  display.locate(9, 54);
  display.printText(tr("1. Achse : u/m/o"));
  display.locate(10, 54);
  display.printText(tr("2. Achse : u/m/o"));
  axis.upperPlacementKey = askPlacementKey(display, 9, 74);
  axis.lowerPlacementKey = askPlacementKey(display, 10, 74);

  axis.upperYCount = askNumberAt(display, 20, 5, {N_("1. Achse Y : Wieviele "), axis.yUnitWord, N_(" ? ")});
  if (cancelsDialog(axis.upperYCount)) return false;
  axis.upperXCount = askNumberAt(display, 21, 5, {N_("         X : Wieviele "), axis.xUnitWord, N_(" ? ")});
  if (cancelsDialog(axis.upperXCount)) return false;
  axis.lowerYCount = askNumberAt(display, 22, 5, {N_("2. Achse Y : Wieviele "), axis.yUnitWord, N_(" ? ")});
  if (cancelsDialog(axis.lowerYCount)) return false;
  axis.lowerXCount = askNumberAt(display, 23, 5, {N_("         X : Wieviele "), axis.xUnitWord, N_(" ? ")});
  if (cancelsDialog(axis.lowerXCount)) return false;
  axis.upperTitleText = askTextAt(display, 24, 5, cp437(N_("Überschrift obere Darstellung:  ")));
  axis.lowerTitleText = askTextAt(display, 25, 5, cp437(N_("Überschrift untere Darstellung: ")));
  axis.upperTitleColumn = titleColumnFor(axis.upperTitleText);
  axis.lowerTitleColumn = titleColumnFor(axis.lowerTitleText);
  axis.xDimensionText.clear();
  return true;
}

void runTwoDiagramSheet(Program& program, int item) {
  if (item < 5 || item > 6) return;
  const TwoDiagramItem& kind = kTwoDiagramItems[item - 5];
  Display& display = program.display;
  AxisSheetSettings& axis = program.axis;

  axis.xUnitWord = kind.xUnitWord;
  axis.yUnitWord = kind.yUnitWord;
  if (!askTwoDiagramQuestions(display, axis)) return;  // the menu loop redraws the menu
  drawTwoDiagramSheet(program, item);
  waitKeyThenMenu(program);
}

void drawTwoDiagramSheet(Program& program, int item) {
  if (item < 5 || item > 6) return;
  const TwoDiagramItem& kind = kTwoDiagramItems[item - 5];
  Display& display = program.display;
  AxisSheetSettings& axis = program.axis;
  // The lower diagram is drawn after the upper one on the same screen, so
  // where the bands meet its pixels and cells are the ones that remain.
  axis.activeDiagram = 1;
  placeActiveDiagram(axis, axis.upperPlacementKey);
  display.clearScreen();
  kind.draw(display, axis, SheetFamily::TwoDiagram);
  // The page names both diagrams' scales; the lower drawing sets its own.
  display.setUpperAxisUnits(display.frame().unitX, display.frame().unitY);
  axis.activeDiagram = 2;
  placeActiveDiagram(axis, axis.lowerPlacementKey);
  kind.draw(display, axis, SheetFamily::TwoDiagram);
}

}  // namespace nb
