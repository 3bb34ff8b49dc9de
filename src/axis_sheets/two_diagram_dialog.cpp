// SPDX-License-Identifier: GPL-2.0-or-later
#include "axis_sheets/two_diagram_dialog.h"

#include "axis_sheets/axis_placement.h"
#include "axis_sheets/axis_sheet_kinds.h"
#include "axis_sheets/prompt_forms.h"
#include "display/translation.h"
#include "item_common/wait_key_then_menu.h"
#include "scales/sheet_drawings.h"

namespace nb {
namespace {

using SheetDrawing = void (*)(Display&, const AxisSheetSettings&, SheetFamily);

// What sets the two items apart: the words put into the count questions and the routine that
// draws. One routine serves both diagrams of a sheet, so upper and lower share the same kinds of
// scale.
struct TwoDiagramItem {
  const char* xUnitWord;
  const char* yUnitWord;
  SheetDrawing draw;
};

// Indexed by item - 5: item 5 takes entry 0, item 6 entry 1. The words stay German here and are
// translated when a question is printed.
constexpr TwoDiagramItem kTwoDiagramItems[] = {
    {N_("Teile"), N_("Teile"), drawSheetXLinYLin},
    {N_("Dekaden"), N_("Teile"), drawSheetXLogYLin},
};

// Takes only the settings and a key, so callers set activeDiagram first. A key without a placement
// leaves the settings as they were.
void placeActiveDiagram(AxisSheetSettings& axis, const std::string& key) {
  if (const auto placement = placementOfKey(key)) placeTwoDiagram(axis, *placement);
}

}  // namespace

// The range check also keeps item - 5 inside the table.
void setTwoDiagramUnitWords(AxisSheetSettings& axis, int item) {
  if (item < 5 || item > 6) return;
  axis.xUnitWord = kTwoDiagramItems[item - 5].xUnitWord;
  axis.yUnitWord = kTwoDiagramItems[item - 5].yUnitWord;
}

bool askTwoDiagramQuestions(Display& display, AxisSheetSettings& axis) {
  // Both items ask the same questions; only the unit words differ.
  const std::span<const SheetAnswer> table = twoDiagramKind(5).answers;
  // Both legends are printed before the first key is awaited, so the two questions stand together
  // on the screen.
  display.locate(9, 54);
  display.printText(tr(table[kUpperPlacement].question));
  display.locate(10, 54);
  display.printText(tr(table[kLowerPlacement].question));
  axis.upperPlacementKey = askPlacementKey(display, 9, 74);
  axis.lowerPlacementKey = askPlacementKey(display, 10, 74);

  // An empty or unreadable line reads as 0 and so cancels too. The 0 is already stored by then,
  // and earlier answers keep their new values.
  axis.upperYCount = askCountAt(display, 20, 5, table[kUpperY].question, axis.yUnitWord);
  if (cancelsDialog(axis.upperYCount)) return false;
  axis.upperXCount = askCountAt(display, 21, 5, table[kUpperX].question, axis.xUnitWord);
  if (cancelsDialog(axis.upperXCount)) return false;
  axis.lowerYCount = askCountAt(display, 22, 5, table[kLowerY].question, axis.yUnitWord);
  if (cancelsDialog(axis.lowerYCount)) return false;
  axis.lowerXCount = askCountAt(display, 23, 5, table[kLowerX].question, axis.xUnitWord);
  if (cancelsDialog(axis.lowerXCount)) return false;
  axis.upperTitleText = askTextAt(display, 24, 5, cp437(table[kUpperTitle].question));
  axis.lowerTitleText = askTextAt(display, 25, 5, cp437(table[kLowerTitle].question));
  // A title of 20 characters starts at column 2 + 30 = 32, one of 21 at 2 + floor(29.5) = 31.
  axis.upperTitleColumn = titleColumnFor(axis.upperTitleText);
  axis.lowerTitleColumn = titleColumnFor(axis.lowerTitleText);
  // Not asked for here; text left in the shared settings by another sheet would otherwise remain.
  axis.xDimensionText.clear();
  return true;
}

void runTwoDiagramSheet(Program& program, int item) {
  if (item < 5 || item > 6) return;
  Display& display = program.display;
  AxisSheetSettings& axis = program.axis;

  setTwoDiagramUnitWords(axis, item);
  if (!askTwoDiagramQuestions(display, axis)) return;  // the menu loop redraws the menu
  drawTwoDiagramSheet(program, item);
  markSheetFinished(program, twoDiagramKind(item));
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
  // The only clear: another one before the lower drawing would wipe the upper diagram.
  display.clearScreen();
  kind.draw(display, axis, SheetFamily::TwoDiagram);
  // The page names both diagrams' scales; the lower drawing sets its own.
  display.setUpperAxisUnits(display.frame().unitX, display.frame().unitY);
  // Both diagrams use the same settings object, so the lower placement may replace the upper one
  // only once the upper diagram is drawn.
  axis.activeDiagram = 2;
  placeActiveDiagram(axis, axis.lowerPlacementKey);
  kind.draw(display, axis, SheetFamily::TwoDiagram);
}

}  // namespace nb
