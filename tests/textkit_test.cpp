// SPDX-License-Identifier: GPL-2.0-or-later
// The four built-in fonts (metrics, glyph set, the widths the program's
// layouts depend on), the drawing rules of the text kit and the font
// generator's refusal of broken BDF files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/display.h"
#include "support/test_display.h"
#include "textkit/textkit.h"

namespace nb {
namespace {

// Slot 33 lies inside this range but has no built-in font, so loops must take the slots from this
// list and not count from 31 to 35.
constexpr int kSlots[] = {31, 32, 34, 35};

// Bit 0 of a row is the leftmost column, so column 3 tests the bit of value 8. The range checks
// come first: they keep the shift below the 32 bits of a row and the row index inside the glyph.
bool pixel(const FontGlyph& g, int column, int row) {
  return column >= 0 && column < 32 && row >= 0 && row < 16 && (g.rows[row] >> column & 1u);
}

// The cast matters for codes above 127: where char is signed they would index before the table.
// The slot must be one of kSlots, because the font pointer is not checked.
int glyphWidth(int slot, char c) {
  return builtinFont(slot)->glyphs[static_cast<unsigned char>(c)].width;
}

// Ends where the program's layouts measure: the last column of the last
// glyph's width box, trailing spacing not counted.
int endOf(const TextKit& kit, int slot, int spacing, int x, const std::string& text) {
  // textAdvance counts the spacing after the last character too, so it is taken off again, and the
  // 1 turns a width into a last column. One glyph 4 wide at x 5 with spacing 1 advances 5 and ends
  // at 5 + 5 - 1 - 1 = 8, covering columns 5 to 8.
  return x + kit.textAdvance(slot, spacing, text) - spacing - 1;
}

// Gives each test a fresh screen and a kit with the four built-in fonts registered. The screen is
// declared before the kit because the kit is constructed from its display, and members are built
// in order of declaration.
class TextKitTest : public ::testing::Test {
 protected:
  // startTextKit drops earlier registrations, so it has to run before the fonts are registered.
  void SetUp() override {
    kit.startTextKit();
    for (int slot : kSlots) kit.registerFont(slot, *builtinFont(slot));
  }
  // Takes x first, while drawFontText takes the row first: a text drawn with (443, 425, ...)
  // starts at at(425, 443).
  int at(int x, int y) const { return test::pixelAt(screen.display, x, y); }
  // Copies the frame into a vector so that it compares directly with the expected images, which
  // are row by row vectors of kScreenWidth * kScreenHeight colours.
  std::vector<std::uint8_t> pixels() const {
    const auto& p = screen.display.frame().pixels;
    return {p.begin(), p.end()};
  }

  test::TestDisplay screen;
  TextKit kit{screen.display};
};

// ---- Metrics ---------------------------------------------------------------

struct Metrics {
  // capTop and capBottom are the first and last cell row, counted from 0, that the letters A to Z
  // ink. The last three are glyph widths: the blank, the digits other than 1, and the 1, which is
  // narrower.
  int slot, cellHeight, capTop, capBottom, firstCode, lastCode, blank, digit, one;
};

TEST(BuiltinFonts, MeetTheMetricsTable) {
  const Metrics table[] = {
      {31, 12, 1, 9, 0, 255, 4, 7, 5},
      {32, 8, 0, 6, 0, 255, 4, 6, 4},
      {34, 16, 3, 12, 0, 225, 8, 7, 5},
      {35, 12, 1, 9, 0, 225, 3, 6, 4},
  };
  for (const Metrics& m : table) {
    SCOPED_TRACE("slot " + std::to_string(m.slot));
    const FontData* font = builtinFont(m.slot);
    // Stops the test here on a missing font, since the lines below dereference the pointer.
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->cellHeight, m.cellHeight);
    EXPECT_EQ(font->firstCode, m.firstCode);
    EXPECT_EQ(font->lastCode, m.lastCode);
    // Both start values lie outside rows 0 to 15, so a font without any ink in its capitals fails
    // the comparison instead of matching by chance.
    int top = 99, bottom = -1;
    // The extremes are taken over all 26 letters together, so one letter that reaches a row higher
    // or lower than the table allows is enough to fail.
    for (char c = 'A'; c <= 'Z'; ++c)
      for (int r = 0; r < 16; ++r)
        if (font->glyphs[static_cast<unsigned char>(c)].rows[r]) {
          top = std::min(top, r);
          bottom = std::max(bottom, r);
        }
    EXPECT_EQ(top, m.capTop);
    EXPECT_EQ(bottom, m.capBottom);
    EXPECT_EQ(glyphWidth(m.slot, ' '), m.blank);
    for (char d = '0'; d <= '9'; ++d)
      EXPECT_EQ(glyphWidth(m.slot, d), d == '1' ? m.one : m.digit) << "digit " << d;
  }
  // A slot without a font yields null, not some substitute font.
  EXPECT_EQ(builtinFont(33), nullptr);
  EXPECT_EQ(builtinFont(0), nullptr);
}

// Lists the printable ASCII codes plus umlauts, sharp s, guillemets and the inverted question mark
// in code page 437. Slot 31 also needs the arrowhead (7), the sign in the banner (13) and the line
// pieces 196 and 217 for the Enter symbol.
std::vector<int> requiredCodes(int slot) {
  std::vector<int> codes;
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int c : {132, 148, 129, 142, 153, 154, 225, 174, 175, 168}) codes.push_back(c);
  if (slot == 31)
    for (int c : {7, 13, 196, 217}) codes.push_back(c);
  return codes;
}

TEST(BuiltinFonts, DrawEveryRequiredCharacterDistinctlyInsideItsBox) {
  for (int slot : kSlots) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const FontData& font = *builtinFont(slot);
    for (int code : requiredCodes(slot)) {
      const FontGlyph& g = font.glyphs[code];
      EXPECT_TRUE(g.present) << "code " << code;
      bool ink = false;
      for (int r = 0; r < 16; ++r) ink = ink || g.rows[r] != 0;
      // The blank must exist and have a width, yet ink nothing; each other required code must ink
      // something.
      EXPECT_EQ(ink, code != 32) << "code " << code;
      EXPECT_GT(g.width, 0) << "code " << code;
    }
    // Every glyph the font has, required or not, stays inside its width and
    // the cell, and no two are drawn alike (no copied placeholders).
    std::set<std::pair<int, std::array<std::uint32_t, 16>>> shapes;
    // Walks the whole code range, not just the required codes, so a glyph added outside firstCode
    // to lastCode is found as well.
    for (int code = 0; code < 256; ++code) {
      const FontGlyph& g = font.glyphs[code];
      // Absent codes are passed over before the shape check, where their equally empty entries
      // would count as repeats.
      if (!g.present) continue;
      EXPECT_GE(code, font.firstCode);
      EXPECT_LE(code, font.lastCode);
      for (int r = 0; r < 16; ++r) {
        // Has a bit set for each column right of the width box: for width 5 the inner term is 31,
        // and its complement leaves bits 5 to 31. Width 32 is handled apart because shifting a
        // 32-bit value by 32 is undefined.
        const std::uint32_t outside = g.width >= 32 ? 0 : ~((std::uint32_t{1} << g.width) - 1);
        EXPECT_EQ(g.rows[r] & outside, 0u) << "code " << code << " row " << r;
        // Ink below the cell would never be compared by the drawing tests, which read cellHeight
        // rows only, so it is ruled out here.
        if (r >= font.cellHeight) {
          EXPECT_EQ(g.rows[r], 0u) << "code " << code << " row " << r;
        }
      }
      // insert reports false when the same width and rows are already in the set. Two glyphs with
      // equal rows but different widths count as distinct.
      EXPECT_TRUE(shapes.insert({g.width, g.rows}).second) << "code " << code << " repeats a glyph";
    }
  }
}

TEST(BuiltinFonts, ArrowheadIsASolidTrianglePointingLeft) {
  const FontGlyph& g = builtinFont(31)->glyphs[7];
  int left = 99, right = -1, top = 99, bottom = -1;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 32; ++c)
      if (pixel(g, c, r)) {
        left = std::min(left, c), right = std::max(right, c);
        top = std::min(top, r), bottom = std::max(bottom, r);
      }
  // The checks below index seven row entries, so a wrong box size ends the test at once.
  ASSERT_EQ(right - left + 1, 5);
  ASSERT_EQ(bottom - top + 1, 7);
  const int middle = top + 3;
  std::vector<int> starts;
  for (int r = top; r <= bottom; ++r) {
    // Walks left from the back edge while pixels are set, so start is the left end of the solid
    // run that touches the back. Ink further left than that would be separated by a gap, which the
    // next loop rejects.
    int start = right;
    while (start > left && pixel(g, start - 1, r)) --start;
    for (int c = left; c < start; ++c) EXPECT_FALSE(pixel(g, c, r)) << "gap in row " << r;
    EXPECT_TRUE(pixel(g, right, r)) << "row " << r << " does not reach the back";
    starts.push_back(start - left);
  }
  // starts holds each row's distance from the left edge, top to bottom. Offsets such as 3, 2, 1,
  // 0, 1, 2, 3 pass: mirrored about the fourth row, strictly falling towards it, and 0 at the tip.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(starts[i], starts[6 - i]) << "not symmetric";
  for (int i = 0; i < 3; ++i) EXPECT_GT(starts[i], starts[i + 1]) << "edge not slanting";
  EXPECT_EQ(starts[3], 0);
  // The Enter symbol draws this glyph at y 443, so a tip on cell row 3 lands on row 446, where the
  // shaft runs.
  EXPECT_EQ(middle, 3) << "the Enter symbol expects the tip on cell row 3";
}

// ---- Layout widths ----------------------------------------------------------

struct Layout {
  // Names the case in failure messages; the prompts use their own text for it.
  const char* what;
  int slot, spacing, x;
  std::string text;
  int lowest, highest;  // allowed range of the end column
};

std::vector<Layout> layoutCases() {
  // A lowest value of 0 leaves just the upper limit in force, while equal limits demand an exact
  // end column. The "\r" in the banner is code 13, drawn as a glyph of slot 31 and not a line
  // break. For the prompts, 547 leaves columns 548 and 549 free before the answer box.
  std::vector<Layout> cases = {
      {"title", 34, 1, 45,
       cp437(">>>>          Programm  zum Zeichnen von Diagrammen          <<<<"), 592, 598},
      {"colour list 1", 35, 0, 20,
       cp437("Weiß=ws ;  hellgrau= hg ;  dunkelgrau = dg ;  dunkelgrün = gn ;  blaugrün = bg ; "
             " dunkelblau = bl"),
       0, 639},
      {"colour list 2", 35, 0, 20,
       cp437("Weiß=ws ;  schwarz = sw ;  grau = gr ;  orange = or ;  blau = bl"), 0, 639},
      {"banner", 31, 1, 222, cp437("ein »tafelwerk") + "\r" + cp437("« -Programm"), 0, 553},
      {"continue prompt", 31, 0, 5, cp437("-> Weiter mit beliebiger Taste !"), 174, 174},
  };
  // The answer box starts at x 550; a prompt ends two columns before it.
  for (const char* prompt :
       {"Wieviele Oszilloskop-Schirmbilder soll die Seite haben (1, 2 oder 4) ?",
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
        "In welcher Breite vom linken Rand in X-Teilungen soll die Y-Achse liegen ?"})
    cases.push_back({prompt, 34, 0, 20, cp437(prompt), 0, 547});
  return cases;
}

// Adjacent literals join into one line and a comma ends it, which makes six lines. The wording is
// measured letter by letter, trailing blanks included, so editing it can shift the end columns
// tested below.
const char* const kHelpPage1[] = {
    "* Mit diesem Programm können Diagramme entworfen werden, in die man dann nach dem "
    "Ausdrucken Kurven ",
    "  (Graphen) einzeichnen kann. Das Programm nimmt damit die mühevolle Arbeit ab, die "
    "Maßstäbe in X- und",
    "  in Y-Richtung nach eigenen Vorgaben zu zeichnen. Dabei kann man wählen zwischen linearen "
    "und logarith-",
    "  mischen Teilungen. Man kann auch die X-Achse unten, mittig oder oben anordnen. Es ist "
    "auch möglich,",
    "  Diagramme von Oszilloskopfeldern (Teilung X/Y 10x8) oder 4-Quadranten-Felder (Teilungen "
    "beliebig) in",
    "  verschieden Farben darzustellen. Sie können nach Ausdruck dann Signale oder Kennlinien "
    "einzeichnen.",
};

// x is the start column and highest the last column the text may reach.
struct HelpLine {
  int x;
  const char* text;
  int highest;
};

// In the three-column part each limit is one less than the next column's start: 337 before 338,
// and 432 before 433.
const HelpLine kHelpPage2[] = {
    {5, "Die Auflösung der Programme ist VGA (640*480Pixel).  Ausdrucken einer "
        "Bildschirmseite: Bis Windows 98 mit der 'Druck'-Taste", 639},
    {5, "das Bild in den Zwischenspeicher ablegen. Bei Windows 2000 zuerst 'ALT+RETURN', dann "
        "'ALT+Druck', um die Bildschirmseite", 639},
    {5, "in den Zwischenspeicher zu laden.   Dann mit Grafikprogramm über über Bearbeiten -> "
        "Einfügen aufrufen und bearbeiten.", 639},
    {5, "Bei Windows XP ist der Bildschirmausdruck über das Programm pcxgrab.exe möglich, dazu:",
     639},
    {5, "1.  pcxgrab.exe aus dem Internet downloaden.", 639},
    // The batch-file example: three columns side by side.
    {5, "2. Kleine Batch-Datei (3 Zeilen) mit Text-Editor (z.B. NOTEPAD.exe)", 337},
    {5, "   erstellen, z.B. hier netzbogen.bat benennen und speichern, dann", 337},
    {5, "   mit netzbogen.bat das Programm starten, dann", 337},
    {338, "=>  pcxgrab/I", 432},
    {338, "=>  netzbogen.exe", 432},
    {338, "=>  pcxgrab/R", 432},
    {433, "<=  pcxgrab.exe wird gestartet ", 639},
    {433, "<=  tafelwerk-Programm wird gestartet", 639},
    {433, "<=  Ende: pcxgrab.exe wird geschlossen.", 639},
    {5, "3. die gewünschten Seiten jeweils mit 'ALT' + 'G' abspeichern. Eine kleine Tonfolge "
        "bestätigt den Vorgang.", 639},
    {5, "   Die gespeicherten Bildschirmseiten erscheinen mit GRAB_01.PCX - GRAB_02.PCX - "
        "GRAB_03.PCX usw. im gleichen Verzeichnis.", 639},
    {5, "4. PCX-files mit Grafikprogramm bearbeiten, in *.gif umwandeln o.a.", 639},
    {5, "Achtung: pcxgrab.exe + *.bat-Datei + tafelwerk-Progr. müssen im gleichen Verzeichnis "
        "stehen.", 639},
};

TEST_F(TextKitTest, LayoutTextsFitWhereTheProgramPutsThem) {
  for (const Layout& c : layoutCases()) {
    const int end = endOf(kit, c.slot, c.spacing, c.x, c.text);
    EXPECT_GE(end, c.lowest) << c.what;
    EXPECT_LE(end, c.highest) << c.what;
  }
}

// Checks the longest line of each page for equality, so a font that becomes narrower fails as well
// as one that becomes wider.
TEST_F(TextKitTest, HelpPageLinesFillTheirWidthExactly) {
  int longest = 0;
  for (const char* line : kHelpPage1) {
    const int end = endOf(kit, 35, 1, 5, cp437(line));
    EXPECT_LE(end, 626) << line;
    longest = std::max(longest, end);
  }
  EXPECT_EQ(longest, 626);

  // The second page is measured on its own, with another font and no spacing.
  longest = 0;
  for (const HelpLine& line : kHelpPage2) {
    const int end = endOf(kit, 32, 0, line.x, cp437(line.text));
    EXPECT_LE(end, line.highest) << line.text;
    longest = std::max(longest, end);
  }
  EXPECT_EQ(longest, 635);
}

TEST_F(TextKitTest, ExitQuestionLeavesTheGapForTheEnterSymbol) {
  const std::string before = cp437("=>    Wollen Sie das Programm wirklich verlassen  j oder");
  // The question starts at x 50, so 50 plus the advance is the column where the next character
  // begins.
  EXPECT_EQ(50 + kit.textAdvance(31, 1, before), 420);  // first of the six blanks
  // The stretch from 420 to 480 is six blanks of 4 + 1 columns, 30 in all, then three more blanks
  // for 15, and "/" and "n" with 13 columns of glyph and 2 of spacing.
  EXPECT_EQ(50 + kit.textAdvance(31, 1, before + "      / n  "), 480);  // the "?"
  EXPECT_EQ(glyphWidth(31, '/') + glyphWidth(31, 'n'), 13);
}

TEST_F(TextKitTest, EnterSymbolPiecesJoinIntoOneShape) {
  constexpr int kRed = 4;
  kit.drawFontText(443, 425, kRed, 31, 1, "\x07");
  kit.drawFontText(440, 429, kRed, 31, 1, cp437("─"));
  kit.drawFontText(439, 435, kRed, 31, 1, cp437("┘"));

  // Filled row by row, so the first entry is the topmost red pixel; the flood fill starts there.
  std::vector<std::pair<int, int>> set;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (at(x, y) == kRed) set.emplace_back(x, y);
  ASSERT_FALSE(set.empty());
  for (auto [x, y] : set) {
    EXPECT_GE(x, 420);  // inside the six blanks after "j oder"
    EXPECT_LE(x, 449);
  }
  // 4-connected: one stroke, no stray piece.
  std::set<std::pair<int, int>> left(set.begin(), set.end()), reached;
  // Needs a non-empty set, which the assertion above guarantees.
  std::vector<std::pair<int, int>> todo{set.front()};
  while (!todo.empty()) {
    auto p = todo.back();
    todo.pop_back();
    // erase returns 0 for a pixel that is not red or was already visited. That ends the fill and
    // spares any bounds check on the neighbours pushed below.
    if (!left.erase(p)) continue;
    reached.insert(p);
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      todo.emplace_back(p.first + dx, p.second + dy);
  }
  EXPECT_TRUE(left.empty()) << left.size() << " pixels not joined";
  // The tip points left on the shaft's row; the shaft runs right to a riser.
  EXPECT_EQ(at(425, 446), kRed);
  // Column 439 carries the riser, so the clean-line check stops one column before it.
  const int shaftEnd = 439;
  for (int x = 425; x <= shaftEnd; ++x) EXPECT_EQ(at(x, 446), kRed) << "shaft at x " << x;
  // Starts to the right of the arrowhead, whose five columns from 425 end at 429.
  for (int x = 431; x < shaftEnd; ++x)
    for (int y = 430; y < 460; ++y)
      if (y != 446) {
        EXPECT_NE(at(x, y), kRed) << "shaft not a clean line at " << x << "," << y;
      }
  int riserTop = 446;
  while (at(shaftEnd, riserTop - 1) == kRed) --riserTop;
  // Row 443 is the arrowhead's top row, three above the tip; a riser that reaches it passes.
  EXPECT_LE(riserTop, 443) << "the riser should rise above the arrowhead's top";
}

// ---- Drawing ---------------------------------------------------------------

TEST_F(TextKitTest, DrawsOnlyGlyphPixelsAndRedrawingInTheGroundErases) {
  // The ground is not 0, so a kit that painted the glyph boxes in colour 0 would be noticed.
  constexpr int kGround = 5, kInk = 14;
  const std::string text = cp437("Wäg?ß»");
  for (int slot : kSlots) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const FontData& font = *builtinFont(slot);
    screen.display.fillBox(0, 0, 639, 479, kGround);
    // Taken after the fill, so that only the text drawing can account for the higher version.
    const auto version = screen.display.frame().version;
    kit.drawFontText(20, 10, kInk, slot, 2, text);
    EXPECT_GT(screen.display.frame().version, version);
    int inked = 0, pen = 10;
    // The expected image is built from the font data alone, without the kit: a set glyph pixel
    // goes to row 20 + r and column pen + col, and everything else keeps the ground colour.
    std::vector<std::uint8_t> expected(kScreenWidth * kScreenHeight, kGround);
    for (unsigned char c : text) {
      const FontGlyph& g = font.glyphs[c];
      for (int r = 0; r < font.cellHeight; ++r)
        for (int col = 0; col < g.width; ++col)
          if (pixel(g, col, r)) expected[(20 + r) * kScreenWidth + pen + col] = kInk, ++inked;
      pen += g.width + 2;
    }
    // Without ink the image comparison would pass for a kit that draws nothing.
    EXPECT_GT(inked, 0);
    EXPECT_EQ(pixels(), expected);
    // Erasing works because the same text touches exactly the same pixels, so one stray or missing
    // pixel shows up here.
    kit.drawFontText(20, 10, kGround, slot, 2, text);
    EXPECT_EQ(pixels(), std::vector<std::uint8_t>(kScreenWidth * kScreenHeight, kGround));
  }
}

TEST_F(TextKitTest, SpacingAddsAfterEveryCharacter) {
  struct Case {
    int slot, spacing;
  };
  // The spacing of -1 covers a pen that moves less than the glyph's width, so the next box starts
  // inside the previous one.
  for (Case c : {Case{35, 0}, Case{35, 3}, Case{34, 1}, Case{32, -1}}) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " spacing " + std::to_string(c.spacing));
    test::TestDisplay apart;
    TextKit single(apart.display);
    single.registerFont(c.slot, *builtinFont(c.slot));
    const int wA = glyphWidth(c.slot, 'A'), wB = glyphWidth(c.slot, 'B');
    // Draws the letters one at a time at hand-computed positions. C stands after two widths and
    // two spacings, whereas the advance of "ABC" holds three, as the last character adds its
    // spacing too.
    single.drawFontText(50, 100, 9, c.slot, c.spacing, "A");
    single.drawFontText(50, 100 + wA + c.spacing, 9, c.slot, c.spacing, "B");
    single.drawFontText(50, 100 + wA + wB + 2 * c.spacing, 9, c.slot, c.spacing, "C");

    screen.display.clearScreen();
    kit.drawFontText(50, 100, 9, c.slot, c.spacing, "ABC");
    EXPECT_EQ(screen.display.frame().pixels, apart.display.frame().pixels);
    EXPECT_EQ(kit.textAdvance(c.slot, c.spacing, "ABC"),
              wA + wB + glyphWidth(c.slot, 'C') + 3 * c.spacing);
  }
  // No characters means no spacing either, so the result is 0 and not 5.
  EXPECT_EQ(kit.textAdvance(34, 5, ""), 0);
}

TEST_F(TextKitTest, CodesTheFontLacksAreSkippedWithoutAdvance) {
  struct Case {
    int slot;
    std::string withGaps;
  };
  // The literals are split after the hex escapes because an escape takes in every hex digit that
  // follows: "\xE2B" would be read as one code. 0xE2 is 226, the first code past 225.
  const Case cases[] = {
      {34, std::string("A\xE2") + "B" + "\xFF"},  // beyond the font's last code 225
      {35, std::string("A\xE3\xF0") + "B"},
      {34, std::string("A\x01") + "B"},  // in range, no glyph
      {31, std::string("A\xFE\x02") + "B"},
      {32, std::string("\x7F" "AB")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot));
    test::TestDisplay plain;
    TextKit other(plain.display);
    other.registerFont(c.slot, *builtinFont(c.slot));
    other.drawFontText(30, 40, 2, c.slot, 1, "AB");
    screen.display.clearScreen();
    kit.drawFontText(30, 40, 2, c.slot, 1, c.withGaps);
    EXPECT_EQ(screen.display.frame().pixels, plain.display.frame().pixels);
    // A skipped code adds neither width nor spacing, so "A", a missing code and "B" advance
    // exactly as far as "AB".
    EXPECT_EQ(kit.textAdvance(c.slot, 1, c.withGaps), kit.textAdvance(c.slot, 1, "AB"));
  }
}

TEST_F(TextKitTest, ClipsAtTheScreenEdgesWithoutWrapping) {
  struct Case {
    int x, y;
  };
  const std::string text = "Wg";
  const FontData& font = *builtinFont(34);
  // The first two positions cut the text at the top left and bottom right corners; with y 470 only
  // rows 470 to 479 of the 16-row cell can show. The other four lie wholly off the screen and must
  // leave it blank.
  for (Case c : {Case{-4, -5}, Case{633, 470}, Case{-200, 10}, Case{700, 10}, Case{10, 2000},
                 Case{10, -2000}}) {
    SCOPED_TRACE("at " + std::to_string(c.x) + "," + std::to_string(c.y));
    screen.display.clearScreen();
    kit.drawFontText(c.y, c.x, 7, 34, 0, text);
    std::vector<std::uint8_t> expected(kScreenWidth * kScreenHeight, 0);
    int pen = c.x;
    for (unsigned char ch : text) {
      const FontGlyph& g = font.glyphs[ch];
      for (int r = 0; r < font.cellHeight; ++r)
        for (int col = 0; col < g.width; ++col) {
          const int x = pen + col, y = c.y + r;
          // The x check prevents wrapping in the expected image too: x 640 on row 0 would have
          // index 640, which is column 0 of row 1.
          if (pixel(g, col, r) && x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
            expected[y * kScreenWidth + x] = 7;
        }
      pen += g.width;
    }
    EXPECT_EQ(pixels(), expected);
  }
}

TEST_F(TextKitTest, TextInkIsTheBoxOfThePixelsDrawn) {
  struct Case {
    int slot, spacing;
    const char* text;
  } cases[] = {
      {32, 0, "99,99"}, {32, 0, "1"}, {32, 0, "\xE1"}, {31, 2, "Wahrscheinlichkeit"},
      {34, 0, "gjpq"}, {35, 1, "Z"}, {32, 0, "  "}, {32, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    screen.display.clearScreen();
    kit.drawFontText(100, 50, 15, c.slot, c.spacing, c.text);
    // Starts out empty and grows into the bounding box of the pixels found on the screen.
    TextInk drawn;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (at(x, y) == 0) continue;
        if (drawn.empty()) {
          // Edges are inclusive and relative to the text's origin at x 50, y 100, which is how
          // textInk reports them. The first pixel sets all four edges; later ones only widen the
          // box.
          drawn = {x - 50, y - 100, x - 50, y - 100};
        } else {
          drawn.left = std::min(drawn.left, x - 50);
          drawn.right = std::max(drawn.right, x - 50);
          drawn.top = std::min(drawn.top, y - 100);
          drawn.bottom = std::max(drawn.bottom, y - 100);
        }
      }
    }
    const TextInk ink = kit.textInk(c.slot, c.spacing, c.text);
    EXPECT_EQ(ink.empty(), drawn.empty());
    // For blanks or an empty text only the emptiness is compared, since there are no edges to
    // check.
    if (drawn.empty()) continue;
    EXPECT_EQ(ink.left, drawn.left);
    EXPECT_EQ(ink.right, drawn.right);
    EXPECT_EQ(ink.top, drawn.top);
    EXPECT_EQ(ink.bottom, drawn.bottom);
  }
  EXPECT_TRUE(kit.textInk(33, 0, "x").empty());  // no such slot
}

TEST(TextKitSlots, UnregisteredSlotsDrawNothing) {
  test::TestDisplay screen;
  TextKit kit(screen.display);
  kit.startTextKit();
  // Drawing before any registration must be harmless and leave no pixels.
  kit.drawFontText(10, 10, 15, 31, 0, "Nichts");
  kit.registerFont(31, *builtinFont(31));
  // The font itself is valid, so it is the slot number that makes the kit ignore this
  // registration.
  kit.registerFont(33, *builtinFont(34));  // not a slot of the kit
  kit.drawFontText(10, 10, 15, 33, 0, "Nichts");
  kit.drawFontText(10, 10, 15, 34, 0, "Nichts");
  // ASSERT ends the test at the first wrong pixel instead of reporting each one on the screen.
  for (std::uint8_t p : screen.display.frame().pixels) ASSERT_EQ(p, 0);
  EXPECT_EQ(kit.textAdvance(34, 0, "Nichts"), 0);
  // Shows that slot 31 did register, so the zeros for the other slots are not the result of
  // registration failing altogether.
  EXPECT_GT(kit.textAdvance(31, 0, "Nichts"), 0);

  kit.startTextKit();  // forgets what was registered
  EXPECT_EQ(kit.textAdvance(31, 0, "Nichts"), 0);
  kit.drawFontText(10, 10, 15, 31, 0, "Nichts");
  for (std::uint8_t p : screen.display.frame().pixels) ASSERT_EQ(p, 0);
}

// ---- The font generator ------------------------------------------------------

std::string readFile(const std::string& path) {
  // A file that cannot be opened gives an empty string, which the callers' searches then report as
  // text not found.
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FontGenerator, RefusesMalformedBdfLoudly) {
  // Expects the generator next to the test binary.
  const std::string tool =
      (std::filesystem::path(test::binaryPath()).parent_path() / "bdf2cpp").string();
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  const std::string good = readFile(test::sourcePath("src/textkit/fonts/slot32.bdf"));
  // Most patches are anchored at this glyph, so its absence is reported here once.
  ASSERT_NE(good.find("STARTCHAR uni0041"), std::string::npos);
  const auto dir = std::filesystem::path(::testing::TempDir()) / "bdf2cpp_test";
  std::filesystem::create_directories(dir);

  // Replaces the first `from` after `anchor` (the whole text when empty).
  auto patch = [](std::string text, const std::string& anchor, const std::string& from,
                  const std::string& to) {
    // An empty anchor is found at position 0, so the search covers the whole text. A missing
    // anchor gives npos, from which the second search finds nothing either.
    const auto at = text.find(from, text.find(anchor));
    // The empty string marks a patch that did not apply; the loop below rejects it, so a changed
    // font file cannot turn a case into an unnoticed repeat of the control.
    if (at == std::string::npos) return std::string();
    return text.replace(at, from.size(), to);
  };
  const std::string a = "STARTCHAR uni0041";
  // Each case breaks one thing. The 9 goes in front of the glyph count, so 125 would become 9125;
  // the DWIDTH patch sets the advance to 1 and keeps the old values as a comment; encoding 66
  // becomes a second 65.
  const std::pair<const char*, std::string> cases[] = {
      {"intact (control)", good},
      {"no STARTFONT", patch(good, "", "STARTFONT 2.1\n", "")},
      {"no ENDFONT", patch(good, "", "ENDFONT\n", "")},
      {"more glyphs announced", patch(good, "", "\nCHARS ", "\nCHARS 9")},
      {"bad hex digit", patch(good, a, "BITMAP\n", "BITMAP\nXY")},
      {"bitmap row missing", patch(good, a, "BITMAP\n20\n", "BITMAP\n")},
      {"no cell height", patch(good, "", "FONT_ASCENT", "FONT_ASSENT")},
      {"code out of 0..255", patch(good, a, "ENCODING 65", "ENCODING 256")},
      {"code twice", patch(good, "", "ENCODING 66\n", "ENCODING 65\n")},
      {"pixel beyond advance", patch(good, a, "DWIDTH ", "DWIDTH 1 0\nCOMMENT ")},
      {"pixel below the cell", patch(good, a, " 0\nBITMAP", " -3\nBITMAP")},
      {"unknown keyword", patch(good, a, "SWIDTH", "SWITH")},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(text.empty()) << "patch did not apply";
    const std::string font = (dir / "slot32.bdf").string(), out = (dir / "out.cpp").string();
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the tool reads it.
    std::ofstream(font) << text;
    // The control case writes this file, and a leftover would make the later cases look as if the
    // tool had produced output.
    std::filesystem::remove(out);
    std::string output;
    const int status = test::runCommand(tool + " " + out + " " + font, &output);
    // The control proves that the tool runs and accepts the unpatched font, so the failures of the
    // other cases come from their patches.
    if (text == good) {
      EXPECT_EQ(status, 0) << output;
      EXPECT_NE(readFile(out).find("builtinFont"), std::string::npos);
    } else {
      EXPECT_NE(status, 0);
      // The message must name the font file at fault, not just signal an error through the exit
      // status.
      EXPECT_NE(output.find("slot32.bdf"), std::string::npos) << "message: " << output;
      EXPECT_FALSE(std::filesystem::exists(out)) << "left a file behind";
    }
  }
}

}  // namespace
}  // namespace nb
