// SPDX-License-Identifier: GPL-2.0-or-later
#include "axis_sheets/one_axis_dialog.h"

#include "axis_sheets/axis_placement.h"
#include "axis_sheets/axis_sheet_kinds.h"
#include "axis_sheets/prompt_forms.h"
#include "display/translation.h"
#include "item_common/wait_key_then_menu.h"
#include "scales/log_scale.h"
#include "scales/sheet_drawings.h"

namespace nb {
namespace {

using SheetDrawing = void (*)(Display&, const AxisSheetSettings&, SheetFamily);

// What differs between the four items; the dialog and the drawing sequence are shared.
struct OneAxisItem {
  const char* xUnitWord;
  const char* yUnitWord;
  SheetDrawing draw;
  bool decadeLabels;
};

// Indexed by item - 1. decadeLabels follows the X axis alone, so item 4 has false although its Y
// axis is in decades.
constexpr OneAxisItem kOneAxisItems[] = {
    {N_("Dekaden"), N_("Teile"), drawSheetXLogYLin, true},
    {N_("Dekaden"), N_("Dekaden"), drawSheetXLogYLog, true},
    {N_("Teile"), N_("Teile"), drawSheetXLinYLin, false},
    {N_("Teile"), N_("Dekaden"), drawSheetXLinYLog, false},
};

}  // namespace

void setOneAxisUnitWords(AxisSheetSettings& axis, int item) {
  if (item < 1 || item > 4) return;
  axis.xUnitWord = kOneAxisItems[item - 1].xUnitWord;
  axis.yUnitWord = kOneAxisItems[item - 1].yUnitWord;
}

// Writes each answer straight into `axis`. A cancelled count returns false at once, leaving the
// answers given so far in place and the title and its column untouched. The unit words must
// already be set, as the count questions use them.
bool askOneAxisDialog(Display& display, AxisSheetSettings& axis) {
  // The four items ask the same questions; only the unit words differ.
  const std::span<const SheetAnswer> table = oneAxisKind(1).answers;
  axis.placementKey = askPlacementKey(display, 5, 74);
  const SheetAnswer& y = table[kOneAxisY];
  // With the middle axis the count applies to each half, hence the other wording. A key without a
  // placement gets the ordinary question.
  const bool middle = placementOfKey(axis.placementKey) == Placement::Middle;
  axis.yCount = askCountAt(display, 20, 2, middle ? y.otherQuestion : y.question, axis.yUnitWord);
  if (cancelsDialog(axis.yCount)) return false;
  axis.xCount = askCountAt(display, 21, 2, table[kOneAxisX].question, axis.xUnitWord);
  if (cancelsDialog(axis.xCount)) return false;
  axis.titleText = askTextAt(display, 22, 2, cp437(table[kOneAxisTitle].question));
  axis.xDimensionText = askTextAt(display, 23, 2, cp437(table[kOneAxisDimension].question));
  axis.titleColumn = titleColumnFor(axis.titleText);
  return true;
}

void runOneAxisSheet(Program& program, int item) {
  if (item < 1 || item > 4) return;
  Display& display = program.display;
  AxisSheetSettings& axis = program.axis;

  // Must precede the dialog, which puts these words into its questions.
  setOneAxisUnitWords(axis, item);
  if (!askOneAxisDialog(display, axis)) return;  // the menu loop redraws the menu
  drawOneAxisSheet(program, item);
  markSheetFinished(program, oneAxisKind(item));
  waitKeyThenMenu(program);
}

// Needs only the settings record, so it also serves sheets filled without the dialog.
void drawOneAxisSheet(Program& program, int item) {
  if (item < 1 || item > 4) return;
  const OneAxisItem& kind = kOneAxisItems[item - 1];
  Display& display = program.display;
  AxisSheetSettings& axis = program.axis;
  // Steps and grid ends are derived afresh from the counts before drawing; an unknown key keeps
  // the previous geometry.
  if (const auto placement = placementOfKey(axis.placementKey)) placeOneAxis(axis, *placement);
  display.clearScreen();
  kind.draw(display, axis, SheetFamily::OneAxis);
  // A fractional count is rounded for the labels, halves to even: 2.5 gives 2, 3.5 gives 4.
  if (kind.decadeLabels) drawDecadeLabels(display, axis, roundHalfEven(axis.xCount));
}

}  // namespace nb
