// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/main_menu.h"

#include "display/translation.h"

#include "axis_sheets/one_axis_dialog.h"
#include "axis_sheets/two_diagram_dialog.h"
#include "item_common/menu_screen.h"
#include "item_common/wait_key_then_menu.h"
#include "more_sheets/more_sheets_menu.h"
#include "shell/exit_confirmation.h"
#include "shell/help_pages.h"
#include "shell/sheet_description.h"
#include "special_sheets/quadrant_fields.h"
#include "special_sheets/scope_sheet.h"

namespace nb {
namespace {

// Shows the main menu, takes one key and hands control to the dialog, sheet or help page it stands
// for, again and again. The start functions prepare the program first, since the menu relies on
// the fonts, hot keys and graphics mode set there, and then enter the loop. The loop has no exit
// of its own and redraws the whole menu on each pass, so an item can leave the screen as it likes.
struct MenuLine {
  int row, column;
  // Kept untranslated, so that the tables can be compile-time constants; tr looks the text up at
  // each drawing.
  const char* text;
};

// The menu texts on the text grid, and the legend of the placement keys
// that the dialogs of items 1 to 6 ask for at column 74.
constexpr MenuLine kMenuLines[] = {
    {3, 3, N_(" 1 Achse pro Blatt")},
    {4, 3, N_("      X-Achse log. / Y-lin.     = 1 ")},
    {5, 3, N_("      X-Achse log. / Y-log.     = 2 ")},
    {6, 3, N_("      X-Achse lin. / Y-lin.     = 3 ")},
    {7, 3, N_("      X-Achse lin. / Y-log.     = 4 ")},
    {8, 3, N_(" 2 Achsen pro Blatt                 ")},
    {9, 3, N_("      X/Y-Achsen linear         = 5 ")},
    {10, 3, N_("      X-log. / Y-lin.           = 6 ")},
    {11, 3, "                                    "},
    {12, 3, N_(" Oszilloskop-Schirme            = 7 ")},
    {13, 3, N_(" 4-Quadranten-Feld,Mittelachsen = 8 ")},
    {14, 3, N_(" 4-Quadranten-Feld,belieb.Achs. = 9 ")},
    {17, 3, N_("    ENDE                        = 0  oder RETURN <─┘")},
    {18, 3, N_("    allgemeine Hinweise         = F1/F2")},
    {4, 43, N_("    Untenachse  =  u  └────")},
    {5, 43, N_("    Mittenachse =  m  ├────")},
    {6, 43, N_("    Obenachse   =  o  ┌────")},
};

// With --more-sheets only, on the free row above ENDE; its letter is
// moreSheetsMenuLetter.
constexpr MenuLine kMoreSheetsLine = {15, 3, N_(" Weitere Netze                  = W ")};

// Takes the 0 to 9 that menuChoice gives. Items that share a dialog pass the choice on, which
// tells their variants apart: 1 to 4 differ only in that number, as do 5 and 6.
void dispatch(Program& program, int choice) {
  switch (choice) {
    case 1:
    case 2:
    case 3:
    case 4:
      runOneAxisSheet(program, choice);
      break;
    case 5:
    case 6:
      runTwoDiagramSheet(program, choice);
      break;
    case 7:
      runScopeSheet(program);
      break;
    case 8:
      runCentreAxesField(program);
      break;
    case 9:
      runFreeAxesField(program);
      break;
    // Choice 0 ends here, and with it each key that menuChoice does not read as 1 to 9.
    default:
      confirmExit(program);
      break;
  }
}

}  // namespace

int menuChoice(const Key& key) {
  // The range is tested before the cast, because converting a float that does not fit an int is
  // undefined. A NaN fails both comparisons and gives 0 too.
  const float value = Display::readNumber(key);
  return value >= 0 && value <= 9 ? static_cast<int>(value) : 0;
}

void drawMainMenu(Program& program) {
  Display& d = program.display;
  drawMenuBackground(program);
  for (const MenuLine& line : kMenuLines) {
    d.locate(line.row, line.column);
    d.printText(tr(line.text));
    d.endLine();
  }
  if (program.moreSheets) {
    d.locate(kMoreSheetsLine.row, kMoreSheetsLine.column);
    d.printText(tr(kMoreSheetsLine.text));
    d.endLine();
  }
  drawMenuRules(program);

  // The handlers hold the program by reference, so it must outlive these bindings.
  d.bindHotKey(1, [&program] { showHelpPage1(program); });
  d.bindHotKey(2, [&program] { showHelpPage2(program); });
}

void runMenuLoop(Program& program) {
  Display& d = program.display;
  for (;;) {
    drawMainMenu(program);
    // The setting this drawing was made with; the question below ends when the live setting
    // differs from it.
    const bool moreSheetsShown = program.moreSheets;
    // The lambda limits the lifetime of its two guard objects: both are destroyed once the key is
    // in, before an item runs.
    const Key key = [&] {
      const QuestionKeys offered(d, moreSheetsShown ? moreSheetsMenuLetter() : "");
      const WaitingAt waiting(d, "the main menu");
      // The page may switch the further papers on or off meanwhile: the
      // menu is then drawn again, with or without their row.
      return d.askKeyAt(8, 42, [&] { return program.moreSheets != moreSheetsShown; });
    }();
    // Must come before menuChoice, which turns whatever it gets into one of the ten choices.
    if (key.empty()) continue;
    // Tested ahead of the digits: menuChoice would reduce a letter to 0 and so ask about leaving.
    if (program.moreSheets && isMoreSheetsMenuKey(key)) {
      // Back here when that menu is left: its Esc or 0 is not an exit.
      runMoreSheetsMenu(program);
      continue;
    }
    const int choice = menuChoice(key);
    // Echoes the choice, not the key, so a key that is no digit appears as 0.
    d.locate(8, 42);
    d.printNumber(static_cast<float>(choice));
    d.endLine();
    d.fillBox(1, 340, 638, 462, 15);
    dispatch(program, choice);
  }
}

void prepareProgram(Program& program) {
  program.notes = NoteTable{440.0f, 698.46f, 1046.5f};
  program.text.startTextKit();
  for (int slot : {31, 32, 34, 35}) {
    // A slot without a built-in font is skipped and stays unregistered; start-up goes on.
    if (const FontData* font = builtinFont(slot)) program.text.registerFont(slot, *font);
  }
  program.display.armHotKeys();
  program.display.setGraphicsMode();
}

void startProgram(Program& program) {
  prepareProgram(program);
  runMenuLoop(program);
}

void startProgramWithSheet(Program& program, const SheetRequest& request) {
  prepareProgram(program);
  drawSheetRequest(program, request);
  // Holds the sheet on the screen until a key comes; the loop would otherwise draw the menu over
  // it at once.
  waitKeyThenMenu(program);
  runMenuLoop(program);
}

}  // namespace nb
