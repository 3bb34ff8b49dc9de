// SPDX-License-Identifier: GPL-2.0-or-later
// Menu item 8: a four-quadrant field with its axes through the middle.
#include "item_common/wait_key_then_menu.h"
#include "display/translation.h"
#include "special_sheets/colour_choice.h"
#include "special_sheets/dotted_grid.h"
#include "special_sheets/field_layout.h"
#include "special_sheets/field_questions.h"
#include "special_sheets/quadrant_fields.h"
#include "special_sheets/scope_and_field_kinds.h"

namespace nb {

void runCentreAxesField(Program& program) {
  QuadrantCentreSettings& s = program.centreField;
  const std::span<const SheetAnswer> table = centreFieldKind().answers;
  const FieldQuestion questions[] = {
      {20, table[kCentreWidth].question, &s.fieldWidth},
      {21, table[kCentreHeight].question, &s.fieldHeight},
      {22, table[kCentreXDivisions].question, &s.xDivisionsPerQuadrant},
      {23, table[kCentreYDivisions].question, &s.yDivisionsPerQuadrant},
  };
  if (!askFieldQuestions(program, questions)) return;
  askBackgroundColour(program);
  askGridColour(program);
  program.display.clearScreen();
  drawCentreAxesField(program);
  markSheetFinished(program, centreFieldKind());
  waitKeyThenMenu(program);
}

void drawCentreAxesField(Program& program) {
  const QuadrantCentreSettings& s = program.centreField;
  Display& d = program.display;
  const int colour = program.colours.gridColour;
  const double width = s.fieldWidth, height = s.fieldHeight;

  applySheetColours(program);
  const FieldEdges field = centredField(s.fieldWidth, s.fieldHeight);
  drawFieldFrame(program, field, s.fieldWidth, s.fieldHeight);

  const float y_axis = static_cast<float>(field.left + width / 2);
  const float x_axis = static_cast<float>(field.top + height / 2);
  d.drawLine(y_axis, field.top, y_axis, field.bottom, colour, std::nullopt, LineRole::heavy);
  d.drawLine(field.left, x_axis, field.right, x_axis, colour, std::nullopt, LineRole::heavy);

  // A tiny count can overflow the step to infinity; its count of lines is
  // then below 1, and the grid draws none.
  const float dx = static_cast<float>(width / s.xDivisionsPerQuadrant / 2);
  const float dy = static_cast<float>(height / s.yDivisionsPerQuadrant / 2);
  // The limit right - dx is the multiple 2 nx - 1 of the step: comparing
  // multiples instead of rounded positions never drops the last line.
  const long double last_across = 2.0L * s.xDivisionsPerQuadrant - 1;
  const long double last_down = 2.0L * s.yDivisionsPerQuadrant - 1;
  drawDottedVerticals(d, field.left, dx, last_across, field.top, field.bottom, colour);
  drawDottedHorizontals(d, field.top, dy, last_down, field.left, field.right, colour);
  d.setAxisUnits(AxisUnit{dx, N_("Teilung")}, AxisUnit{dy, N_("Teilung")});

  fillPageAroundField(program, field);
}

}  // namespace nb
