// SPDX-License-Identifier: GPL-2.0-or-later
// Writes PNG pages showing the four built-in fonts for a person to look at:
// every glyph of each font, enlarged, with its code, and the program's
// layout texts drawn where and as the program draws them.
//
//   font_samples [OUTDIR]      (default: docs)
//
// Pages: OUTDIR/font_samples_1.png ... font_samples_8.png.

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "display/backends/png_snapshot.h"
#include "display/display.h"
#include "textkit/textkit.h"

namespace {

using nb::cp437;

// Nothing to show, no keys, no time: the pages are only drawn and saved.
class StillBackend : public nb::Backend {
 public:
  // Neither the frame nor the key sink is kept, because the pages are read back through
  // Display::frame() when they are saved or magnified.
  void attach(const nb::Frame&, nb::KeySink&) override {}
  void present() override {}
  void waitUntil(std::uint64_t) override {}
  void pump() override {}
  std::uint64_t nowTicks() override { return 0; }
  void queueTone(int, std::uint32_t) override {}
  std::uint64_t tonesEndTick() override { return 0; }
};

// Colour numbers as the drawing calls take them. The enum is unscoped so that a value passes as a
// plain int; 3, 5 and 13 have no name here.
enum Colour {
  kBlack = 0, kBlue = 1, kGreen = 2, kRed = 4, kBrown = 6, kLightGrey = 7, kDarkGrey = 8,
  kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kYellow = 14, kWhite = 15,
};
// Used only as the second argument of setColours. White shapes and text take kWhite instead, so
// the two are not interchangeable.
constexpr int kWhiteCode = 63;

// State shared by all pages: one display that each page clears and redraws, the text kit bound to
// it, and the running page number. The references are not owned, so the display and the kit must
// outlive this object.
struct Specimen {
  nb::Display& d;
  nb::TextKit& text;
  std::string dir;
  // Number of the last page saved. save() raises it before use, so the first file is number 1, and
  // a failed write still uses up its number, which keeps the names of the later pages unchanged.
  int page = 0;
  // Only ever cleared, so one failed page is remembered to the end and decides the exit status.
  bool ok = true;

  // Stores the frame as it stands, so a page calls this after its last drawing step. A failure is
  // reported but does not stop the run; standard output lists only the pages that were written.
  void save() {
    const std::string path = dir + "/font_samples_" + std::to_string(++page) + ".png";
    std::string error;
    if (!nb::writeSnapshotPng(d.frame(), path, &error)) {
      std::cerr << "font_samples: " << error << "\n";
      ok = false;
    } else {
      std::cout << path << "\n";
    }
  }

  void label(int y, int x, int colour, const std::string& utf8) {
    // drawFontText takes y before x, then colour, font slot, letter spacing and text, whereas the
    // box and line calls take x first. The text must already be in the fonts' one-byte codes,
    // hence the conversion from UTF-8.
    text.drawFontText(y, x, colour, 32, 0, cp437(utf8));
  }

  // A short vertical tick marking a column a layout must meet.
  void tick(int x, int y0, int y1, int colour) { d.drawLine(x, y0, x, y1, colour); }

  // Enlarged copy of a screen region, drawn at (x, y) with `scale`.
  void magnify(int sx, int sy, int w, int h, int x, int y, int scale) {
    // The whole region is copied before anything is painted, so the enlargement stays right even
    // if the target overlaps the source. The copy is row by row: with w = 150, pixel (3, 2) is at
    // 2 * 150 + 3 = 303.
    std::vector<std::uint8_t> copy;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) copy.push_back(d.frame().at(sx + i, sy + j));
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        d.fillBox(x + i * scale, y + j * scale, x + i * scale + scale - 1,
                  y + j * scale + scale - 1, copy[j * w + i]);
  }
};

// Capital band of a font, measured from "H".
std::pair<int, int> capitalRows(const nb::FontData& font) {
  // Blank rows are trimmed from both ends, and both returned rows are inclusive: an "H" inked in
  // rows 1 to 6 of an 8-row cell gives {1, 6}. The two bounds stop the loops inside the cell, so a
  // blank "H" gives the last row twice.
  const auto& g = font.glyphs['H'];
  int top = 0, bottom = font.cellHeight - 1;
  while (top < bottom && g.rows[top] == 0) ++top;
  while (bottom > top && g.rows[bottom] == 0) --bottom;
  return {top, bottom};
}

// One page per font: each glyph's advance box enlarged (capital band blue,
// the rest of the cell dark grey), the glyph in white, its code above, and
// the glyph at its real size beside the code.
void glyphPage(Specimen& s, int slot) {
  // The enlarged glyphs are painted straight from this font data, while the real-size ones go
  // through the text kit by slot number. The slot must therefore be registered with the same font
  // for the two to be comparable.
  const nb::FontData& font = *nb::builtinFont(slot);
  // Cells of up to 12 rows are tripled, to 36 pixels at most; taller ones are only doubled to save
  // height.
  const int scale = font.cellHeight > 12 ? 2 : 3;
  const auto [capTop, capBottom] = capitalRows(font);
  s.d.setColours(kWhite, 0);
  s.d.clearScreen();
  std::string heading = "Schrift " + std::to_string(slot) + ":  Zellhöhe " +
                        std::to_string(font.cellHeight) + ",  Großbuchstaben Zeilen " +
                        std::to_string(capTop) + ".." + std::to_string(capBottom) +
                        ",  Codes " + std::to_string(font.firstCode) + ".." +
                        std::to_string(font.lastCode) + "   (" + std::to_string(scale) +
                        "fach vergrößert)";
  s.text.drawFontText(3, 6, kWhite, 35, 1, cp437(heading));

  // Sixteen columns of 40 pixels fill the 640-pixel width.
  constexpr int kCellWidth = 40, kTop = 20;
  // Ten rows for the code number, the enlarged glyph, then a gap of four. An 8-row font at scale 3
  // needs 10 + 24 + 4 = 38.
  const int cellHeight = 10 + font.cellHeight * scale + 4;
  // Counts only the glyphs present, so missing codes leave no holes in the grid. Index 17 lands in
  // column 1 of the second row, at x = 42.
  int index = 0;
  for (int code = 0; code < 256; ++code) {
    const nb::FontGlyph& g = font.glyphs[code];
    if (!g.present) continue;
    const int x = 2 + (index % 16) * kCellWidth;
    const int y = kTop + (index / 16) * cellHeight;
    ++index;
    s.label(y, x, kLightGrey, std::to_string(code));
    // The code is already a font code and must not pass through cp437. Building the string with an
    // explicit length keeps code 0 as one character instead of an empty text.
    s.text.drawFontText(y, x + 20, kLightCyan, slot, 0, std::string(1, static_cast<char>(code)));
    const int gy = y + 10;
    for (int r = 0; r < font.cellHeight; ++r) {
      const int band = r >= capTop && r <= capBottom ? kBlue : kDarkGrey;
      // With a width of 0 the right edge would lie left of the left edge, as box corners are
      // inclusive.
      if (g.width > 0)
        s.d.fillBox(x, gy + r * scale, x + g.width * scale - 1, gy + r * scale + scale - 1, band);
      // Bit 0 of a row is its leftmost pixel: a row value of 5 sets columns 0 and 2. The shift
      // binds tighter than the mask.
      for (int c = 0; c < g.width; ++c)
        if (g.rows[r] >> c & 1u)
          s.d.fillBox(x + c * scale, gy + r * scale, x + c * scale + scale - 1,
                      gy + r * scale + scale - 1, kWhite);
    }
  }
  // Rounds up to whole grid rows, so 16 glyphs take one row and 17 take two, and the samples start
  // below the last one.
  int y = kTop + ((index + 15) / 16) * cellHeight + 6;
  for (const char* sample : {"Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich.",
                             "ÄÖÜ äöü ß «Zitat» ¿Frage? 0123456789 (1, 2 oder 4) X-Achse 10x8"}) {
    // Slot 35 gets the letter spacing of 1 that the help text in helpPageOne uses.
    s.text.drawFontText(y, 6, kYellow, slot, slot == 35 ? 1 : 0, cp437(sample));
    y += font.cellHeight + 4;
  }
  s.save();
}

// The main menu's title bar and banner, and the questions of a sheet with
// their yellow answer boxes.
void menuPage(Specimen& s) {
  s.d.setColours(kDarkGrey, kWhiteCode);
  s.d.clearScreen();
  s.d.fillBox(0, 0, 639, 16, kLightBlue);
  s.text.drawFontText(0, 45, kWhite, 34, 1,
                      ">>>>          Programm  zum Zeichnen von Diagrammen          <<<<");
  // The title starts at x 45, so its mirrored end is 640 - 45 = 595. The tick begins at y 17, just
  // below the bar, and leaves the title uncovered.
  s.tick(595, 17, 22, kRed);  // the title's centred end
  const char* const prompts[] = {
      "Wieviele Oszilloskop-Schirmbilder soll die Seite haben (1, 2 oder 4) ?",
      "Sollen die 2 Schirmbilder nebeneinander (=n) oder untereinander (=u) liegen ?",
      "Welche Farbe soll der Hintergrund haben ?",
      "In welcher Farbe soll das Raster gezeichnet werden ?",
      "Wieviele Pixel Gesamtgröße soll das Diagramm in X-Richtung haben (bis 640) ?",
      "Wieviele Pixel Gesamtgröße soll das Diagramm in Y-Richtung haben (bis 480) ?",
      "Wieviele Teilungen soll die X-Achse pro Quadrant haben ?",
      "Wieviele Teilungen soll die Y-Achse pro Quadrant haben ?",
      "Wieviele Teilungen soll die X-Achse insgesamt haben ?",
      "Wieviele Teilungen soll die Y-Achse insgesamt haben ?",
      "In welcher Höhe vom unteren Rand in Y-Teilungen soll die X-Achse liegen ?",
      "In welcher Breite vom linken Rand in X-Teilungen soll die Y-Achse liegen ?",
  };
  // Text rows are 16 pixels high and counted from 1. Row 3 gives top = 32, with the prompt at y 31
  // and its box from 30 to 48; the twelfth prompt is on row 25, with its box ending at y 400.
  int row = 3;
  for (const char* prompt : prompts) {
    const int top = 16 * (row - 1);
    s.text.drawFontText(top - 1, 20, kDarkGrey, 34, 0, cp437(prompt));
    // Painted after the prompt, so a prompt running past x 549 would disappear under the box.
    s.d.fillBox(550, top - 2, 577, 16 * row, kYellow);
    row += 2;
  }
  // The frame comes after the title bar, which would otherwise cover its upper edge. The strip
  // below stays within it, from y 464 to 478.
  s.d.drawBox(0, 0, 639, 479, kDarkGrey);
  s.d.drawLine(1, 463, 638, 463, kDarkGrey);
  s.d.fillBox(1, 464, 553, 478, kWhite);
  // Byte 13 is joined on after the conversion, so it reaches drawFontText unchanged.
  s.text.drawFontText(466, 222, kDarkGrey, 31, 1,
                      cp437("ein »tafelwerk") + "\r" + cp437("« -Programm"));
  s.tick(554, 464, 478, kRed);  // end of the white strip
  s.save();
}

// Help page 1 (slot 35) and the colour lists of the colour questions.
void helpPageOne(Specimen& s) {
  s.d.setColours(kDarkGrey, kWhiteCode);
  s.d.clearScreen();
  s.text.drawFontText(20, 20, kDarkGrey, 35, 0,
                      cp437("Weiß=ws ;  hellgrau= hg ;  dunkelgrau = dg ;  dunkelgrün = gn ;  "
                            "blaugrün = bg ;  dunkelblau = bl"));
  s.text.drawFontText(36, 20, kDarkGrey, 35, 0,
                      cp437("Weiß=ws ;  schwarz = sw ;  grau = gr ;  orange = or ;  blau = bl"));
  s.label(60, 5, kBlue, "Oben: Farbliste (Schrift 35, Abstand 0).  Unten: Hilfeseite 1 "
                        "(Schrift 35, Abstand 1); rote Marke bei x 626.");
  // Adjacent literals join, so each pair is one text line. A comma between the two halves would
  // make an extra line and push the rest down by 11 pixels.
  const char* const lines[] = {
      "* Mit diesem Programm können Diagramme entworfen werden, in die man dann nach dem "
      "Ausdrucken Kurven ",
      "  (Graphen) einzeichnen kann. Das Programm nimmt damit die mühevolle Arbeit ab, die "
      "Maßstäbe in X- und",
      "  in Y-Richtung nach eigenen Vorgaben zu zeichnen. Dabei kann man wählen zwischen "
      "linearen und logarith-",
      "  mischen Teilungen. Man kann auch die X-Achse unten, mittig oder oben anordnen. Es ist "
      "auch möglich,",
      "  Diagramme von Oszilloskopfeldern (Teilung X/Y 10x8) oder 4-Quadranten-Felder "
      "(Teilungen beliebig) in",
      "  verschieden Farben darzustellen. Sie können nach Ausdruck dann Signale oder Kennlinien "
      "einzeichnen.",
  };
  s.d.drawLine(0, 341, 639, 341, kDarkGrey);
  int y = 345;
  for (const char* line : lines) {
    s.text.drawFontText(y, 5, kDarkGrey, 35, 1, cp437(line));
    y += 11;
  }
  s.tick(626, 342, 343, kRed);
  // Runs beside all six lines: 345 + 6 * 11 - 1 = 410.
  s.tick(627, 345, 410, kLightRed);
  s.text.drawFontText(466, 5, kBrown, 31, 0, cp437("-> Weiter mit beliebiger Taste !"));
  s.tick(175, 464, 478, kRed);
  s.save();
}

// Help page 2 (slot 32) with its three-column example.
void helpPageTwo(Specimen& s) {
  struct Line {
    int y, x, colour;
    const char* text;
  };
  // The columns start at x 5, 338 and 433 and share the rows 393, 403 and 413. The first three
  // entries also serve as the enlarged excerpt, so their place in the list matters.
  const Line lines[] = {
      {343, 5, kDarkGrey, "Die Auflösung der Programme ist VGA (640*480Pixel).  Ausdrucken "
                          "einer Bildschirmseite: Bis Windows 98 mit der 'Druck'-Taste"},
      {353, 5, kDarkGrey, "das Bild in den Zwischenspeicher ablegen. Bei Windows 2000 zuerst "
                          "'ALT+RETURN', dann 'ALT+Druck', um die Bildschirmseite"},
      {363, 5, kDarkGrey, "in den Zwischenspeicher zu laden.   Dann mit Grafikprogramm über "
                          "über Bearbeiten -> Einfügen aufrufen und bearbeiten."},
      {373, 5, kDarkGrey, "Bei Windows XP ist der Bildschirmausdruck über das Programm "
                          "pcxgrab.exe möglich, dazu:"},
      {383, 5, kDarkGrey, "1.  pcxgrab.exe aus dem Internet downloaden."},
      {393, 5, kDarkGrey, "2. Kleine Batch-Datei (3 Zeilen) mit Text-Editor (z.B. NOTEPAD.exe)"},
      {403, 5, kDarkGrey, "   erstellen, z.B. hier netzbogen.bat benennen und speichern, dann"},
      {413, 5, kDarkGrey, "   mit netzbogen.bat das Programm starten, dann"},
      {393, 338, kBlue, "=>  pcxgrab/I"},
      {403, 338, kBlue, "=>  netzbogen.exe"},
      {413, 338, kBlue, "=>  pcxgrab/R"},
      {393, 433, kBrown, "<=  pcxgrab.exe wird gestartet "},
      {403, 433, kBrown, "<=  tafelwerk-Programm wird gestartet"},
      {413, 433, kBrown, "<=  Ende: pcxgrab.exe wird geschlossen."},
      {423, 5, kDarkGrey, "3. die gewünschten Seiten jeweils mit 'ALT' + 'G' abspeichern. Eine "
                          "kleine Tonfolge bestätigt den Vorgang."},
      {433, 5, kDarkGrey, "   Die gespeicherten Bildschirmseiten erscheinen mit GRAB_01.PCX - "
                          "GRAB_02.PCX - GRAB_03.PCX usw. im gleichen Verzeichnis."},
      {443, 5, kDarkGrey, "4. PCX-files mit Grafikprogramm bearbeiten, in *.gif umwandeln o.a."},
      {453, 5, kBrown, "Achtung: pcxgrab.exe + *.bat-Datei + tafelwerk-Progr. müssen im "
                       "gleichen Verzeichnis stehen."},
  };
  s.d.setColours(kDarkGrey, kWhiteCode);
  s.d.clearScreen();
  // The same text enlarged first, so single glyphs can be judged.
  s.label(4, 5, kBlue, "Hilfeseite 2 (Schrift 32, Abstand 0); Ausschnitt dreifach:");
  for (int i = 0; i < 3; ++i)
    s.text.drawFontText(16 + 10 * i, 5, kDarkGrey, 32, 0, cp437(lines[i].text));
  // Reads back the three lines just drawn, at y 16, 26 and 36, so it must follow them. The 210 by
  // 30 source becomes 630 by 90 pixels, ending at x 634 and y 149, above the separator.
  s.magnify(5, 16, 210, 30, 5, 60, 3);
  s.d.drawLine(0, 341, 639, 341, kDarkGrey);
  for (const Line& line : lines)
    s.text.drawFontText(line.y, line.x, line.colour, 32, 0, cp437(line.text));
  s.tick(636, 342, 352, kRed);  // the longest line ends at 635
  // These two ticks stand one pixel left of the second and third columns, along the three rows
  // they share.
  s.tick(337, 392, 421, kLightRed);
  s.tick(432, 392, 421, kLightRed);
  s.text.drawFontText(466, 5, kBrown, 31, 0, cp437("-> Weiter mit beliebiger Taste !"));
  s.save();
}

// The exit question with the Enter symbol and the two blink marks,
// enlarged underneath.
void exitPage(Specimen& s) {
  s.d.setColours(kDarkGrey, kWhiteCode);
  s.d.clearScreen();
  s.label(4, 5, kBlue, "Abfrage beim Verlassen (Schrift 31, Abstand 1) mit Enter-Zeichen aus "
                       "Code 7, 196 und 217; Blinkzeichen ? und ¿ bei x 560.");
  s.label(14, 5, kBlue, "Rote Marken: Lücke x 420..449, \"?\" ab x 480.  Unten vierfach.");
  // The run of blanks in the question leaves room for the Enter symbol, which is put together from
  // three characters. Each is drawn by itself because each needs its own height: 3 down, level,
  // and 1 up.
  auto drawQuestion = [&](int y, int markCode) {
    s.text.drawFontText(
        y, 50, kRed, 31, 1,
        cp437("=>    Wollen Sie das Programm wirklich verlassen  j oder      / n  ? "));
    s.text.drawFontText(y + 3, 425, kRed, 31, 1, "\x07");
    s.text.drawFontText(y, 429, kRed, 31, 1, cp437("─"));
    s.text.drawFontText(y - 1, 435, kRed, 31, 1, cp437("┘"));
    s.text.drawFontText(y, 560, kRed, 31, 0, std::string(1, static_cast<char>(markCode)));
  };
  drawQuestion(40, '?');
  // 168 is the code page 437 number of the inverted question mark, handed over as a raw byte.
  drawQuestion(60, 168);
  // The ticks start at y 76, right below the region magnified next (y 36 to 75), so they do not
  // show up in the enlargement.
  for (int x : {420, 449, 480}) s.tick(x, 76, 79, kLightRed);
  // Covers both questions from x 370 to 519, which takes in the gap and the "?" but not the marks
  // at x 560. Column 420 appears at 20 + 50 * 4 = 220.
  s.magnify(370, 36, 150, 40, 20, 90, 4);
  drawQuestion(440, '?');
  s.save();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "docs";
  StillBackend backend;
  nb::Display display(backend);
  nb::TextKit text(display);
  text.startTextKit();
  // Every page picks its font by slot number, so all four are registered before the first page is
  // drawn.
  for (int slot : {31, 32, 34, 35}) text.registerFont(slot, *nb::builtinFont(slot));
  display.setGraphicsMode();

  Specimen s{display, text, dir};
  // The order of the calls sets the file numbers: slots 31, 32, 34 and 35 become pages 1 to 4, the
  // menu 5, the help pages 6 and 7, the exit question 8.
  for (int slot : {31, 32, 34, 35}) glyphPage(s, slot);
  menuPage(s);
  helpPageOne(s);
  helpPageTwo(s);
  exitPage(s);
  // Checked only after all pages have been tried, so a status of 1 can go with some pages written.
  return s.ok ? 0 : 1;
}
