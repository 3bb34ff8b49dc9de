// SPDX-License-Identifier: GPL-2.0-or-later
// Screens written as PDF, SVG and PostScript pages and rasterised back with
// poppler, librsvg and Ghostscript: every sheet kind pixel for pixel, page
// sizes, fine lines measured at a high resolution, the ink saver, books of
// pages, byte-identical output and the failures.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/ink_palette.h"
#include "export/line_runs.h"
#include "export/recorded_runs.h"
#include "export/page_export.h"
#include "export/page_layout.h"
#include "export/page_picture_making.h"
#include "support/temp_folder.h"
#include "support/test_display.h"


namespace nb {
namespace {

using test::runCommand;
using test::runScript;

// Keys that leave each kind of screen showing.
struct Screen {
  const char* name;
  const char* keys;
};
const Screen kScreens[] = {
    {"1 x log, y lin", "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}"},
    {"2 log-log", "2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}"},
    {"3 lin-lin", "3u5{Enter}3{Enter}Kennlinie{Enter}V{Enter}"},
    {"4 x lin, y log", "4u3{Enter}10{Enter}Messung{Enter}s{Enter}"},
    {"5 two lin diagrams", "5uo4{Enter}10{Enter}5{Enter}8{Enter}Strom{Enter}Zeit{Enter}"},
    {"6 two log-lin diagrams", "6um4{Enter}3{Enter}5{Enter}3{Enter}Amplitude{Enter}Phase{Enter}"},
    {"7 scope, dark ground", "74{Enter}bl{Enter}ws{Enter}"},
    {"8 centre axes field", "8400{Enter}300{Enter}5{Enter}3{Enter}ws{Enter}sw{Enter}"},
    {"9 free axes field",
     "9600{Enter}400{Enter}12{Enter}8{Enter}2{Enter}4{Enter}ws{Enter}bl{Enter}"},
    {"help page", "{F1}"},
    {"exit question", "0"},
};

Frame frameOf(const std::string& keys) { return runScript(keys, 40).display->frame(); }
const char* const kLogLog = kScreens[1].keys;
const char* const kDarkScope = kScreens[6].keys;

using Folder = test::TempFolder;

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  Rgb at(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Image readPng(const std::string& path) {
  Image image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  png.format = PNG_FORMAT_RGB;
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  // Transparent pixels read as white paper.
  png_color white{255, 255, 255};
  if (png_image_finish_read(&png, &white, image.rgb.data(), 0, nullptr)) {
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
  }
  return image;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

PageOptions optionsFor(Paper paper, bool portrait, double line_width_mm = 0) {
  PageOptions options;
  options.paper = paper;
  options.portrait = portrait;
  options.lineWidth_mm = line_width_mm;
  options.creator = "netzbogen test";
  return options;
}

std::string number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// The PDF's picture at `factor` device pixels per screen pixel, without
// antialiasing (poppler snaps single rectangles and images to pixels).
Image rasterisePdf(const std::string& pdf, const PageLayout& layout, int factor,
                   const std::string& out, int page = 1) {
  const double dpi = 72.0 / layout.pixel_pt * factor;
  const std::string command =
      "pdftoppm -r " + number(dpi) + " -f " + std::to_string(page) + " -l " +
      std::to_string(page) + " -x " + std::to_string(layout.originPixelsX() * factor) + " -y " +
      std::to_string(layout.originPixelsY() * factor) + " -W " + std::to_string(640 * factor) +
      " -H " + std::to_string(480 * factor) + " -aa no -aaVector no -singlefile -png '" + pdf +
      "' '" + out + "'";
  std::string output;
  EXPECT_EQ(runCommand(command, &output), 0) << command << "\n" << output;
  return readPng(out + ".png");
}

// Pixels of `image` (each screen pixel a factor x factor block) that differ
// from what the frame shows in `colours`.
int mismatches(const Image& image, const Frame& frame, const std::array<Rgb, 16>& colours,
               int factor = 1) {
  if (image.width != 640 * factor || image.height != 480 * factor) return -1;
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!(image.at(x, y) == colours[frame.at(x / factor, y / factor)])) ++wrong;
    }
  }
  return wrong;
}

TEST(PageOptionsCheck, NamesTheFaultyOption) {
  EXPECT_EQ(paperByName("letter"), Paper::letter);
  EXPECT_EQ(paperByName("A4"), std::nullopt);
  EXPECT_EQ(pageFormatOfPath("a/b.svg"), PageFormat::svg);
  EXPECT_EQ(pageFormatOfPath("b.ps"), PageFormat::postscript);
  EXPECT_EQ(pageFormatOfPath("b.png"), std::nullopt);
  EXPECT_EQ(pageFormatOfPath("dir.pdf/b"), std::nullopt);
  struct Case {
    double margin_mm, width_mm;
    const char* option;  // nullptr: accepted
  };
  const Case cases[] = {
      {10, 0, nullptr},          {0, 2, nullptr},           {10, 0.15, nullptr},
      {-1, 0, "--margin"},       {NAN, 0, "--margin"},      {105, 0, "--margin"},
      {INFINITY, 0, "--margin"}, {10, -0.2, "--line-width"}, {10, 2.01, "--line-width"},
      {10, NAN, "--line-width"},
  };
  for (const Case& c : cases) {
    PageOptions options;
    options.margin_mm = c.margin_mm;
    options.lineWidth_mm = c.width_mm;
    std::string error;
    SCOPED_TRACE(number(c.margin_mm) + " mm margin, " + number(c.width_mm) + " mm lines");
    EXPECT_EQ(checkPageOptions(options, error), c.option == nullptr) << error;
    if (c.option) {
      EXPECT_NE(error.find(c.option), std::string::npos) << error;
    }
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(PageExact, EveryScreenRasterisesBackPixelForPixel) {
  Folder folder;
  const PageOptions options = optionsFor(Paper::a4, false);
  const PageLayout layout = pageLayout(options);
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const Frame frame = frameOf(screen.keys);
    const std::string pdf = folder.file("page.pdf");
    std::string error;
    ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
    EXPECT_LT(slurp(pdf).size(), 150u * 1024);
    EXPECT_EQ(mismatches(rasterisePdf(pdf, layout, 1, folder.file("back")), frame,
                         framePalette(frame)),
              0);
  }
}


// What pdfinfo says about a PDF.
std::string pdfInfo(const std::string& pdf) {
  std::string output;
  EXPECT_EQ(runCommand("pdfinfo '" + pdf + "'", &output), 0) << output;
  return output;
}

std::string infoLine(const std::string& info, const std::string& key) {
  const std::string text = "\n" + info;
  const std::size_t at = text.find("\n" + key + ":");
  if (at == std::string::npos) return "";
  std::size_t from = text.find_first_not_of(' ', at + key.size() + 2);
  return text.substr(from, text.find('\n', from) - from);
}

TEST(LineRuns, ComeFromWhatWasDrawnNotFromColours) {
  test::TestDisplay t;
  Display& d = t.display;
  d.setGraphicsMode();
  d.drawLine(10, 10, 100, 10, 15);                 // solid, horizontal
  d.drawLine(10, 30, 101, 30, 14, 0xAAAA);         // dotted
  d.drawLine(200, 20, 200, 300, 15);               // the doubled axis:
  d.drawLine(201, 20, 201, 300, 15);               // two columns, one run
  d.drawLine(300, 300, 300, 300, 12);              // one pixel: a dot
  d.fillBox(400, 10, 500, 12, 15);                 // a fill of line shape
  d.drawLine(400, 50, 500, 50, 9);
  d.fillBox(450, 40, 460, 60, 2);                  // cuts that line in two
  d.drawLine(10, 400, 200, 400, 11);
  d.locate(26, 3);                                 // a text over that line
  d.printText("Wasser");
  d.drawLine(500, 300, 600, 350, 13);              // slanted: kept as pixels

  struct Expected {
    bool vertical;
    int across, lines, from, to, colour;
    LineRun::Kind kind;
  };
  const Expected expected[] = {
      {false, 10, 1, 10, 100, 15, LineRun::Kind::solid},
      {false, 30, 1, 10, 100, 14, LineRun::Kind::dotted},
      {false, 50, 1, 400, 449, 9, LineRun::Kind::solid},
      {false, 50, 1, 461, 500, 9, LineRun::Kind::solid},
      {false, 400, 1, 10, 15, 11, LineRun::Kind::solid},  // up to the text cells
      {false, 400, 1, 64, 200, 11, LineRun::Kind::solid},
      {true, 200, 2, 20, 300, 15, LineRun::Kind::solid},
      {true, 300, 1, 300, 300, 12, LineRun::Kind::dot},
  };
  auto runs = findLineRuns(d.frame());
  ASSERT_EQ(runs.size(), std::size(expected));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    const LineRun& run = runs[i];
    const Expected& e = expected[i];
    EXPECT_EQ(run.vertical, e.vertical);
    EXPECT_EQ(run.across, e.across);
    EXPECT_EQ(run.lines, e.lines);
    EXPECT_EQ(run.from, e.from);
    EXPECT_EQ(run.to, e.to);
    EXPECT_EQ(run.colour, e.colour);
    EXPECT_EQ(run.kind, e.kind);
  }
  // The pixels under a line remember what they covered.
  EXPECT_EQ(d.frame().markAt(450, 11) & pixel_mark::kFill, pixel_mark::kFill);
  EXPECT_EQ(d.frame().markAt(205, 10) >> pixel_mark::kUnderShift, 0);
  EXPECT_EQ(d.frame().markAt(550, 325) & pixel_mark::kLine, pixel_mark::kSlanted);

  // Slanted lines follow the pixels drawLine set: cut where something else
  // covers them, dots where a style mask leaves gaps.
  d.fillBox(540, 0, 545, 479, 1);
  d.drawLine(100, 450, 60, 430, 10, 0xAAAA);
  PixelClaims claims;
  const auto recorded = findRecordedRuns(d.frame(), claims);
  std::vector<RecordedRun> slanted;
  for (const RecordedRun& run : recorded) {
    if (run.x1 != run.x2 && run.y1 != run.y2) slanted.push_back(run);
  }
  // Newest first: the dotted line is one run of dots 2 steps apart.
  ASSERT_EQ(slanted.size(), 3u);
  EXPECT_EQ(slanted[0].kind, RecordedRun::Kind::dotted);
  EXPECT_EQ(slanted[0].x1, 60.5);
  EXPECT_EQ(slanted[0].y1, 430.5);
  EXPECT_EQ(slanted[0].x2, 100.5);
  EXPECT_NEAR(slanted[0].pitch_px, 2 * std::sqrt(40.0 * 40 + 20 * 20) / 40, 1e-12);
  EXPECT_EQ(slanted[1].x1, 500.5);
  EXPECT_EQ(slanted[1].y1, 300.5);
  EXPECT_EQ(slanted[1].x2, 539.5);
  EXPECT_EQ(slanted[1].y2, 320.0);  // the exact line, not its pixel's centre
  EXPECT_EQ(slanted[2].x1, 546.5);
  EXPECT_EQ(slanted[2].x2, 600.5);
  EXPECT_EQ(slanted[2].y2, 350.5);
  EXPECT_EQ(claims.directions[325 * 640 + 550], pixel_mark::kSlanted);
  EXPECT_EQ(claims.directions[320 * 640 + 542], 0);  // under the fill

  // A fine page replays the drawing: the ground is the cleared screen with
  // the fills that cover nothing drawn before them (the fill of line
  // shape), each line prints whole, and what was drawn after a line covers
  // it.
  PageOptions fine;
  fine.lineWidth_mm = 0.2;
  const PagePicture picture = makePagePicture(d.frame(), fine);
  const auto palette = framePalette(d.frame());
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool filled = x >= 400 && x <= 500 && y >= 10 && y <= 12;
      ASSERT_EQ(picture.rgb[static_cast<std::size_t>(y) * kScreenWidth + x],
                packRgb(palette[filled ? 15 : 0]))
          << x << "," << y;
    }
  }
  auto stroke = [&](double x1, double y1, double x2, double y2) {
    return std::find_if(picture.strokes.begin(), picture.strokes.end(), [&](const PageStroke& s) {
             return s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2;
           }) != picture.strokes.end();
  };
  EXPECT_TRUE(stroke(400.5, 50.5, 500.5, 50.5));  // whole under the fill
  EXPECT_TRUE(stroke(10.5, 400.5, 200.5, 400.5));  // whole under the text
  EXPECT_TRUE(stroke(500.5, 300.5, 600.5, 350.5)); // whole under the later fill
  std::vector<PageItem::Kind> kinds;
  for (const PageItem& item : picture.items) {
    if (kinds.empty() || kinds.back() != item.kind) kinds.push_back(item.kind);
  }
  using K = PageItem::Kind;
  const std::vector<K> order = {K::strokes, K::fill, K::strokes, K::text,
                                K::strokes, K::fill, K::strokes};
  EXPECT_EQ(kinds, order);
  ASSERT_EQ(picture.texts.size(), 1u);
  EXPECT_EQ(picture.texts[0].cells.size(), 6u);  // "Wasser", one text of six cells

  d.clearScreen();
  EXPECT_TRUE(findLineRuns(d.frame()).empty());
  EXPECT_TRUE(d.frame().lines.empty());
}

TEST(PageTitle, IsTheSheetTitleOrTheProgramName) {
  Folder folder;
  const PageOptions options = optionsFor(Paper::a4, false);
  std::string error;
  const std::string sheet = folder.file("sheet.pdf"), menu = folder.file("menu.pdf");
  ASSERT_TRUE(writePageFile(frameOf("3u5{Enter}3{Enter}Größe{Enter}V{Enter}"), PageFormat::pdf,
                            options, sheet, error)) << error;
  ASSERT_TRUE(writePageFile(frameOf(""), PageFormat::pdf, options, menu, error)) << error;
  const std::string info = pdfInfo(sheet);
  EXPECT_EQ(infoLine(info, "Title"), "Größe");
  EXPECT_EQ(infoLine(info, "Creator"), "netzbogen test");
  EXPECT_EQ(infoLine(pdfInfo(menu), "Title"), "netzbogen");
  // Two diagrams, the upper one untitled: the lower one's title.
  const std::string two = folder.file("two.pdf");
  ASSERT_TRUE(writePageFile(frameOf("5uo4{Enter}10{Enter}5{Enter}8{Enter}  {Enter}Strom{Enter}"),
                            PageFormat::pdf, options, two, error)) << error;
  EXPECT_EQ(infoLine(pdfInfo(two), "Title"), "Strom");
}

TEST(PageSize, PaperOrientationAndCentredPicture) {
  struct Case {
    Paper paper;
    bool portrait;
    const char* size;  // as pdfinfo prints it
  };
  const Case cases[] = {
      {Paper::a4, false, "841.89 x 595.276 pts (A4)"},
      {Paper::a4, true, "595.276 x 841.89 pts (A4)"},
      {Paper::a3, false, "1190.55 x 841.89 pts (A3)"},
      {Paper::letter, false, "792 x 612 pts (letter)"},
      {Paper::legal, true, "612 x 1008 pts"},
      {Paper::a5, false, "595.276 x 419.528 pts"},
  };
  Folder folder;
  const Frame sheet = frameOf(kLogLog);
  Frame blue;  // every pixel colour 0, shown blue: the picture's extent
  blue.backgroundCode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const PageOptions options = optionsFor(c.paper, c.portrait);
    const PageLayout layout = pageLayout(options);
    const std::string pdf = folder.file("page.pdf");
    std::string error;
    ASSERT_TRUE(writePageFile(blue, PageFormat::pdf, options, pdf, error)) << error;
    EXPECT_EQ(infoLine(pdfInfo(pdf), "Page size"), c.size);

    // The whole page at one device pixel per screen pixel: the picture is
    // 640 x 480, inside the 10 mm margins, as far from left as from right
    // (and top and bottom) within a pixel.
    const std::string out = folder.file("full");
    ASSERT_EQ(runCommand("pdftoppm -r " + number(72 / layout.pixel_pt) +
                         " -aa no -aaVector no -singlefile -png '" + pdf + "' '" + out + "'"),
              0);
    const Image page = readPng(out + ".png");
    int left = page.width, right = -1, top = page.height, bottom = -1;
    for (int y = 0; y < page.height; ++y) {
      for (int x = 0; x < page.width; ++x) {
        if (page.at(x, y) == Rgb{255, 255, 255}) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_EQ(right - left + 1, 640);
    EXPECT_EQ(bottom - top + 1, 480);
    const double margin_px = 10 * kPointsPerMm / layout.pixel_pt;
    EXPECT_GE(left, margin_px - 1);
    EXPECT_GE(top, margin_px - 1);
    EXPECT_LE(std::abs(left - (page.width - 1 - right)), 1);
    EXPECT_LE(std::abs(top - (page.height - 1 - bottom)), 1);

    ASSERT_TRUE(writePageFile(sheet, PageFormat::pdf, options, pdf, error)) << error;
    EXPECT_EQ(mismatches(rasterisePdf(pdf, layout, 1, folder.file("back")), sheet,
                         framePalette(sheet)),
              0);
  }
}

TEST(PageFormats, SvgAndPostScriptRenderToTheScreen) {
  Folder folder;
  const PageOptions options = optionsFor(Paper::a4, false);
  const PageLayout layout = pageLayout(options);
  const std::string dpi = number(72 / layout.pixel_pt);
  const std::string crop = "640x480+" + std::to_string(layout.originPixelsX()) + "+" +
                           std::to_string(layout.originPixelsY());
  std::ofstream(folder.file("crisp.css")) << "* { shape-rendering: crispEdges; }\n";
  for (const char* keys : {kLogLog, kDarkScope, "{F1}", "0"}) {
    SCOPED_TRACE(keys);
    const Frame frame = frameOf(keys);
    std::string error;
    const std::string svg = folder.file("page.svg"), ps = folder.file("page.ps");
    ASSERT_TRUE(writePageFile(frame, PageFormat::svg, options, svg, error)) << error;
    ASSERT_TRUE(writePageFile(frame, PageFormat::postscript, options, ps, error)) << error;
    EXPECT_LT(slurp(svg).size(), 500u * 1024);
    std::string output;
    ASSERT_EQ(runCommand("rsvg-convert -d " + dpi + " -p " + dpi + " -b white -s '" +
                             folder.file("crisp.css") + "' -o '" + folder.file("svg.png") +
                             "' '" + svg + "' && convert '" + folder.file("svg.png") +
                             "' -crop " + crop + " +repage -alpha off '" +
                             folder.file("svg_crop.png") + "'",
                         &output),
              0)
        << output;
    EXPECT_EQ(mismatches(readPng(folder.file("svg_crop.png")), frame, framePalette(frame)), 0);
    ASSERT_EQ(runCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r" + dpi +
                             " -dGraphicsAlphaBits=1 -sOutputFile='" + folder.file("ps.png") +
                             "' -c '0 0 .setfilladjust2' -f '" + ps + "' && convert '" +
                             folder.file("ps.png") + "' -crop " + crop + " +repage '" +
                             folder.file("ps_crop.png") + "'",
                         &output),
              0)
        << output;
    EXPECT_EQ(mismatches(readPng(folder.file("ps_crop.png")), frame, framePalette(frame)), 0);
  }
}

TEST(InkSaver, DarkGroundBecomesPaperAndEveryLineStaysVisible) {
  Folder folder;
  PageOptions options = optionsFor(Paper::a4, false);
  options.inkSaver = true;
  const PageLayout layout = pageLayout(options);
  const Frame frame = frameOf(kDarkScope);
  ASSERT_NE(frame.backgroundCode, 63);
  const PageColours colours = pageColours(frame, true);
  for (int c = 0; c < 16; ++c) {
    // On white every ink colour keeps contrast: luma at most half of white's.
    const std::uint32_t ink = colours.ink[c];
    const double luma = 0.299 * (ink >> 16) + 0.587 * (ink >> 8 & 255) + 0.114 * (ink & 255);
    if (c != 0) {
      EXPECT_LE(luma, 128) << "colour " << c;
    }
  }
  EXPECT_EQ(colours.area[15], 0xFFFFFFu);  // white fills stay white
  std::string error;
  const std::string pdf = folder.file("ink.pdf");
  ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
  const Image back = rasterisePdf(pdf, layout, 1, folder.file("back"));
  ASSERT_EQ(back.width, 640);
  int lines = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgb got = back.at(x, y);
      if (frame.at(x, y) == 0) {
        ASSERT_EQ(got, (Rgb{255, 255, 255})) << x << "," << y;
      } else if (frame.markAt(x, y) & pixel_mark::kLine) {
        ++lines;
        ASSERT_LE(0.299 * got.red + 0.587 * got.green + 0.114 * got.blue, 128) << x << "," << y;
      }
    }
  }
  EXPECT_GT(lines, 1000);
}

TEST(PageBook, PagesInOrderAndTheFailuresLeaveNoFile) {
  Folder folder;
  const PageOptions options = optionsFor(Paper::a4, false);
  const PageLayout layout = pageLayout(options);
  const Frame frames[] = {frameOf(kLogLog), frameOf(kDarkScope), frameOf("{F2}")};
  std::string error;
  const std::string pdf = folder.file("book.pdf");
  auto book = openPageBook(options, pdf, error);
  ASSERT_TRUE(book) << error;
  for (const Frame& frame : frames) ASSERT_TRUE(book->addPage(frame, error)) << error;
  EXPECT_FALSE(std::ifstream(pdf).good());  // written beside, until finished
  ASSERT_TRUE(book->finish(error)) << error;
  EXPECT_EQ(infoLine(pdfInfo(pdf), "Pages"), "3");
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    const Frame& frame = frames[page - 1];
    EXPECT_EQ(mismatches(rasterisePdf(pdf, layout, 1, folder.file("back"), page), frame,
                         framePalette(frame)),
              0);
  }

  // Not finished: nothing is left.
  const std::string dropped = folder.file("dropped.pdf");
  auto unfinished = openPageBook(options, dropped, error);
  ASSERT_TRUE(unfinished && unfinished->addPage(frames[0], error)) << error;
  unfinished.reset();
  // A folder that does not exist, a path that is a folder, bad options.
  const std::string missing = folder.file("no/such/folder.pdf");
  EXPECT_FALSE(writePageFile(frames[0], PageFormat::pdf, options, missing, error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_FALSE(writePageFile(frames[0], PageFormat::svg, options, folder.path(), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  PageOptions bad = options;
  bad.margin_mm = 200;
  EXPECT_FALSE(writePageFile(frames[0], PageFormat::pdf, bad, folder.file("bad.pdf"), error));
  EXPECT_NE(error.find("--margin"), std::string::npos) << error;
  EXPECT_FALSE(openPageBook(bad, folder.file("bad.pdf"), error));
  std::string listing;
  runCommand("ls -A '" + folder.path() + "'", &listing);
  EXPECT_EQ(listing.find("dropped"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("part"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("bad"), std::string::npos) << listing;
}

TEST(PageBytes, SameScreenSameBytesAndTheDateFromSourceDateEpoch) {
  Folder folder;
  const Frame frame = frameOf(kLogLog);
  for (double width : {0.0, 0.25}) {
    const PageOptions options = optionsFor(Paper::a4, false, width);
    for (const char* extension : {".pdf", ".svg", ".ps"}) {
      SCOPED_TRACE(std::string(extension) + " " + number(width));
      const PageFormat format = *pageFormatOfPath(extension);
      std::string error;
      ASSERT_TRUE(writePageFile(frame, format, options, folder.file("a") + extension, error));
      ASSERT_TRUE(writePageFile(frame, format, options, folder.file("b") + extension, error));
      std::string a = slurp(folder.file("a") + extension), b = slurp(folder.file("b") + extension);
      if (format == PageFormat::postscript) {
        // cairo stamps PostScript with the time of day; only that line may differ.
        for (std::string* text : {&a, &b}) {
          const std::size_t at = text->find("%%CreationDate:");
          ASSERT_NE(at, std::string::npos);
          text->erase(at, text->find('\n', at) - at);
        }
      }
      EXPECT_TRUE(a == b);
    }
  }
  PageOptions options = optionsFor(Paper::a4, false);
  std::string error;
  // dpkg-buildpackage sets SOURCE_DATE_EPOCH for the tests of the package
  // build; the fixed date is the one without it.
  const char* inherited = std::getenv("SOURCE_DATE_EPOCH");
  const std::string inherited_epoch = inherited ? inherited : "";
  ::unsetenv("SOURCE_DATE_EPOCH");
  ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, folder.file("fixed.pdf"), error));
  EXPECT_NE(infoLine(pdfInfo(folder.file("fixed.pdf")), "CreationDate").find("1980"),
            std::string::npos);
  ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, folder.file("dated.pdf"), error));
  if (inherited) {
    ::setenv("SOURCE_DATE_EPOCH", inherited_epoch.c_str(), 1);
  } else {
    ::unsetenv("SOURCE_DATE_EPOCH");
  }
  EXPECT_NE(slurp(folder.file("dated.pdf")).find("/CreationDate (20231114221320Z)"),
            std::string::npos);
}




// How much of a device pixel the ink covers, between the ground and the ink.
double coverage(Rgb got, std::uint32_t ground, std::uint32_t ink) {
  const int g[3] = {int(ground >> 16), int(ground >> 8 & 255), int(ground & 255)};
  const int i[3] = {int(ink >> 16), int(ink >> 8 & 255), int(ink & 255)};
  const int v[3] = {got.red, got.green, got.blue};
  int channel = 0;
  for (int c = 1; c < 3; ++c) {
    if (std::abs(g[c] - i[c]) > std::abs(g[channel] - i[channel])) channel = c;
  }
  const double t = double(g[channel] - v[channel]) / (g[channel] - i[channel]);
  return std::clamp(t, 0.0, 1.0);
}

TEST(FineLines, AtTheirExactPlacesAtTheAskedWidth) {
  Folder folder;
  constexpr double kWidth_mm = 0.25;
  constexpr int kFactor = 6;  // device pixels per screen pixel
  // The texts as the screen's glyphs, so every pixel away from the lines
  // can be compared (typeset texts: typeset_pages_test).
  PageOptions options = optionsFor(Paper::a4, false, kWidth_mm);
  options.pageText = PageTextForm::pixels;
  for (const char* keys : {kLogLog, kDarkScope, "{F2}"}) {
    SCOPED_TRACE(keys);
    const Frame frame = frameOf(keys);
    const PageColours colours = pageColours(frame, false);
    const std::string pdf = folder.file("fine.pdf");
    std::string error;
    PageLayout layout;
    ASSERT_TRUE(pageLayoutOf(frame, options, layout, error)) << error;
    const double pixel_mm = layout.pixel_pt / kPointsPerMm;
    const double device_mm = pixel_mm / kFactor;
    ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;

    // A fine page is centred, not moved onto the pixel grid: the device
    // pixels start at the whole pixel left of and above the picture's
    // corner, and screen coordinate c lies at device (c + shift) * kFactor.
    const double corner_x = layout.originX_pt / layout.pixel_pt;
    const double corner_y = layout.originY_pt / layout.pixel_pt;
    const double shift_x = corner_x - std::floor(corner_x), shift_y = corner_y - std::floor(corner_y);
    const std::string out = folder.file("sharp");
    // pdftocairo: pdftoppm's stroke adjustment would snap the widths and
    // places of thin lines to whole device pixels.
    ASSERT_EQ(runCommand("pdftocairo -png -r " + number(72 / layout.pixel_pt * kFactor) + " -x " +
                         std::to_string(static_cast<long>(std::floor(corner_x)) * kFactor) + " -y " +
                         std::to_string(static_cast<long>(std::floor(corner_y)) * kFactor) + " -W " +
                         std::to_string(641 * kFactor) + " -H " + std::to_string(481 * kFactor) +
                         " -singlefile '" + pdf + "' '" + out + "'"),
              0);
    const Image sharp = readPng(out + ".png");
    ASSERT_EQ(sharp.width, 641 * kFactor);
    auto device = [&](double c, double shift) { return static_cast<int>(std::floor((c + shift) * kFactor)); };

    // Pixel texts, fills and the ground are the screen's pixels: in the
    // middle of every pixel away from the lines the page shows the screen's
    // colour (help page 2: its texts as stencils, thousands of rectangles).
    auto nearLine = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && nx < 640 && ny >= 0 && ny < 480 && strokedPixel(frame.markAt(nx, ny))) {
            return true;
          }
        }
      }
      return false;
    };
    int kept = 0, wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (nearLine(x, y)) continue;
        ++kept;
        if (!(sharp.at(device(x + 0.5, shift_x), device(y + 0.5, shift_y)) ==
              framePalette(frame)[frame.at(x, y)])) {
          ++wrong;
        }
      }
    }
    EXPECT_GT(kept, 100000);
    EXPECT_EQ(wrong, 0);

    // The lines at 6 device pixels per screen pixel, antialiased, measured
    // across each run.  A fine line lies at its recorded place, within half
    // a pixel of its pixels' centre, so the profile spans those pixels and
    // one on each side, over the colour they covered, at a place where no
    // other line comes near.
    PixelClaims claims;
    const std::vector<RecordedRun> recorded = findRecordedRuns(frame, claims);
    auto exactCentre = [&](const LineRun& run, int place) {
      for (const RecordedRun& r : recorded) {
        if (r.kind != RecordedRun::Kind::solid || r.lines != run.lines) continue;
        const bool vertical = r.x1 == r.x2 && r.y1 != r.y2;
        const bool horizontal = r.y1 == r.y2 && r.x1 != r.x2;
        if (!(run.vertical ? vertical : horizontal)) continue;
        const double across = run.vertical ? r.x1 : r.y1;
        const double from = std::min(run.vertical ? r.y1 : r.x1, run.vertical ? r.y2 : r.x2);
        const double to = std::max(run.vertical ? r.y1 : r.x1, run.vertical ? r.y2 : r.x2);
        if (std::fabs(across - (run.across + run.lines / 2.0)) <= 0.5 + 1e-9 &&
            from <= place + 0.5 && to >= place + 0.5) {
          return across;
        }
      }
      return -1.0;
    };
    int measured = 0, runs = 0;
    bool doubled = false;
    for (const LineRun& run : findLineRuns(frame)) {
      if (run.kind != LineRun::Kind::solid || run.to - run.from < 6) continue;
      ++runs;
      auto at = [&](int along, int across) {
        return run.vertical ? std::pair{across, along} : std::pair{along, across};
      };
      const std::uint8_t own = run.vertical ? pixel_mark::kVertical : pixel_mark::kHorizontal;
      int place = -1;
      for (int along = (run.from + run.to) / 2; along < run.to - 1 && place < 0; ++along) {
        bool alone = true;
        const auto [ox, oy] = at(along, run.across);
        const int under = frame.markAt(ox, oy) >> pixel_mark::kUnderShift;
        for (int a = along - 1; a <= along + 1; ++a) {
          for (int off = -1; off <= run.lines; ++off) {
            const auto [x, y] = at(a, run.across + off);
            if (x < 0 || x >= 640 || y < 0 || y >= 480) {
              alone = false;
              continue;
            }
            const bool beside = off < 0 || off == run.lines;
            alone = alone && (beside ? (frame.markAt(x, y) & pixel_mark::kLine) == 0 &&
                                           (frame.markAt(x, y) & pixel_mark::kFill) == 0 &&
                                           frame.at(x, y) == under
                                     : (frame.markAt(x, y) & pixel_mark::kLine) == own &&
                                           frame.markAt(x, y) >> pixel_mark::kUnderShift == under);
          }
        }
        if (alone) place = along;
      }
      if (place < 0) continue;
      ++measured;
      const auto [px, py] = at(place, run.across);
      const std::uint32_t ground = colours.area[frame.markAt(px, py) >> pixel_mark::kUnderShift];
      const std::uint32_t ink = colours.ink[run.colour];
      const double along_shift = run.vertical ? shift_y : shift_x;
      const double across_shift = run.vertical ? shift_x : shift_y;
      const int along_device = device(place + 0.5, along_shift);
      const int first = device(run.across - 1, across_shift);
      const int last = device(run.across + run.lines + 1, across_shift);
      double sum = 0, moment = 0, least = 1;
      for (int d = first; d < last; ++d) {
        const Rgb got = run.vertical ? sharp.at(d, along_device) : sharp.at(along_device, d);
        const double t = coverage(got, ground, ink);
        sum += t;
        moment += t * (d + 0.5);
        if (d >= device(run.across + 0.5, across_shift) &&
            d < device(run.across + run.lines - 0.5, across_shift)) {
          least = std::min(least, t);
        }
      }
      const double width_mm = sum * device_mm;
      const double want_mm = kWidth_mm + (run.lines - 1) * pixel_mm;
      const double centre_mm = (moment / sum / kFactor - across_shift) * pixel_mm;
      const double exact = exactCentre(run, place);
      ASSERT_GE(exact, 0) << "no recorded line at " << run.across;
      const double want_centre_mm = exact * pixel_mm;
      SCOPED_TRACE((run.vertical ? "column " : "row ") + std::to_string(run.across) + " at " +
                   std::to_string(place));
      EXPECT_NEAR(width_mm, want_mm, 0.2 * want_mm);
      EXPECT_NEAR(centre_mm, want_centre_mm, 0.05);
      if (run.lines == 2) {
        doubled = true;
        EXPECT_GT(least, 0.9);  // no gap between the two lines
      }
    }
    // The scope's frames border the fill around the screens, whose colour
    // differs from what the lines covered: only the inner lines measure;
    // on the help page text comes close to all but one line.
    const int wanted = keys == kLogLog ? runs * 9 / 10 : keys == kDarkScope ? runs / 3 : 1;
    EXPECT_GE(measured, wanted) << runs << " runs";
    EXPECT_TRUE(doubled || keys != kLogLog);
  }
}

}  // namespace
}  // namespace nb
