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
#include <map>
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
#include "item_common/program.h"
#include "display/display_list.h"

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

// What the screen writes with the letter O or the code shared by sharp s
// and beta reads as meant on a page: the log-lin sheet's origin "0", the
// Weibull slope scale's "β"; the screens keep their codes.
TEST(TypesetPages, TheOriginReadsZeroAndTheSlopeScaleBeta) {
  test::TempFolder folder;
  const std::string pdf = folder.file("page.pdf");
  const Kind log_lin{"log-lin", "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}", false, {}};
  ASSERT_EQ(runCommand(runPage(log_lin, "--line-weights standard --pdf", pdf)), 0);
  std::string words;
  ASSERT_EQ(runCommand("pdftotext -bbox '" + pdf + "' -", &words), 0);
  EXPECT_EQ(words.find(">O</word>"), std::string::npos) << words;
  EXPECT_NE(words.find(">0</word>"), std::string::npos) << words;
  EXPECT_TRUE(test::showsAt(test::runScript(log_lin.keys, 40), 29, 2, "O"));

  const Kind weibull{"Weibull", "w33{Enter}{Enter}{Enter}", true, {}};
  ASSERT_EQ(runCommand(runPage(weibull, "--line-weights standard --pdf", pdf)), 0);
  std::string text;
  ASSERT_EQ(runCommand("pdftotext -enc UTF-8 '" + pdf + "' -", &text), 0);
  EXPECT_NE(text.find("\u03b2"), std::string::npos) << text;
  EXPECT_EQ(text.find("\u00df"), std::string::npos) << text;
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
  double pixel;   // one screen pixel down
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
  box.bottom = type.baseline_pt + (geometry.cellHeight - geometry.baselineRow() + 1) * type.pixelY_pt;
  box.inkLeft = type.inkLeft_pt;
  box.baseline = type.baseline_pt;
  box.utf8 = utf8Of(type.characters);
  box.pixel = type.pixelY_pt;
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

// Every label's ink stays in the box the screen's text stood in (a pixel
// more up and down for a label moved off a line), so no label comes
// closer to its neighbours than on the screen.
TEST(TypesetPages, EveryLabelStaysInsideTheScreensBox) {
  test::TempFolder folder;
  const double tolerance_pt = 0.1 * kPtPerMm;
  const double device_pt = kPtPerMm / kPerMm;
  for (const Kind& kind : {kKinds[0], kKinds[1], kKinds[2]}) {
    SCOPED_TRACE(kind.name);
    const test::HeadlessRun run = test::runScript(kind.keys, 40, [&](Program& program) {
      program.moreSheets = kind.moreSheets;
    });
    PageOptions options;
    for (int role = 0; role < kLineRoles; ++role) options.lineWeights_mm[role] = 0.25;
    options.printColours = PrintColours::blue;
    PagePicture picture;
    std::string error;
    ASSERT_TRUE(makePagePicture(run.display->frame(), options, picture, error)) << error;
    const std::string pdf = folder.file("page.pdf");
    ASSERT_TRUE(writePageFile(run.display->frame(), PageFormat::pdf, options, pdf, error)) << error;

    std::vector<ScreenBox> boxes;
    std::vector<InkBox> inks, screen_inks;
    for (const PageText& text : picture.texts) {
      if (!text.typeset || setType(text.type).glyphs.empty()) continue;
      bool ink = false;
      for (const SetGlyph& glyph : setType(text.type).glyphs) ink = ink || glyph.ink;
      if (!ink) continue;
      boxes.push_back(screenBoxOf(text));
      screen_inks.push_back(screenInkOf(text, picture.mapping));
    }
    ASSERT_GE(boxes.size(), 3u);
    const std::size_t measured = std::min<std::size_t>(boxes.size(), 30);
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
            other = j != k && px >= boxes[j].left && px <= boxes[j].right &&
                    py >= boxes[j].top && py <= boxes[j].bottom;
          }
          if (other) continue;
          ink.left = std::min(ink.left, px - device_pt / 2);
          ink.right = std::max(ink.right, px + device_pt / 2);
          ink.top = std::min(ink.top, py - device_pt / 2);
          ink.bottom = std::max(ink.bottom, py + device_pt / 2);
          ink.any = true;
        }
      }
      inks.push_back(ink);
      if (!ink.any) continue;  // covered by a later fill or label
      SCOPED_TRACE("label " + std::to_string(k) + " \"" + box.utf8 + "\"");
      EXPECT_GE(ink.left, box.left - device_pt);
      EXPECT_LE(ink.right, box.right + device_pt);
      EXPECT_GE(ink.top, box.top - device_pt - box.pixel);
      EXPECT_LE(ink.bottom, box.bottom + device_pt + box.pixel);
    }
    // No two labels closer than 0.1 mm where the screen's were not.
    for (std::size_t a = 0; a < inks.size(); ++a) {
      for (std::size_t b = a + 1; b < inks.size(); ++b) {
        if (!inks[a].any || !inks[b].any) continue;
        if (gapBetween(screen_inks[a], screen_inks[b]) < tolerance_pt) continue;
        EXPECT_GE(gapBetween(inks[a], inks[b]), tolerance_pt)
            << "\"" << boxes[a].utf8 << "\" and \"" << boxes[b].utf8 << "\"";
      }
    }
  }
}

// ---- Sheets: clear ground, one size for each kind of text ------------------

struct SheetCase {
  const char* name;
  const char* keys;
  bool moreSheets;
  Paper paper;
  bool portrait;
  double xUnit_mm, yUnit_mm;  // 0 for a picture fitted to the paper
};

constexpr const char* kLogLog = "2u2{Enter}3{Enter}Frequenzgang des Verst\u00e4rkers{Enter}Hz{Enter}";
constexpr const char* kMiddleAxis = "2m2{Enter}3{Enter}Pegel{Enter}dB{Enter}";
constexpr const char* kLogLin = "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}";
constexpr const char* kLinLin = "4u3{Enter}10{Enter}Messung{Enter}s{Enter}";
constexpr const char* kTwoLogLin =
    "6um4{Enter}3{Enter}5{Enter}3{Enter}Amplitude{Enter}Phase{Enter}";
constexpr const char* kMillimetre = "w1j";
constexpr const char* kProbability = "w2g3{Enter}Lebensdauer{Enter}t/h{Enter}";
constexpr const char* kWeibull = "w33{Enter}Ausfallverhalten{Enter}t / h{Enter}";
constexpr const char* kReactance = "w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}";

const SheetCase kSheets[] = {
    {"log-log A4", kLogLog, false, Paper::a4, false, 0, 0},
    {"log-log A3 50 mm", kLogLog, false, Paper::a3, false, 50, 50},
    {"middle axis A4", kMiddleAxis, false, Paper::a4, false, 0, 0},
    {"middle axis A3 60 mm", kMiddleAxis, false, Paper::a3, false, 60, 0},
    {"log-lin A4", kLogLin, false, Paper::a4, false, 0, 0},
    {"lin-lin A3", kLinLin, false, Paper::a3, false, 0, 0},
    {"two log-lin A4", kTwoLogLin, false, Paper::a4, false, 0, 0},
    {"millimetre A4", kMillimetre, true, Paper::a4, false, 0, 0},
    {"millimetre A3 portrait", kMillimetre, true, Paper::a3, true, 0, 0},
    {"probability A4", kProbability, true, Paper::a4, false, 0, 0},
    {"probability A3 40 mm", kProbability, true, Paper::a3, false, 40, 0},
    {"Weibull A4", kWeibull, true, Paper::a4, false, 0, 0},
    {"Weibull A3", kWeibull, true, Paper::a3, false, 0, 0},
    {"reactance A4", kReactance, true, Paper::a4, false, 0, 0},
    {"reactance A3 45 mm", kReactance, true, Paper::a3, false, 45, 45},
};

struct TypesetSheet {
  PagePicture picture;
  std::string pdf;
};

// The sheet of `sheet` as a typeset PDF with standard line weights, its
// lines in blue (so their ink tells from the texts' grey).
TypesetSheet typesetSheet(const SheetCase& sheet, test::TempFolder& folder) {
  PageOptions options;
  options.paper = sheet.paper;
  options.portrait = sheet.portrait;
  options.xUnit_mm = sheet.xUnit_mm;
  options.yUnit_mm = sheet.yUnit_mm;
  std::copy(std::begin(kPresetLineWeights_mm), std::end(kPresetLineWeights_mm),
            options.lineWeights_mm);
  options.printColours = PrintColours::blue;
  const PageLayout layout = pageLayout(options);
  const test::HeadlessRun run = test::runScript(sheet.keys, 40, [&](Program& program) {
    program.moreSheets = sheet.moreSheets;
    program.pageWidth_mm = layout.width_pt / kPtPerMm - 2 * options.margin_mm;
    program.pageHeight_mm = layout.height_pt / kPtPerMm - 2 * options.margin_mm;
    program.pageUnitX_mm = sheet.xUnit_mm;
    program.pageUnitY_mm = sheet.yUnit_mm;
  });
  TypesetSheet out;
  std::string error;
  EXPECT_TRUE(makePagePicture(run.display->frame(), options, out.picture, error)) << error;
  out.pdf = folder.file("sheet.pdf");
  EXPECT_TRUE(writePageFile(run.display->frame(), PageFormat::pdf, options, out.pdf, error))
      << error;
  return out;
}

// The ink box (pt) of a set text, from the faces' metrics.
InkBox typeInkOf(const SetText& set) {
  const SetInkBox ink = inkBoxOf(set);
  InkBox box;
  if (ink.any) box = {ink.left, ink.top, ink.right, ink.bottom, true};
  return box;
}

bool neutral(std::uint32_t rgb) {
  return (rgb >> 16 & 255) == (rgb >> 8 & 255) && (rgb >> 8 & 255) == (rgb & 255);
}

// The capitals' height stated for a kind of text on a sheet (mm).
double statedCaps_mm(const PageText& text) {
  if (text.hint & text_hint::kTitle) return 3.5;
  return text.type.style == TextStyle::slot32 ? 2.0 : 2.5;
}

// Measured at 40 px/mm on every sheet: no line ink inside any label's
// type, no two labels within 0.2 mm (where the screen's were apart), and
// the capitals of every text of digits and capitals at its stated height
// (never above it; below it only where the picture is smaller than a
// fitted A4 one and the screen's text is smaller, and then one size for
// every text of a kind).
TEST(TypesetSheets, LabelsStandOnClearPaperApartAtTheirStatedSizes) {
  test::TempFolder folder;
  int sized = 0;
  for (const SheetCase& sheet : kSheets) {
    SCOPED_TRACE(sheet.name);
    const TypesetSheet page = typesetSheet(sheet, folder);
    std::vector<InkBox> inks, screen_inks;
    std::vector<std::string> names;
    int measured = 0;
    std::map<double, std::pair<double, double>> caps_range;  // by stated size
    for (const PageText& text : page.picture.texts) {
      if (!text.typeset) continue;
      const SetText set = setType(text.type);
      const InkBox ink = typeInkOf(set);
      if (!ink.any) continue;
      inks.push_back(ink);
      screen_inks.push_back(screenInkOf(text, page.picture.mapping));
      names.push_back(set.utf8);
      if (!neutral(text.rgb)) continue;  // a coloured label: its ink would read as a line's
      SCOPED_TRACE("\"" + set.utf8 + "\"");
      const double margin = 0.3 * kPtPerMm;
      const ColourPart part = rasterise(page.pdf, ink.left - margin, ink.top - margin,
                                        ink.right - ink.left + 2 * margin,
                                        ink.bottom - ink.top + 2 * margin, folder.file("label"));
      ASSERT_GT(part.width, 0);
      int line_pixels = 0;
      double top = 1e9, bottom = -1e9;
      for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
          const double px = part.x_pt(x), py = part.y_pt(y);
          const bool inside = px > ink.left && px < ink.right && py > ink.top && py < ink.bottom;
          if (inside && lineInk(part.at(x, y))) ++line_pixels;
          if (inside && textInk(part.at(x, y))) {
            top = std::min(top, py);
            bottom = std::max(bottom, py);
          }
        }
      }
      EXPECT_EQ(line_pixels, 0);
      ++measured;
      if (set.utf8.find_first_not_of("0123456789ABCDEFHIKLMNTXZ") != std::string::npos) continue;
      const double caps_mm = (bottom - top) / kPtPerMm + 1.0 / kPerMm;
      const double stated = statedCaps_mm(text);
      EXPECT_LE(caps_mm, stated + 0.15);  // round digits overshoot a little
      if (sheet.xUnit_mm == 0) {
        EXPECT_GE(caps_mm, stated - 0.15);
      }
      auto [at, fresh] = caps_range.try_emplace(stated, caps_mm, caps_mm);
      at->second.first = std::min(at->second.first, caps_mm);
      at->second.second = std::max(at->second.second, caps_mm);
      ++sized;
    }
    EXPECT_GE(measured, 2);
    for (const auto& [stated, range] : caps_range) {
      EXPECT_LE(range.second - range.first, 0.08) << "texts of " << stated << " mm";
    }
    const double apart_pt = 0.2 * kPtPerMm;
    for (std::size_t a = 0; a < inks.size(); ++a) {
      for (std::size_t b = a + 1; b < inks.size(); ++b) {
        if (gapBetween(screen_inks[a], screen_inks[b]) < apart_pt) continue;
        EXPECT_GE(gapBetween(inks[a], inks[b]), apart_pt)
            << "\"" << names[a] << "\" and \"" << names[b] << "\"";
      }
    }
  }
  EXPECT_GE(sized, 100);
}

// A main or heavy line beside a label's type runs on through the ground
// the screen clears for the label: the frame past the middle axis's "10",
// the 5 mm lines past the millimetre numbers, the decade line past a
// reactance label, the 20 % line past the Weibull slope's "1,5".
TEST(TypesetSheets, MainLinesBesideALabelRunOnThroughItsGround) {
  test::TempFolder folder;
  for (const SheetCase& sheet : {kSheets[2], kSheets[7], kSheets[8], kSheets[11], kSheets[13]}) {
    SCOPED_TRACE(sheet.name);
    const TypesetSheet page = typesetSheet(sheet, folder);
    const PageMapping& mapping = page.picture.mapping;
    int checked = 0;
    for (const PageText& text : page.picture.texts) {
      if (!text.typeset) continue;
      const InkBox ink = typeInkOf(setType(text.type));
      if (!ink.any) continue;
      // The ground the screen cleared: the cells, or the label's patch.
      double left = 0, top = 0, right = 0, bottom = 0;
      if (text.grid) {
        left = text.cells.front().left, top = text.cells.front().top;
        right = text.cells.back().right, bottom = text.cells.front().bottom;
      } else {
        left = text.font.left - 1, top = text.font.top - 1;
        right = text.font.right + 1, bottom = text.font.bottom + 1;
      }
      for (const PageStroke& stroke : page.picture.strokes) {
        if (stroke.kind != PageStroke::Kind::solid || stroke.role == LineRole::thin) continue;
        const bool vertical = stroke.x1 == stroke.x2, horizontal = stroke.y1 == stroke.y2;
        if (vertical == horizontal) continue;
        const double at_px = vertical ? stroke.x1 : stroke.y1;
        const double low = vertical ? left : top, high = vertical ? right : bottom;
        const double across_low = vertical ? top : left, across_high = vertical ? bottom : right;
        const double from = vertical ? std::min(stroke.y1, stroke.y2) : std::min(stroke.x1, stroke.x2);
        const double to = vertical ? std::max(stroke.y1, stroke.y2) : std::max(stroke.x1, stroke.x2);
        if (at_px <= low || at_px >= high || from > across_low || to < across_high) continue;
        const double at_pt = vertical ? mapping.x_pt(at_px) : mapping.y_pt(at_px);
        const double half_pt = stroke.width_pt / 2;
        const double ink_low = vertical ? ink.left : ink.top;
        const double ink_high = vertical ? ink.right : ink.bottom;
        if (at_pt + half_pt > ink_low - 0.3 * kPtPerMm && at_pt - half_pt < ink_high + 0.3 * kPtPerMm) {
          continue;  // under the type: the ground clears it, as on the screen
        }
        // Along the line across the ground: line ink at every device pixel.
        const double a = vertical ? mapping.y_pt(across_low) : mapping.x_pt(across_low);
        const double b = vertical ? mapping.y_pt(across_high) : mapping.x_pt(across_high);
        const ColourPart part =
            vertical ? rasterise(page.pdf, at_pt - 0.5, a, 1, b - a, folder.file("line"))
                     : rasterise(page.pdf, a, at_pt - 0.5, b - a, 1, folder.file("line"));
        ASSERT_GT(part.width, 0);
        const int length = vertical ? part.height : part.width;
        int gaps = 0;
        for (int i = 1; i + 1 < length; ++i) {
          bool ink_here = false;
          for (int j = 0; j < (vertical ? part.width : part.height); ++j) {
            ink_here = ink_here || lineInk(vertical ? part.at(j, i) : part.at(i, j));
          }
          if (!ink_here) ++gaps;
        }
        EXPECT_EQ(gaps, 0) << "a line at " << at_pt / kPtPerMm << " mm beside \""
                           << utf8Of(text.type.characters) << "\"";
        ++checked;
      }
    }
    EXPECT_GE(checked, 1);
  }
}

// Type at a size of its own keeps the screen's word spacing: on A3 at
// 50 mm decades (cells wider than high) the title's words stay one blank
// apart, each gap alike.
TEST(TypesetSheets, ATitleNeverSpreadsItsWords) {
  test::TempFolder folder;
  const TypesetSheet page = typesetSheet(kSheets[1], folder);
  std::string words;
  ASSERT_EQ(runCommand("pdftotext -bbox '" + page.pdf + "' -", &words), 0);
  std::vector<std::pair<double, double>> spans;  // xMin, xMax of the title's words
  for (const char* word : {">Frequenzgang<", ">des<", ">Verst\u00e4rkers<"}) {
    const std::size_t at = words.find(word);
    ASSERT_NE(at, std::string::npos) << word;
    const std::size_t row = words.rfind("<word", at);
    const std::string line = words.substr(row, at - row);
    auto attribute = [&](const std::string& name) {
      return std::stod(line.substr(line.find(name + "=\"") + name.size() + 2));
    };
    spans.emplace_back(attribute("xMin"), attribute("xMax"));
  }
  const double first_gap = spans[1].first - spans[0].second;
  const double second_gap = spans[2].first - spans[1].second;
  EXPECT_GT(first_gap, 0);
  EXPECT_NEAR(first_gap, second_gap, 0.05);
}

// The dimension's arrow "──→" is one straight line: its shaft's middle
// keeps one height from the first piece into the arrowhead.
TEST(TypesetSheets, TheDimensionArrowIsStraight) {
  test::TempFolder folder;
  for (const SheetCase& sheet : {kSheets[0], kSheets[5]}) {
    SCOPED_TRACE(sheet.name);
    const TypesetSheet page = typesetSheet(sheet, folder);
    const PageText* dimension = nullptr;
    for (const PageText& text : page.picture.texts) {
      if (text.typeset && text.type.characters.find(U"\u2500\u2500\u2192") == 0) dimension = &text;
    }
    ASSERT_NE(dimension, nullptr);
    const SetText set = setType(dimension->type);
    ASSERT_GE(set.glyphs.size(), 3u);
    // From the first piece to just before the arrowhead.
    const TypeFaceData& data = typeFaceData(set.face);
    const double left = set.glyphs[0].x_pt + 0.05 * kPtPerMm;
    const double right = set.glyphs[2].x_pt + typeGlyph(set.face, U'\u2192').advance *
                                                   set.size_pt / data.unitsPerEm * 0.4;
    const double top = set.baseline_pt - set.size_pt, height = set.size_pt;
    const ColourPart part = rasterise(page.pdf, left, top, right - left, height, folder.file("arrow"));
    ASSERT_GT(part.width, 0);
    double low = 1e9, high = -1e9;
    for (int x = 0; x < part.width; ++x) {
      double weighted = 0, total = 0;
      for (int y = 0; y < part.height; ++y) {
        const Rgb8& c = part.at(x, y);
        const double darkness = 255 - (c.r + c.g + c.b) / 3.0;
        if (darkness < 40) continue;
        weighted += darkness * y;
        total += darkness;
      }
      if (total == 0) continue;
      low = std::min(low, weighted / total);
      high = std::max(high, weighted / total);
    }
    ASSERT_LT(low, 1e9);
    EXPECT_LE((high - low) / kPerMm, 0.05);
  }
}

// A right-aligned column (the probability axis's labels) keeps its right
// ink edges in one line on the page.
TEST(TypesetSheets, ARightAlignedColumnKeepsItsRightEdges) {
  test::TempFolder folder;
  const TypesetSheet page = typesetSheet(kSheets[9], folder);
  std::vector<double> rights;
  for (const PageText& text : page.picture.texts) {
    if (!text.typeset || !(text.hint & text_hint::kAlignRight)) continue;
    const InkBox ink = typeInkOf(setType(text.type));
    const ColourPart part = rasterise(page.pdf, ink.left - 2, ink.top, ink.right - ink.left + 4,
                                      ink.bottom - ink.top, folder.file("label"));
    ASSERT_GT(part.width, 0);
    double right = -1e9;
    for (int y = 0; y < part.height; ++y) {
      for (int x = 0; x < part.width; ++x) {
        if (textInk(part.at(x, y))) right = std::max(right, part.x_pt(x));
      }
    }
    rights.push_back(right);
  }
  ASSERT_GE(rights.size(), 10u);
  const auto [lowest, highest] = std::minmax_element(rights.begin(), rights.end());
  EXPECT_LE((*highest - *lowest) / kPtPerMm, 0.1);
}

}  // namespace
}  // namespace nb
