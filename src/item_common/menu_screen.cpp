// SPDX-License-Identifier: GPL-2.0-or-later
#include "item_common/menu_screen.h"

#include "display/translation.h"

namespace nb {

// Paints the shared menu parts at fixed pixel positions, where later calls cover earlier ones, so
// their order shapes the picture.
void drawMenuBackground(Program& program) {
  Display& d = program.display;
  d.clearScreen();
  d.setColours(8, 63);

  d.fillBox(0, 0, 639, 16, 9);
  program.text.drawFontText(
      0, 45, 15, 34, 1,
      tr(">>>>          Programm  zum Zeichnen von Diagrammen          <<<<"));
}

void drawMenuRules(Program& program) {
  Display& d = program.display;
  d.drawBox(0, 0, 639, 479);
  d.drawLine(0, 16, 639, 16, 8);
  d.drawLine(1, 295, 638, 295, 8);
  d.drawLine(1, 463, 638, 463, 8);

  // Fits between the rule at y 463 and the frame at y 479, so it covers neither.
  d.fillBox(1, 464, 553, 478, 15);
  program.text.drawFontText(466, 222, 8, 31, 1,
                            tr("ein »tafelwerk") + "\r" + tr("« -Programm"));
}

}  // namespace nb
