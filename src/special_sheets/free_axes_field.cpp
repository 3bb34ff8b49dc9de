// SPDX-License-Identifier: GPL-2.0-or-later
// Menu item 9: a four-quadrant field with its axes at any division.
#include "item_common/wait_key_then_menu.h"
#include "display/translation.h"
#include "special_sheets/colour_choice.h"
#include "special_sheets/dotted_grid.h"
#include "special_sheets/field_layout.h"
#include "special_sheets/field_questions.h"
#include "special_sheets/quadrant_fields.h"
#include "special_sheets/scope_and_field_kinds.h"

namespace nb {

void runFreeAxesField(Program& program) {
  QuadrantFreeSettings& s = program.freeField;
  const std::span<const SheetAnswer> table = freeFieldKind().answers;
  const FieldQuestion questions[] = {
      {20, table[kFreeWidth].question, &s.fieldWidth},
      // This row's box ends 2 pixels above the usual bottom.
      {21, table[kFreeHeight].question, &s.fieldHeight, 2},
      {22, table[kFreeXDivisions].question, &s.xDivisions},
      {23, table[kFreeYDivisions].question, &s.yDivisions},
      {24, table[kFreeXAxis].question, &s.xAxisHeight},
      {25, table[kFreeYAxis].question, &s.yAxisOffset},
  };
  if (!askFieldQuestions(program, questions)) return;
  askBackgroundColour(program);
  askGridColour(program);
  program.display.clearScreen();
  drawFreeAxesField(program);
  markSheetFinished(program, freeFieldKind());
  waitKeyThenMenu(program);
}

void drawFreeAxesField(Program& program) {
  const QuadrantFreeSettings& s = program.freeField;
  Display& d = program.display;
  const int colour = program.colours.gridColour;

  applySheetColours(program);
  const FieldEdges field = centredField(s.fieldWidth, s.fieldHeight);
  // A tiny count can overflow the step to infinity; its count of lines is
  // then below 1, and an axis placed with it lies off the screen.
  const float dx = static_cast<float>(static_cast<double>(s.fieldWidth) / s.xDivisions);
  const float dy = static_cast<float>(static_cast<double>(s.fieldHeight) / s.yDivisions);

  // The limit right - dx is the multiple Nx - 1 of the step: comparing
  // multiples instead of rounded positions never drops the last line.
  drawDottedVerticals(d, field.left, dx, s.xDivisions - 1.0L, field.top, field.bottom,
                      colour);
  drawDottedHorizontals(d, field.top, dy, s.yDivisions - 1.0L, field.left, field.right,
                        colour);

  // Drawn after the dotted lines, so an axis on a grid position shows solid.
  const float y_axis =
      static_cast<float>(field.left + static_cast<double>(s.yAxisOffset) * dx);
  const float x_axis =
      static_cast<float>(field.bottom - static_cast<double>(s.xAxisHeight) * dy);
  d.drawLine(y_axis, field.top, y_axis, field.bottom, colour, std::nullopt, LineRole::heavy);
  d.drawLine(field.left, x_axis, field.right, x_axis, colour, std::nullopt, LineRole::heavy);
  d.setAxisUnits(AxisUnit{dx, N_("Teilung")}, AxisUnit{dy, N_("Teilung")});

  drawFieldFrame(program, field, s.fieldWidth, s.fieldHeight);
  fillPageAroundField(program, field);
}

}  // namespace nb
