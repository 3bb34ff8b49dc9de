// SPDX-License-Identifier: GPL-2.0-or-later
// Fine pages of dark-background screens show no seams: rendered at 300 dpi
// with a viewer's smoothing (pdftocairo), every device pixel inside an
// area of one colour (away from lines and texts) has that colour, and the
// paper round the picture stays white.  Fills painted one rectangle at a
// time over their ground let the ground through at every shared edge.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/backend.h"
#include "display/display.h"
#include "export/page_export.h"
#include "export/page_layout.h"
#include "export/page_picture_making.h"
#include "support/temp_folder.h"
#include "support/test_display.h"

namespace nb {
namespace {

constexpr double kDpi = 300;

struct Raster {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

Raster renderPage(const std::string& pdf, const std::string& out) {
  Raster raster;
  const std::string command = "pdftocairo -singlefile -r " + std::to_string(kDpi) + " -png '" +
                              pdf + "' '" + out + "'";
  if (test::runCommand(command) != 0) return raster;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, (out + ".png").c_str())) return raster;
  image.format = PNG_FORMAT_RGB;
  raster.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, raster.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return Raster{};
  }
  raster.width = static_cast<int>(image.width);
  raster.height = static_cast<int>(image.height);
  return raster;
}

// Screen pixels a text covers (its cells, or its glyphs' box and a pixel).
std::vector<bool> textPixels(const Frame& frame) {
  std::vector<bool> text(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, false);
  auto mark = [&](int left, int top, int right, int bottom) {
    for (int y = std::max(top, 0); y < std::min(bottom, kScreenHeight); ++y) {
      for (int x = std::max(left, 0); x < std::min(right, kScreenWidth); ++x) {
        text[static_cast<std::size_t>(y) * kScreenWidth + x] = true;
      }
    }
  };
  for (const ListedCell& cell : frame.list.cells) mark(cell.left, cell.top, cell.right, cell.bottom);
  for (const ListedFontText& font : frame.list.texts) {
    mark(font.left - 2, font.top - 2, font.right + 2, font.bottom + 2);
  }
  return text;
}

TEST(PageSeams, DarkScreensPrintTheirAreasWithoutSeams) {
  struct Case {
    const char* name;
    const char* keys;
  };
  const Case cases[] = {
      {"scope screens, olive on white", "71{Enter}gn{Enter}ws{Enter}"},
      {"four screens, blue", "74{Enter}bl{Enter}or{Enter}"},
      {"free field, black", "9600{Enter}400{Enter}12{Enter}8{Enter}2{Enter}3{Enter}sw{Enter}ws{Enter}"},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::HeadlessRun run = test::runScript(c.keys, 40);
    const Frame& frame = run.display->frame();
    PageOptions options;
    std::copy(std::begin(kPresetLineWeights_mm), std::end(kPresetLineWeights_mm),
              options.lineWeights_mm);
    PagePicture picture;
    std::string error;
    ASSERT_TRUE(makePagePicture(frame, options, picture, error)) << error;
    const std::string pdf = folder.file("page.pdf");
    ASSERT_TRUE(writePageFile(frame, PageFormat::pdf, options, pdf, error)) << error;
    const Raster raster = renderPage(pdf, folder.file("page"));
    ASSERT_GT(raster.width, 0);
    const std::array<Rgb, 16> palette = framePalette(frame);
    const std::vector<bool> text = textPixels(frame);
    const PageMapping& mapping = picture.mapping;
    const double pt_per_device = 72 / kDpi;
    int checked = 0, seams = 0, paper = 0, stains = 0;
    std::string first_seam;
    for (int dy = 0; dy < raster.height; ++dy) {
      for (int dx = 0; dx < raster.width; ++dx) {
        const double sx = ((dx + 0.5) * pt_per_device - mapping.originX_pt) / mapping.scaleX_pt;
        const double sy = ((dy + 0.5) * pt_per_device - mapping.originY_pt) / mapping.scaleY_pt;
        const unsigned char* got = raster.at(dx, dy);
        // The paper round the picture, a device pixel clear of its edge.
        const double edge = pt_per_device / mapping.scaleX_pt;
        if (sx < -edge || sy < -edge || sx > kScreenWidth + edge || sy > kScreenHeight + edge) {
          ++paper;
          if (std::min({got[0], got[1], got[2]}) < 250) ++stains;
          continue;
        }
        // The picture's own edge is smoothed against the paper: there only
        // a white area must stay white.
        const bool at_edge =
            sx < edge || sy < edge || sx > kScreenWidth - edge || sy > kScreenHeight - edge;
        const int x = std::clamp(static_cast<int>(std::floor(sx)), 0, kScreenWidth - 1);
        const int y = std::clamp(static_cast<int>(std::floor(sy)), 0, kScreenHeight - 1);
        // Inside an area of one colour: the pixel and its neighbours alike,
        // no line and no text among them.
        const int colour = frame.at(x, y) & 15;
        bool plain = true;
        for (int ny = y - 1; ny <= y + 1 && plain; ++ny) {
          for (int nx = x - 1; nx <= x + 1 && plain; ++nx) {
            if (nx < 0 || ny < 0 || nx >= kScreenWidth || ny >= kScreenHeight) continue;
            plain = (frame.at(nx, ny) & 15) == colour &&
                    (frame.markAt(nx, ny) & pixel_mark::kLine) == 0 &&
                    !text[static_cast<std::size_t>(ny) * kScreenWidth + nx];
          }
        }
        if (!plain) continue;
        const Rgb& want = palette[static_cast<std::size_t>(colour)];
        if (at_edge && !(want.red == 255 && want.green == 255 && want.blue == 255)) continue;
        ++checked;
        if (std::abs(got[0] - want.red) > 8 || std::abs(got[1] - want.green) > 8 ||
            std::abs(got[2] - want.blue) > 8) {
          if (seams++ == 0) {
            first_seam = "device pixel " + std::to_string(dx) + "," + std::to_string(dy) +
                         " (screen " + std::to_string(x) + "," + std::to_string(y) + ")";
          }
        }
      }
    }
    EXPECT_GT(checked, 1000000);
    EXPECT_GT(paper, 100000);
    EXPECT_EQ(seams, 0) << "first at " << first_seam;
    EXPECT_EQ(stains, 0) << "grey on the paper round the picture";
  }
}

}  // namespace
}  // namespace nb
