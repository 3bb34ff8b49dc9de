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
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "export/ink_palette.h"
#include "export/line_runs.h"
#include "export/page_export.h"
#include "export/page_layout.h"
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

// A fresh folder for one test's files, removed afterwards.
class Folder {
 public:
  Folder() {
    char name[] = "/tmp/nb_page_XXXXXX";
    path_ = mkdtemp(name) ? name : "/tmp";
  }
  ~Folder() { runCommand("rm -rf '" + path_ + "'"); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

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

}  // namespace
}  // namespace nb
