// SPDX-License-Identifier: GPL-2.0-or-later
// Everything the program keeps for a run: the display, the text kit and the
// settings records of the menu items.  Routines take it by reference, so a
// test can start from a fresh one.
#pragma once

#include <functional>

#include "display/display.h"
#include "item_common/more_sheets_settings.h"
#include "item_common/round_sheet_settings.h"
#include "item_common/scope_and_field_settings.h"
#include "scales/axis_sheet_settings.h"
#include "textkit/textkit.h"

namespace nb {

struct SheetKind;

// Frequencies of the sound cues, set up at start-up.
struct NoteTable {
  float a4 = 0, f5 = 0, c6 = 0;
};

struct Program {
  explicit Program(Display& display_in) : display(display_in), text(display_in) {}

  Display& display;
  TextKit text;
  NoteTable notes;
  AxisSheetSettings axis;
  SheetColours colours;
  ScopeSheetSettings scope;
  QuadrantCentreSettings centreField;
  QuadrantFreeSettings freeField;

  // True while a finished sheet waits for its key (waitKeyThenMenu): the
  // screen shows that sheet, so its description may be copied or linked.
  bool sheetWaiting = false;
  // --more-sheets: the main menu names key W, the "Weitere Netze" menu.
  bool moreSheets = false;
  // The area inside the margins of the page a sheet will print on (paper,
  // orientation and margin of the page options); millimetre paper fills it.
  double pageWidth_mm = 277, pageHeight_mm = 190;
  // One unit of the sheet's X or Y axis on the page when the user chose it
  // (--x-unit-mm, --y-unit-mm); 0 when the page fits the picture.  The
  // round papers space their page-only rings by it.
  double pageUnitX_mm = 0, pageUnitY_mm = 0;
  MillimetreSettings millimetre;
  ProbabilitySettings probability;
  WeibullSettings weibull;
  ReactanceSettings reactance;
  PolarSheetSettings polar;
  SmithChartSettings smith;
  // The kind of the sheet on the screen or finished last (by its dialog or
  // by a description); nullptr before the first.  Its record holds the
  // answers.
  const SheetKind* finishedSheet = nullptr;
  // Called each time a sheet is finished, after finishedSheet is set
  // (--describe collects the descriptions); empty by default.
  std::function<void(const Program&)> sheetFinished;
};

// Names `kind` as the finished sheet and tells sheetFinished.
inline void markSheetFinished(Program& program, const SheetKind& kind) {
  program.finishedSheet = &kind;
  if (program.sheetFinished) program.sheetFinished(program);
}

}  // namespace nb
