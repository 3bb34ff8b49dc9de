// SPDX-License-Identifier: GPL-2.0-or-later
// The two help pages over the menu: where their lines stand, in which
// colours, and what the screen looks like once a page has been left.
// Glyph shapes are the fonts' business; these tests look at rows, columns
// and colours only.
#include <gtest/gtest.h>

#include <set>

#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

struct Rect {
  int left, top, right, bottom;  // edges included
};

int countColour(const HeadlessRun& run, Rect r, int colour) {
  int n = 0;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) n += run.pixel(x, y) == colour;
  }
  return n;
}

std::set<int> coloursIn(const HeadlessRun& run, Rect r) {
  std::set<int> colours;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) colours.insert(run.pixel(x, y));
  }
  return colours;
}

// Leftmost and rightmost column holding `colour` in the rows, or {-1, -1}.
std::pair<int, int> inkColumns(const HeadlessRun& run, Rect r, int colour) {
  int first = -1, last = -1;
  for (int x = r.left; x <= r.right; ++x) {
    for (int y = r.top; y <= r.bottom; ++y) {
      if (run.pixel(x, y) == colour) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

bool rowIsAll(const HeadlessRun& run, int y, int left, int right, int colour) {
  for (int x = left; x <= right; ++x) {
    if (run.pixel(x, y) != colour) return false;
  }
  return true;
}

// The rule across the full width and the prompt "-> Weiter mit beliebiger
// Taste !" in the left part of the banner strip, the banner text untouched.
void expectRuleAndPrompt(const HeadlessRun& run, const HeadlessRun& menu) {
  EXPECT_TRUE(rowIsAll(run, 341, 0, 639, 8));
  const Rect prompt{1, 464, 200, 478};
  EXPECT_EQ(coloursIn(run, prompt), (std::set<int>{6, 15}));
  const auto [first, last] = inkColumns(run, Rect{1, 466, 200, 477}, 6);
  EXPECT_GE(first, 5);
  EXPECT_LE(last, 200);
  EXPECT_EQ(countColour(run, Rect{1, 464, 200, 465}, 6), 0);  // drawn from y 466
  EXPECT_EQ(countColour(run, Rect{1, 478, 200, 478}, 6), 0);  // in a 12-row cell
  for (int y = 464; y <= 479; ++y) {
    for (int x = 201; x <= 639; ++x) {
      ASSERT_EQ(run.pixel(x, y), menu.pixel(x, y)) << "banner changed at " << x << "," << y;
    }
  }
}

// The screen above the band is the menu's, except the blinking mark, which
// may be caught in either phase.
void expectMenuAboveBand(const HeadlessRun& run, const HeadlessRun& menu) {
  for (int y = 0; y <= 340; ++y) {
    for (int x = 0; x <= 639; ++x) {
      if (y >= 112 && y < 128 && x >= 328 && x < 336) continue;  // row 8, column 42
      ASSERT_EQ(run.pixel(x, y), menu.pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(run.pixel(0, 400), 8);  // frame beside the band
  EXPECT_EQ(run.pixel(639, 400), 8);
}

TEST(HelpPage1, LinesStandAtTheirRowsFromX5InDarkGrey) {
  const auto menu = runScript("");
  const auto run = runScript("{F1}");
  EXPECT_EQ(run.tones(), "");  // no key reached the menu
  expectMenuAboveBand(run, menu);
  expectRuleAndPrompt(run, menu);

  const Rect area{1, 342, 638, 462};
  EXPECT_EQ(coloursIn(run, area), (std::set<int>{8, 15}));
  // Six lines 11 pixels apart in 12-row cells: rows y+1..y+9 belong to one
  // line alone, and every line has ink there.
  for (int y : {345, 356, 367, 378, 389, 400}) {
    const Rect own{1, y + 1, 638, y + 9};
    EXPECT_GT(countColour(run, own, 8), 100) << "line at y " << y;
    const auto [first, last] = inkColumns(run, own, 8);
    EXPECT_GE(first, 5) << "line at y " << y;
    EXPECT_LT(last, 639) << "line at y " << y;
  }
  EXPECT_EQ(countColour(run, Rect{1, 342, 638, 344}, 8), 0);  // above the first line
  EXPECT_EQ(countColour(run, Rect{1, 412, 638, 462}, 8), 0);  // below the last cell
  EXPECT_EQ(countColour(run, Rect{1, 342, 4, 462}, 8), 0);    // left of x 5
}

TEST(HelpPage2, LinesAndTheTwoExampleColumns) {
  const auto menu = runScript("");
  const auto run = runScript("{F2}");
  EXPECT_EQ(run.tones(), "");  // no key reached the menu
  expectMenuAboveBand(run, menu);
  expectRuleAndPrompt(run, menu);

  EXPECT_EQ(coloursIn(run, Rect{1, 342, 638, 462}), (std::set<int>{1, 6, 8, 15}));
  // Lines 10 pixels apart in 8-row cells: ink in the cell, the two rows
  // under it white.
  const int line_rows[] = {343, 353, 363, 373, 383, 393, 403, 413, 423, 433, 443, 453};
  for (int y : line_rows) {
    const Rect cell{1, y, 638, y + 7};
    const int ink = 638 * 8 - countColour(run, cell, 15);
    EXPECT_GT(ink, 50) << "line at y " << y;
    EXPECT_TRUE(rowIsAll(run, y + 8, 1, 638, 15)) << "gap under the line at y " << y;
    EXPECT_TRUE(rowIsAll(run, y + 9, 1, 638, 15)) << "gap under the line at y " << y;
  }
  EXPECT_TRUE(rowIsAll(run, 342, 1, 638, 15));

  // The batch-file example: dark grey left of x 338, blue from 338 to
  // before 433, brown from 433; every line of it has all three.
  for (int y : {393, 403, 413}) {
    const Rect line{1, y, 638, y + 7};
    const auto grey = inkColumns(run, line, 8);
    const auto blue = inkColumns(run, line, 1);
    const auto brown = inkColumns(run, line, 6);
    EXPECT_GE(grey.first, 5) << y;
    EXPECT_LT(grey.second, 338) << y;
    EXPECT_GE(blue.first, 338) << y;
    EXPECT_LT(blue.second, 433) << y;
    EXPECT_GE(brown.first, 433) << y;
    EXPECT_LT(brown.second, 640) << y;
  }
  // Every other line is dark grey from x 5, except the brown warning at
  // the bottom.
  for (int y : {343, 353, 363, 373, 383, 423, 433, 443}) {
    const Rect line{1, y, 638, y + 7};
    EXPECT_EQ(coloursIn(run, line), (std::set<int>{8, 15})) << y;
    EXPECT_GE(inkColumns(run, line, 8).first, 5) << y;
    EXPECT_GT(countColour(run, line, 8), 100) << y;
  }
  const Rect warning{1, 453, 638, 460};
  EXPECT_EQ(coloursIn(run, warning), (std::set<int>{6, 15}));
  EXPECT_GE(inkColumns(run, warning, 6).first, 5);
}

// The band as the pages must draw it, rendered from the texts and places of
// the two pages on a fresh screen with the program's fonts: any text,
// position, font, spacing or colour that differs shows as a pixel.
struct PageLine {
  int y, x, colour, slot, spacing;
  const char* text;
};

constexpr PageLine kExpectedPage1[] = {
    {345, 5, 8, 35, 1, "* Mit diesem Programm können Diagramme entworfen werden, in die man dann nach dem Ausdrucken Kurven "},
    {356, 5, 8, 35, 1, "  (Graphen) einzeichnen kann. Das Programm nimmt damit die mühevolle Arbeit ab, die Maßstäbe in X- und"},
    {367, 5, 8, 35, 1, "  in Y-Richtung nach eigenen Vorgaben zu zeichnen. Dabei kann man wählen zwischen linearen und logarith-"},
    {378, 5, 8, 35, 1, "  mischen Teilungen. Man kann auch die X-Achse unten, mittig oder oben anordnen. Es ist auch möglich,"},
    {389, 5, 8, 35, 1, "  Diagramme von Oszilloskopfeldern (Teilung X/Y 10x8) oder 4-Quadranten-Felder (Teilungen beliebig) in"},
    {400, 5, 8, 35, 1, "  verschieden Farben darzustellen. Sie können nach Ausdruck dann Signale oder Kennlinien einzeichnen."},
};

constexpr PageLine kExpectedPage2[] = {
    {343, 5, 8, 32, 0, "Die Auflösung der Programme ist VGA (640*480Pixel).  Ausdrucken einer Bildschirmseite: Bis Windows 98 mit der 'Druck'-Taste"},
    {353, 5, 8, 32, 0, "das Bild in den Zwischenspeicher ablegen. Bei Windows 2000 zuerst 'ALT+RETURN', dann 'ALT+Druck', um die Bildschirmseite"},
    {363, 5, 8, 32, 0, "in den Zwischenspeicher zu laden.   Dann mit Grafikprogramm über über Bearbeiten -> Einfügen aufrufen und bearbeiten."},
    {373, 5, 8, 32, 0, "Bei Windows XP ist der Bildschirmausdruck über das Programm pcxgrab.exe möglich, dazu:"},
    {383, 5, 8, 32, 0, "1.  pcxgrab.exe aus dem Internet downloaden."},
    {393, 5, 8, 32, 0, "2. Kleine Batch-Datei (3 Zeilen) mit Text-Editor (z.B. NOTEPAD.exe)"},
    {403, 5, 8, 32, 0, "   erstellen, z.B. hier netzbogen.bat benennen und speichern, dann"},
    {413, 5, 8, 32, 0, "   mit netzbogen.bat das Programm starten, dann"},
    {393, 338, 1, 32, 0, "=>  pcxgrab/I"},
    {403, 338, 1, 32, 0, "=>  netzbogen.exe"},
    {413, 338, 1, 32, 0, "=>  pcxgrab/R"},
    {393, 433, 6, 32, 0, "<=  pcxgrab.exe wird gestartet "},
    {403, 433, 6, 32, 0, "<=  tafelwerk-Programm wird gestartet"},
    {413, 433, 6, 32, 0, "<=  Ende: pcxgrab.exe wird geschlossen."},
    {423, 5, 8, 32, 0, "3. die gewünschten Seiten jeweils mit 'ALT' + 'G' abspeichern. Eine kleine Tonfolge bestätigt den Vorgang."},
    {433, 5, 8, 32, 0, "   Die gespeicherten Bildschirmseiten erscheinen mit GRAB_01.PCX - GRAB_02.PCX - GRAB_03.PCX usw. im gleichen Verzeichnis."},
    {443, 5, 8, 32, 0, "4. PCX-files mit Grafikprogramm bearbeiten, in *.gif umwandeln o.a."},
    {453, 5, 6, 32, 0, "Achtung: pcxgrab.exe + *.bat-Datei + tafelwerk-Progr. müssen im gleichen Verzeichnis stehen."},
};

template <std::size_t N>
void expectBandAsRendered(const HeadlessRun& run, const PageLine (&lines)[N]) {
  test::TestDisplay t;
  Program reference(t.display);
  reference.text.startTextKit();
  for (int slot : {31, 32, 34, 35}) reference.text.registerFont(slot, *builtinFont(slot));
  t.display.setGraphicsMode();
  t.display.drawLine(0, 341, 639, 341, 8);
  t.display.fillBox(1, 342, 638, 462, 15);
  t.display.fillBox(1, 464, 200, 478, 15);
  for (const PageLine& line : lines) {
    reference.text.drawFontText(line.y, line.x, line.colour, line.slot, line.spacing,
                                cp437(line.text));
  }
  reference.text.drawFontText(466, 5, 6, 31, 0, "-> Weiter mit beliebiger Taste !");
  const Frame& want = t.display.frame();
  int differing = 0;
  for (int y = 341; y <= 478; ++y) {
    if (y == 463) continue;  // the menu's line above the banner strip
    const int right = y < 463 ? 638 : 200;
    for (int x = 1; x <= right; ++x) differing += run.pixel(x, y) != want.at(x, y);
  }
  EXPECT_EQ(differing, 0);
}

TEST(HelpPages, BandIsExactlyTheTextsAtTheirPlaces) {
  expectBandAsRendered(runScript("{F1}"), kExpectedPage1);
  expectBandAsRendered(runScript("{F2}"), kExpectedPage2);
  // Over a finished sheet the band looks the same.
  expectBandAsRendered(runScript("74{Enter}bl{Enter}or{Enter}{F2}"), kExpectedPage2);
}

// Finished sheets of the items that draw over the band or stop above it,
// on white and on dark backgrounds.
const char* const kFinishedSheets[] = {
    "71{Enter}ws{Enter}sw{Enter}",
    "74{Enter}bl{Enter}or{Enter}",
    "72{Enter}u{Enter}gn{Enter}ws{Enter}",
    "8400{Enter}300{Enter}5{Enter}3{Enter}bl{Enter}or{Enter}",
    "9600{Enter}200{Enter}12{Enter}8{Enter}2{Enter}3{Enter}bl{Enter}or{Enter}",
    "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}",
    "3m4{Enter}6{Enter}Titel{Enter}V{Enter}",
};

TEST(HelpPages, OverAFinishedSheetAndTheSheetKeepsWaiting) {
  for (const std::string sheet : kFinishedSheets) {
    const auto plain = runScript(sheet);
    ASSERT_NE(plain.cellText(17, 3, 8), "    ENDE") << sheet;  // a sheet, not the menu
    for (const std::string key : {"{F1}", "{F2}"}) {
      SCOPED_TRACE(sheet + key);
      const auto shown = runScript(sheet + key);
      EXPECT_TRUE(rowIsAll(shown, 341, 0, 639, 8));
      EXPECT_EQ(coloursIn(shown, Rect{1, 342, 638, 462}),
                key == "{F1}" ? (std::set<int>{8, 15}) : (std::set<int>{1, 6, 8, 15}));
      // Outside the band the sheet stays; the prompt is drawn into it.
      EXPECT_GT(countColour(shown, Rect{5, 466, 200, 477}, 6), 50);
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          const bool covered = y >= 341 && y <= 462 && (y == 341 || (x >= 1 && x <= 638));
          const bool prompt = y >= 466 && y <= 477 && x >= 5 && x <= 200 && shown.pixel(x, y) == 6;
          if (!covered && !prompt) {
            ASSERT_EQ(shown.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
          }
        }
      }

      // Left with a key: the band and the prompt strip are white, the rule
      // leaves its two end pixels, everything else is the sheet's.
      const auto left = runScript(sheet + key + "x");
      EXPECT_EQ(left.display->frame().backgroundCode, plain.display->frame().backgroundCode);
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          int want = plain.pixel(x, y);
          if ((y >= 341 && y <= 462 && x >= 1 && x <= 638) ||
              (y >= 464 && y <= 478 && x >= 1 && x <= 200)) {
            want = 15;
          } else if (y == 341) {
            want = 8;
          }
          ASSERT_EQ(left.pixel(x, y), want) << x << "," << y;
        }
      }
      // The key was the page's: only the next one ends the sheet's wait.
      const auto back = runScript(sheet + key + "xy");
      EXPECT_EQ(back.cellText(17, 3, 8), "    ENDE");
      EXPECT_EQ(back.display->frame().backgroundCode, 63);
      EXPECT_EQ(back.tones(), "");
    }
  }
}

// After a page is left the band is white, the rule survives only in its
// two end pixels on the frame, the prompt is gone and the banner stays.
void expectPageLeftOnMenu(const HeadlessRun& run, const HeadlessRun& menu) {
  expectMenuAboveBand(run, menu);
  EXPECT_EQ(run.pixel(0, 341), 8);
  EXPECT_EQ(run.pixel(639, 341), 8);
  EXPECT_EQ(coloursIn(run, Rect{1, 341, 638, 462}), (std::set<int>{15}));
  EXPECT_EQ(coloursIn(run, Rect{1, 464, 200, 478}), (std::set<int>{15}));
  for (int y = 463; y <= 479; ++y) {
    for (int x = 0; x <= 639; ++x) {
      if (x >= 1 && x <= 200 && y >= 464 && y <= 478) continue;
      ASSERT_EQ(run.pixel(x, y), menu.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(HelpPages, LeavingAPageOnTheMenuBlanksTheBandAndTheMenuGoesOn) {
  const auto menu = runScript("");
  for (const char* script : {"{F1}x", "{F2}x", "{F1}{Enter}", "{F2}0", "{F1}{F3}"}) {
    SCOPED_TRACE(script);
    const auto run = runScript(script);
    // The key that left the page never reached the menu: no exit question.
    EXPECT_EQ(run.tones(), "");
    expectPageLeftOnMenu(run, menu);
    // The key question keeps blinking at row 8, column 42.
    const std::string mark = run.cellText(8, 42, 1);
    EXPECT_TRUE(mark == "?" || mark == "\xA8") << static_cast<int>(mark[0]);
  }
}

TEST(HelpPages, MenuKeyAfterAPageIsServedAsUsual) {
  // The first key leaves the page, the second is the menu's.
  const auto run = runScript("{F1}x0");
  EXPECT_EQ(run.cellText(8, 42, 3), " 0 ");
  EXPECT_FALSE(run.tones().empty());  // the exit question's opening cue
}

}  // namespace
}  // namespace nb
