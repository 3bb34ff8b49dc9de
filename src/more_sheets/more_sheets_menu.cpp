// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/more_sheets_menu.h"

#include <algorithm>

#include "display/translation.h"

#include "item_common/menu_screen.h"
#include "more_sheets/millimetre_paper.h"
#include "more_sheets/probability_paper.h"
#include "more_sheets/reactance_paper.h"
#include "round_sheets/polar_sheet.h"
#include "round_sheets/smith_chart.h"

namespace nb {
namespace {

// A new kind is one more row; its text stands at row kFirstRow + its index.
constexpr MoreSheetsRow kRows[] = {
    {'1', N_("Millimeterpapier"), runMillimetrePaper},
    {'2', N_("Wahrscheinlichkeitsnetz"), runProbabilityPaper},
    {'3', N_("Weibull-Netz"), runWeibullPaper},
    {'4', N_("Reaktanznetz"), runReactancePaper},
    {'5', N_("Polarnetz"), runPolarSheet},
    {'6', N_("Smith-Diagramm"), runSmithChart},
};

// The kinds fill the rows from 5 on, and drawMoreSheetsMenu puts its fixed lines on 17 and 18, so
// there is room for twelve kinds.
constexpr int kHeadingRow = 3, kFirstRow = 5, kTextColumn = 3;
// Where the key is asked: behind the heading, as the main menu asks on its
// row 8.
constexpr int kAskRow = 3, kAskColumn = 42;

}  // namespace

std::span<const MoreSheetsRow> moreSheetsRows() { return kRows; }

std::string moreSheetsMenuLetter() {
  // Under the main menu's line that offers it.
  return questionLetters(" Weitere Netze                  = W ", "w");
}

bool isMoreSheetsMenuKey(const Key& key) {
  const char letter = moreSheetsMenuLetter()[0];
  // The length is tested first, so an empty key or a longer key code is not read as a letter. The
  // shift to upper case holds for a to z only: w becomes W.
  return key.size() == 1 && (key[0] == letter || key[0] == letter - 'a' + 'A');
}

void drawMoreSheetsMenu(Program& program) {
  Display& d = program.display;
  drawMenuBackground(program);
  d.locate(kHeadingRow, kTextColumn);
  d.printText(tr(" Weitere Netze                 Taste:"));
  d.endLine();
  int row = kFirstRow;
  for (const MoreSheetsRow& item : kRows) {
    // "      Millimeterpapier          = 1 ", padded like the main menu.
    std::string line = "      " + tr(item.text);
    // Pads to 32 characters but keeps at least one blank: the 22 of the indented first entry get
    // ten blanks, while a longer translation pushes its own equals sign to the right and is not
    // cut.
    line.resize(std::max<std::size_t>(line.size() + 1, 32), ' ');
    line += "= ";
    line += item.key;
    line += ' ';
    d.locate(row++, kTextColumn);
    d.printText(line);
    d.endLine();
  }
  d.locate(17, kTextColumn);
  d.printText(tr("    Hauptmenü                   = 0  oder Esc"));
  d.endLine();
  d.locate(18, kTextColumn);
  d.printText(tr("    allgemeine Hinweise         = F1/F2"));
  d.endLine();
  drawMenuRules(program);
}

// The outer loop draws the menu anew after each sheet, since the sheet has replaced it on the
// screen; the inner loop asks until a key names a row.
void runMoreSheetsMenu(Program& program) {
  Display& d = program.display;
  for (;;) {
    drawMoreSheetsMenu(program);
    const MoreSheetsRow* chosen = nullptr;
    while (chosen == nullptr) {
      // Lives for one question only, so it is gone before the chosen kind starts to run.
      const WaitingAt waiting(d, "the menu \"Weitere Netze\"");
      const Key key = d.askKeyAt(kAskRow, kAskColumn);
      // Leaves both loops at once. Because 0 is taken here, it cannot serve as a row's key.
      if (key == keys::kEscape || key == "0") return;
      for (const MoreSheetsRow& item : kRows) {
        if (key.size() == 1 && key[0] == item.key) chosen = &item;
      }
    }
    d.locate(kAskRow, kAskColumn);
    d.printText(std::string(" ") + chosen->key + " ");
    d.endLine();
    // Done before the kind runs, because a dialog may ask its questions on this same screen, with
    // the menu still above them.
    d.fillBox(1, 340, 638, 462, 15);
    chosen->run(program);
  }
}

}  // namespace nb
