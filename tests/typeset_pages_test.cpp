// SPDX-License-Identifier: GPL-2.0-or-later
// Fine pages with their texts set in type: the PDF carries the fonts
// (embedded subsets) and the texts as typed, PostScript and SVG carry
// their fonts too, every label stands where the screen's stands (measured
// at 40 pixels per millimetre), the halo keeps lines off the glyphs, and
// --page-text pixels and exact pages keep the screen's glyphs.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "display/cell_font.h"
#include "display/display.h"
#include "export/page_layout.h"
#include "export/page_picture_making.h"
#include "export/type_setting.h"
#include "export/type_text.h"
#include "support/temp_folder.h"
#include "export/page_export.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::runCommand;

// One page the tests make. The command-line tests reach it through runPage and the in-process ones
// hand the same keys to runScript, so both ways lead to the same screen.
struct Kind {
  const char* name;
  // Typed into the program in order. runPage wraps them in single quotes for the shell, so a
  // script must not contain a single quote itself.
  const char* keys;
  bool moreSheets;
  std::vector<std::string> texts;  // what pdftotext must find
};

// Tests pick entries by position, so the order matters: entry 0 must stay the log-log page with
// the title "Frequenzgang" and the decade labels, entry 2 the Smith chart titled "Anpassung". The
// placement test also runs entry 1 and needs at least three typeset labels on each of the first
// three. Append new pages at the end.
const Kind kKinds[] = {
    {"log-log", "2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}", false,
     {"Frequenzgang", "10", "100", "1k", "10k", "Hz"}},
    {"probability", "w2g3{Enter}Lebensdauer{Enter}t/h{Enter}", true,
     {"Lebensdauer", "99,9", "t/h"}},
    {"Smith chart", "w6b{Enter}jAnpassung{Enter}", true,
     {"Anpassung", "Z0 = 50 \u03a9", "Stehwellenverh\u00e4ltnis", "R\u00fcckflussd\u00e4mpfung"}},
    {"oscilloscope question", "7", false,
     {"Wieviele Oszilloskop-Schirmbilder soll die Seite haben"}},
    {"main menu", "", false, {"Oszilloskop-Schirme", "tafelwerk\u00ae"}},
};

// The file name follows extra directly, so extra must end with the format option (--pdf, --ps or
// --svg) that takes it. Both output streams are discarded, which leaves the exit status as the
// only sign of failure.
std::string runPage(const Kind& kind, const std::string& extra, const std::string& file) {
  return test::binaryPath() + " --headless --idle-ticks 40 " +
         (kind.moreSheets ? "--more-sheets " : "") + "--keys '" + kind.keys + "' " + extra +
         " " + file + " >/dev/null 2>&1";
}

// Reads in binary so that byte comparisons see the file unchanged. A file that cannot be opened
// gives an empty string, not an error, so callers assert the exit status of the writing command
// first.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(TypesetPages, PdfEmbedsItsFontsAndHoldsTheTextsAsTyped) {
  test::TempFolder folder;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string pdf = folder.file("page.pdf");
    ASSERT_EQ(runCommand(runPage(kind, "--line-weights standard --pdf", pdf)), 0);
    std::string fonts, text;
    ASSERT_EQ(runCommand("pdffonts '" + pdf + "'", &fonts), 0);
    ASSERT_EQ(runCommand("pdftotext -enc UTF-8 '" + pdf + "' -", &text), 0);
    // Every font listed is embedded: the "emb" column says yes.
    std::istringstream rows(fonts);
    std::string row;
    int listed = 0;
    while (std::getline(rows, row)) {
      // Skips the two heading rows of pdffonts; rfind with position 0 tests only whether the row
      // starts with the word.
      if (row.rfind("name", 0) == 0 || row.rfind("---", 0) == 0 || row.empty()) continue;
      ++listed;
      EXPECT_NE(row.find("DejaVu"), std::string::npos) << row;
      // The three answers are the columns emb, sub and uni: the font is embedded, is a subset, and
      // has a map back to Unicode. Text extraction leans on the last one.
      EXPECT_NE(row.find(" yes yes yes "), std::string::npos) << row;
    }
    // Without this, a PDF that lists no fonts would pass, since the loop would have checked
    // nothing.
    EXPECT_GE(listed, 1) << fonts;
    for (const std::string& expected : kind.texts) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
    }
  }
}

TEST(TypesetPages, DecadeLabelsHoldTheDigitZeroOnPagesAndTheLetterOnTheScreen) {
  test::TempFolder folder;
  const std::string pdf = folder.file("page.pdf");
  ASSERT_EQ(runCommand(runPage(kKinds[0], "--line-weights standard --pdf", pdf)), 0);
  std::string text;
  ASSERT_EQ(runCommand("pdftotext '" + pdf + "' -", &text), 0);
  // A single label still spelt with the letter O after the 1 fails the page.
  EXPECT_EQ(text.find("1O"), std::string::npos) << text;
  // The same keys as the page above, with the same 40 that runPage gives to --idle-ticks. The
  // screen must still show the letter, so the change to a digit may happen only on the way to the
  // page.
  const test::HeadlessRun run = test::runScript(kKinds[0].keys, 40);
  EXPECT_TRUE(test::showsAt(run, 30, 3, "1O"));
}

TEST(TypesetPages, PostScriptAndSvgCarryTheirFonts) {
  test::TempFolder folder;
  const std::string ps = folder.file("page.ps"), svg = folder.file("page.svg");
  ASSERT_EQ(runCommand(runPage(kKinds[2], "--line-weights standard --ps", ps)), 0);
  ASSERT_EQ(runCommand(runPage(kKinds[2], "--line-weights standard --svg", svg)), 0);
  const std::string postscript = readFile(ps);
  EXPECT_NE(postscript.find("%%BeginResource: font"), std::string::npos);
  EXPECT_NE(postscript.find("DejaVuSans"), std::string::npos);
  const std::string page = readFile(svg);
  EXPECT_NE(page.find("@font-face { font-family: netzbogen-mono; src: url(data:font/ttf;base64,"),
            std::string::npos);
  // The enclosing > and </text> demand that the label ends one text element whole; a label split
  // into single glyphs would not match.
  EXPECT_NE(page.find(">Anpassung</text>"), std::string::npos);
  EXPECT_NE(page.find(">Z0 = 50 \u03a9</text>"), std::string::npos);
  // Drawn without the fonts installed being asked: librsvg takes the
  // installed DejaVu by the fallback names, and the page renders.
  EXPECT_EQ(runCommand("rsvg-convert -o '" + folder.file("page.png") + "' '" + svg + "'"), 0);
}

TEST(TypesetPages, PixelsAndExactPagesKeepTheScreensGlyphs) {
  test::TempFolder folder;
  // The first case is a fine page that asks for pixels. The other two set no line weights and so
  // are exact pages, where even --page-text type must bring in no font.
  for (const char* extra : {"--line-weights standard --page-text pixels --pdf", "--pdf",
                            "--page-text type --pdf"}) {
    SCOPED_TRACE(extra);
    const std::string pdf = folder.file("page.pdf");
    ASSERT_EQ(runCommand(runPage(kKinds[0], extra, pdf)), 0);
    std::string fonts;
    ASSERT_EQ(runCommand("pdffonts '" + pdf + "'", &fonts), 0);
    EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << fonts;
  }
  // An exact page asked for type is the exact page, byte for byte.
  const std::string plain = folder.file("plain.pdf"), typed = folder.file("typed.pdf");
  ASSERT_EQ(runCommand(runPage(kKinds[2], "--pdf", plain)), 0);
  ASSERT_EQ(runCommand(runPage(kKinds[2], "--page-text type --pdf", typed)), 0);
  // Equality holds only while the PDF contains nothing that differs between runs, such as a
  // creation time.
  EXPECT_EQ(readFile(plain), readFile(typed));
}

TEST(TypesetPages, RejectsAnUnknownForm) {
  std::string output;
  // Joining the error stream to the output lets the captured text include the message whichever
  // stream it is written to. Exit status 2 is the one expected for a bad option value.
  EXPECT_EQ(runCommand(test::binaryPath() + " --headless --page-text bitmap 2>&1", &output), 2);
  EXPECT_NE(output.find("option --page-text: 'bitmap' is not one of type, pixels"),
            std::string::npos)
      << output;
}

// ---- Placement, measured at 40 px/mm ---------------------------------------

constexpr int kPerMm = 40;
// 72 points to the inch and 25.4 mm to the inch, so about 2.835 pt per mm.
constexpr double kPtPerMm = 72 / 25.4;

struct Rgb8 {
  int r, g, b;
};

// A box of the page (in pt) rasterised in colour at 40 px/mm: its device
// pixels, the box's corner snapped to them.
struct ColourPart {
  // left and top count from the corner of the whole page. A width of 0 marks a failed
  // rasterisation, which callers must check before using the pixels.
  int left = 0, top = 0, width = 0, height = 0;  // device pixels
  std::vector<Rgb8> pixels;
  // Pixels lie row by row from the top. There is no range check: x must be in 0..width-1 and y in
  // 0..height-1.
  const Rgb8& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Gives the pixel's centre, hence the 0.5. With left = 400 and x = 0 that is 400.5 / 40 =
  // 10.0125 mm, or about 28.38 pt on the page.
  double x_pt(int x) const { return (left + x + 0.5) / kPerMm * kPtPerMm; }
  double y_pt(int y) const { return (top + y + 0.5) / kPerMm * kPtPerMm; }
};

ColourPart rasterise(const std::string& pdf, double x_pt, double y_pt, double w_pt, double h_pt,
                     const std::string& out) {
  ColourPart part;
  part.left = static_cast<int>(std::floor(x_pt / kPtPerMm * kPerMm));
  part.top = static_cast<int>(std::floor(y_pt / kPtPerMm * kPerMm));
  // The two extra pixels make up for the corner being rounded down, so the far edge stays inside.
  // A 10 pt box is 141.1 pixels wide, which becomes 142 + 2 = 144.
  part.width = static_cast<int>(std::ceil(w_pt / kPtPerMm * kPerMm)) + 2;
  part.height = static_cast<int>(std::ceil(h_pt / kPtPerMm * kPerMm)) + 2;
  // The resolution is 40 * 25.4 = 1016 dpi, and the offsets and sizes are pixels at that
  // resolution. With -singlefile the tool adds no page number, so the result is exactly out.png; a
  // repeated call with the same out overwrites it.
  const std::string command = "pdftocairo -singlefile -r " + std::to_string(kPerMm * 25.4) +
                              " -x " + std::to_string(part.left) + " -y " +
                              std::to_string(part.top) + " -W " + std::to_string(part.width) +
                              " -H " + std::to_string(part.height) + " -png '" + pdf + "' '" +
                              out + "'";
  if (runCommand(command) != 0) return ColourPart{};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, (out + ".png").c_str())) return ColourPart{};
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer from the format: three bytes per
  // pixel here, as the copying loop expects.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  // The size must be the one asked for, because at() and the page coordinates are computed from
  // part.width and part.height.
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) ||
      static_cast<int>(image.width) != part.width || static_cast<int>(image.height) != part.height) {
    png_image_free(&image);
    return ColourPart{};
  }
  part.pixels.resize(static_cast<std::size_t>(part.width) * part.height);
  for (std::size_t i = 0; i < part.pixels.size(); ++i) {
    part.pixels[i] = Rgb8{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
  }
  return part;
}

// Text ink: dark and grey (the lines print blue with --print-colours blue).
bool textInk(const Rgb8& c) {
  // Black passes; white fails on brightness and pure blue on the difference between red and blue.
  // Of a black glyph's smoothed edge on white, only pixels darker than 150 count, so measured
  // edges lie slightly inside the outline.
  return c.r < 150 && std::abs(c.r - c.b) < 40 && std::abs(c.g - c.b) < 40;
}
// Line ink: clearly blue.
bool lineInk(const Rgb8& c) { return c.b - c.r > 40; }

// Where a text stands on the screen, scaled to the page (pt): its box, the
// screen's left ink edge and baseline.
struct ScreenBox {
  double left, top, right, bottom, inkLeft, baseline;
  bool descends;  // a character that reaches below the baseline
  // Used only to name the label in failure messages.
  std::string utf8;
};

// Starts inside out, so the first min and max take over the first ink seen. While any is false the
// edges are not real positions.
struct InkBox {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  bool any = false;
};

// The screen's ink of a text, scaled to the page (pt).
InkBox screenInkOf(const PageText& text, const PageMapping& mapping);

ScreenBox screenBoxOf(const PageText& text) {
  const TypeText& type = text.type;
  const ScreenFontGeometry geometry = screenFontGeometry(type.style);
  ScreenBox box{};
  box.left = type.boxLeft_pt;
  box.right = type.boxRight_pt;
  // Accents and descenders of the outline faces may reach a pixel past
  // the screen font's cell.
  box.top = type.baseline_pt - (geometry.baselineRow() + 1) * type.pixelY_pt;
  // The page's y grows downwards. For a 16-row cell with baseline row 12, the box reaches 13
  // pixels above the baseline and 5 below: the 16 rows and one spare on either side.
  box.bottom = type.baseline_pt + (geometry.cellHeight - geometry.baselineRow() + 1) * type.pixelY_pt;
  box.inkLeft = type.inkLeft_pt;
  box.baseline = type.baseline_pt;
  box.utf8 = utf8Of(type.characters);
  // For these characters ink below the baseline is right, so the placement test does not compare
  // their lowest ink with it.
  box.descends = type.characters.find_first_of(U"gjpqy(),;\u00b5[]_|/\\") != std::u32string::npos;
  return box;
}


// Text off the character grid takes the ready-made bounds in text.font; grid text is the union of
// the ink of its cells. A text without ink returns with any false.
InkBox screenInkOf(const PageText& text, const PageMapping& mapping) {
  InkBox ink;
  // Takes screen pixels, with right and bottom one past the last inked pixel, and maps them to
  // points before widening the box.
  auto add = [&](double left, double top, double right, double bottom) {
    ink.left = std::min(ink.left, mapping.x_pt(left));
    ink.right = std::max(ink.right, mapping.x_pt(right));
    ink.top = std::min(ink.top, mapping.y_pt(top));
    ink.bottom = std::max(ink.bottom, mapping.y_pt(bottom));
    ink.any = true;
  };
  if (!text.grid) {
    if (text.font.right > text.font.left) {
      add(text.font.left, text.font.top, text.font.right, text.font.bottom);
    }
    return ink;
  }
  for (const ListedCell& cell : text.cells) {
    int left = 0, right = 0;
    cellGlyphInk(cell.code, left, right);
    // A blank cell, such as a space, must not widen the box.
    if (right <= left) continue;
    // Starting values that any inked row replaces. With ink in rows 3 to 11, top becomes 3 and
    // bottom 12, a height of 9.
    int top = 16, bottom = 0;
    for (int row = 0; row < 16; ++row) {
      if (kCellFont[cell.code][row] == 0) continue;
      top = std::min(top, row);
      bottom = row + 1;
    }
    add(cell.left + left, cell.top + top, cell.left + right, cell.top + bottom);
  }
  return ink;
}

// How far apart two boxes are (0 when they touch or overlap).
double gapBetween(const InkBox& a, const InkBox& b) {
  // Negative where the boxes overlap in that direction. The result is the larger of the two gaps,
  // not the diagonal: 2 pt across and 5 pt down give 5, and an overlap of 4 pt across with 3 pt
  // down gives 3.
  const double across = std::max(a.left - b.right, b.left - a.right);
  const double down = std::max(a.top - b.bottom, b.top - a.bottom);
  return std::max({across, down, 0.0});
}

TEST(TypesetPages, EveryLabelStandsWhereTheScreensStands) {
  test::TempFolder folder;
  // 0.1 mm is about 0.28 pt, or four device pixels.
  const double tolerance_pt = 0.1 * kPtPerMm;
  const double device_pt = kPtPerMm / kPerMm;
  for (const Kind& kind : {kKinds[0], kKinds[1], kKinds[2]}) {
    SCOPED_TRACE(kind.name);
    // Does in the process what --more-sheets does on the command line.
    const test::HeadlessRun run = test::runScript(kind.keys, 40, [&](Program& program) {
      program.moreSheets = kind.moreSheets;
    });
    PageOptions options;
    // Setting line weights makes this a fine page, whose texts are set in type. Blue lines then
    // let textInk tell glyphs from lines.
    for (int role = 0; role < kLineRoles; ++role) options.lineWeights_mm[role] = 0.25;
    options.printColours = PrintColours::blue;
    PagePicture picture;
    std::string error;
    ASSERT_TRUE(makePagePicture(run.display->frame(), options, picture, error)) << error;
    const std::string pdf = folder.file("page.pdf");
    // Frame and options must be the same as for makePagePicture, since the positions in picture
    // are what the PDF is measured against.
    ASSERT_TRUE(writePageFile(run.display->frame(), PageFormat::pdf, options, pdf, error)) << error;

    std::vector<ScreenBox> boxes;
    std::vector<InkBox> inks, screen_inks;
    for (const PageText& text : picture.texts) {
      if (!text.typeset || setType(text.type).glyphs.empty()) continue;
      bool ink = false;
      // A text of nothing but spaces has glyphs but no ink, and there would be nothing to measure.
      for (const SetGlyph& glyph : setType(text.type).glyphs) ink = ink || glyph.ink;
      if (!ink) continue;
      boxes.push_back(screenBoxOf(text));
      screen_inks.push_back(screenInkOf(text, picture.mapping));
    }
    ASSERT_GE(boxes.size(), 3u);
    // Each label costs a run of pdftocairo, so at most the first 30 are measured.
    const std::size_t measured = std::min<std::size_t>(boxes.size(), 30);
    // Looks half a millimetre beyond the box, so that ink straying outside it is seen and fails
    // the checks below.
    const double margin = 0.5 * kPtPerMm;
    for (std::size_t k = 0; k < measured; ++k) {
      const ScreenBox& box = boxes[k];
      const ColourPart part = rasterise(pdf, box.left - margin, box.top - margin,
                                        box.right - box.left + 2 * margin,
                                        box.bottom - box.top + 2 * margin, folder.file("part"));
      ASSERT_GT(part.width, 0);
      // Only ink near this label counts: another label's may reach in.
      InkBox ink;
      for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
          if (!textInk(part.at(x, y))) continue;
          const double px = part.x_pt(x), py = part.y_pt(y);
          bool other = false;
          for (std::size_t j = 0; j < boxes.size() && !other; ++j) {
            // A pixel inside any other label's box is left out, even if it also lies in this
            // one's. All boxes are searched, including those past the measured 30.
            other = j != k && px >= boxes[j].left && px <= boxes[j].right &&
                    py >= boxes[j].top && py <= boxes[j].bottom;
          }
          if (other) continue;
          // Half a device pixel leads from the pixel's centre to its outer edge.
          ink.left = std::min(ink.left, px - device_pt / 2);
          ink.right = std::max(ink.right, px + device_pt / 2);
          ink.top = std::min(ink.top, py - device_pt / 2);
          ink.bottom = std::max(ink.bottom, py + device_pt / 2);
          ink.any = true;
        }
      }
      // Added even when empty, so that inks, screen_inks and boxes keep the same index for the
      // comparison of pairs.
      inks.push_back(ink);
      if (!ink.any) continue;  // covered by a later fill or label
      SCOPED_TRACE("label " + std::to_string(k) + " \"" + box.utf8 + "\"");
      EXPECT_GE(ink.left, box.left - device_pt);
      EXPECT_LE(ink.right, box.right + device_pt);
      EXPECT_GE(ink.top, box.top - device_pt);
      EXPECT_LE(ink.bottom, box.bottom + device_pt);
      EXPECT_NEAR(ink.left, box.inkLeft, tolerance_pt);
      if (!box.descends) {
        EXPECT_NEAR(ink.bottom, box.baseline, tolerance_pt);
      }
    }
    // No two labels closer than 0.1 mm where the screen's were not.
    for (std::size_t a = 0; a < inks.size(); ++a) {
      for (std::size_t b = a + 1; b < inks.size(); ++b) {
        if (!inks[a].any || !inks[b].any) continue;
        // Labels already this close on the screen are excused. One without screen ink has its
        // inside-out box, which gives a huge gap, so its pairs are still checked.
        if (gapBetween(screen_inks[a], screen_inks[b]) < tolerance_pt) continue;
        EXPECT_GE(gapBetween(inks[a], inks[b]), tolerance_pt)
            << "\"" << boxes[a].utf8 << "\" and \"" << boxes[b].utf8 << "\"";
      }
    }
  }
}

TEST(TypesetPages, TheHaloKeepsLinesOffTheGlyphsAndNothingElse) {
  // Log-log paper: the title stands on four decade lines drawn before it.
  test::TempFolder folder;
  const test::HeadlessRun run = test::runScript(kKinds[0].keys, 40);
  PageOptions options;
  // Preset weights give lines of different widths, as opposed to one width for all.
  std::copy(std::begin(kPresetLineWeights_mm), std::end(kPresetLineWeights_mm),
            options.lineWeights_mm);
  options.printColours = PrintColours::blue;
  PagePicture picture;
  std::string error;
  ASSERT_TRUE(makePagePicture(run.display->frame(), options, picture, error)) << error;
  const std::string pdf = folder.file("page.pdf");
  ASSERT_TRUE(writePageFile(run.display->frame(), PageFormat::pdf, options, pdf, error)) << error;
  // Points into picture.texts, so picture must not change while title is in use.
  const PageText* title = nullptr;
  for (const PageText& text : picture.texts) {
    if (text.typeset && text.type.characters == U"Frequenzgang") title = &text;
  }
  ASSERT_NE(title, nullptr);
  const ScreenBox box = screenBoxOf(*title);
  const double margin = 1 * kPtPerMm;
  const ColourPart part = rasterise(pdf, box.left - margin, box.top, box.right - box.left + 2 * margin,
                                    box.bottom - box.top, folder.file("title"));
  ASSERT_GT(part.width, 0);
  std::vector<std::pair<int, int>> glyph_pixels;
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      if (textInk(part.at(x, y))) glyph_pixels.emplace_back(x, y);
    }
  }
  ASSERT_FALSE(glyph_pixels.empty());
  const double halo_mm = kTextHalo_mm;
  int crossings = 0, cleared = 0, kept = 0;
  for (const PageStroke& stroke : picture.strokes) {
    // Only solid vertical lines are followed, since each then stays in one pixel column.
    if (stroke.kind != PageStroke::Kind::solid || stroke.x1 != stroke.x2) continue;
    const double x_pt = picture.mapping.x_pt(stroke.x1);
    if (x_pt <= box.left || x_pt >= box.right) continue;
    ++crossings;
    // Rounded down just as rasterise rounds the corner, then counted from that corner.
    const int column = static_cast<int>(std::floor(x_pt / kPtPerMm * kPerMm)) - part.left;
    const double half_mm = stroke.width_pt / kPtPerMm / 2;
    const double from_pt = picture.mapping.y_pt(std::min(stroke.y1, stroke.y2));
    const double to_pt = picture.mapping.y_pt(std::max(stroke.y1, stroke.y2));
    for (int y = 0; y < part.height; ++y) {
      // Leaves out the last 0.2 mm at either end of the line, where missing ink would say nothing
      // about the halo.
      if (part.y_pt(y) < from_pt + 0.2 * kPtPerMm || part.y_pt(y) > to_pt - 0.2 * kPtPerMm) continue;
      double nearest = 1e9;
      for (const auto& [gx, gy] : glyph_pixels) {
        // Distance from the line's centre to the nearest glyph pixel, in mm: 20 pixels are 0.5 mm.
        nearest = std::min(nearest, std::hypot(gx - column, gy - y) / kPerMm);
      }
      const bool line = lineInk(part.at(column, y));
      if (nearest < halo_mm - 0.07) {
        EXPECT_FALSE(line) << "line ink " << nearest << " mm from the glyphs, row " << y;
        ++cleared;
      } else if (nearest > halo_mm + half_mm + 0.1) {
        EXPECT_TRUE(line) << "the line breaks " << nearest << " mm from the glyphs, row " << y;
        ++kept;
      }
    }
  }
  // These counts keep the test from passing on nothing: lines must cross the title, and both
  // cleared and unbroken rows must have been seen.
  EXPECT_GE(crossings, 2);
  EXPECT_GT(cleared, 10);
  EXPECT_GT(kept, 10);
}

}  // namespace
}  // namespace nb
