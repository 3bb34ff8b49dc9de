// SPDX-License-Identifier: GPL-2.0-or-later
// The two help pages.  Each overlays the lower band of whatever the screen
// shows, waits for one key (which it swallows), blanks the band and returns
// to the step it interrupted; nothing is saved from under the band.
#include "shell/help_pages.h"

#include "display/translation.h"

namespace nb {
namespace {

struct PageOneLine {
  int y, colour;
  const char* text;
};

struct PageTwoLine {
  int y, x, colour;
  const char* text;
};

// Slot 35, x 5, lines 11 pixels apart.
constexpr PageOneLine kPageOneLines[] = {
    {345, 8, N_("* Mit diesem Programm können Diagramme entworfen werden, in die man dann nach dem Ausdrucken Kurven ")},
    {356, 8, N_("  (Graphen) einzeichnen kann. Das Programm nimmt damit die mühevolle Arbeit ab, die Maßstäbe in X- und")},
    {367, 8, N_("  in Y-Richtung nach eigenen Vorgaben zu zeichnen. Dabei kann man wählen zwischen linearen und logarith-")},
    {378, 8, N_("  mischen Teilungen. Man kann auch die X-Achse unten, mittig oder oben anordnen. Es ist auch möglich,")},
    {389, 8, N_("  Diagramme von Oszilloskopfeldern (Teilung X/Y 10x8) oder 4-Quadranten-Felder (Teilungen beliebig) in")},
    {400, 8, N_("  verschieden Farben darzustellen. Sie können nach Ausdruck dann Signale oder Kennlinien einzeichnen.")},
};

// Slot 32, lines 10 pixels apart; the batch-file example has two more
// columns at x 338 and x 433.
constexpr PageTwoLine kPageTwoLines[] = {
    {343, 5, 8, N_("Die Auflösung der Programme ist VGA (640*480Pixel).  Ausdrucken einer Bildschirmseite: Bis Windows 98 mit der 'Druck'-Taste")},
    {353, 5, 8, N_("das Bild in den Zwischenspeicher ablegen. Bei Windows 2000 zuerst 'ALT+RETURN', dann 'ALT+Druck', um die Bildschirmseite")},
    {363, 5, 8, N_("in den Zwischenspeicher zu laden.   Dann mit Grafikprogramm über über Bearbeiten -> Einfügen aufrufen und bearbeiten.")},
    {373, 5, 8, N_("Bei Windows XP ist der Bildschirmausdruck über das Programm pcxgrab.exe möglich, dazu:")},
    {383, 5, 8, N_("1.  pcxgrab.exe aus dem Internet downloaden.")},
    {393, 5, 8, N_("2. Kleine Batch-Datei (3 Zeilen) mit Text-Editor (z.B. NOTEPAD.exe)")},
    {403, 5, 8, N_("   erstellen, z.B. hier netzbogen.bat benennen und speichern, dann")},
    {413, 5, 8, N_("   mit netzbogen.bat das Programm starten, dann")},
    {393, 338, 1, N_("=>  pcxgrab/I")},
    {403, 338, 1, N_("=>  netzbogen.exe")},
    {413, 338, 1, N_("=>  pcxgrab/R")},
    {393, 433, 6, N_("<=  pcxgrab.exe wird gestartet ")},
    {403, 433, 6, N_("<=  tafelwerk-Programm wird gestartet")},
    {413, 433, 6, N_("<=  Ende: pcxgrab.exe wird geschlossen.")},
    {423, 5, 8, N_("3. die gewünschten Seiten jeweils mit 'ALT' + 'G' abspeichern. Eine kleine Tonfolge bestätigt den Vorgang.")},
    {433, 5, 8, N_("   Die gespeicherten Bildschirmseiten erscheinen mit GRAB_01.PCX - GRAB_02.PCX - GRAB_03.PCX usw. im gleichen Verzeichnis.")},
    {443, 5, 8, N_("4. PCX-files mit Grafikprogramm bearbeiten, in *.gif umwandeln o.a.")},
    {453, 5, 6, N_("Achtung: pcxgrab.exe + *.bat-Datei + tafelwerk-Progr. müssen im gleichen Verzeichnis stehen.")},
};

// The rule at y 341 and the white text area under it.
void openHelpBand(Display& d) {
  d.drawLine(0, 341, 639, 341, 8);
  d.fillBox(1, 342, 638, 462, 15);
}

// Prompt, the key that leaves the page (consumed, so the interrupted step
// never sees it), then the band and the prompt blanked.  The blanking of
// x 1..200 keeps the banner text of the menu, which starts at x 222.
void finishHelpPage(Program& program) {
  Display& d = program.display;
  program.text.drawFontText(466, 5, 6, 31, 0, tr("-> Weiter mit beliebiger Taste !"));
  while (d.pollKey().empty()) d.waitPass();
  d.fillBox(1, 341, 638, 462, 15);
  d.fillBox(1, 464, 200, 478, 15);
}

}  // namespace

void showHelpPage1(Program& program) {
  openHelpBand(program.display);
  for (const PageOneLine& line : kPageOneLines) {
    program.text.drawFontText(line.y, 5, line.colour, 35, 1, tr(line.text));
  }
  finishHelpPage(program);
}

void showHelpPage2(Program& program) {
  openHelpBand(program.display);
  for (const PageTwoLine& line : kPageTwoLines) {
    program.text.drawFontText(line.y, line.x, line.colour, 32, 0, tr(line.text));
  }
  finishHelpPage(program);
}

}  // namespace nb
