// SPDX-License-Identifier: GPL-2.0-or-later
// The application icons the build draws for the hicolor theme
// (packaging/icons): each size square, transparent around its shape and
// solid inside; at 16 and 32 pixels clearly apart from both a white and a
// dark panel; and the small sizes sharp rather than blurred.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rgba {
  int r, g, b, a;
};

struct Icon {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row by row
  const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

fs::path iconPath(int size) {
  return fs::path(NETZBOGEN_BINARY).parent_path() / "packaging" / "icons" /
         ("netzbogen_" + std::to_string(size) + ".png");
}

bool readIcon(const fs::path& path, Icon& icon) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  icon.width = static_cast<int>(image.width);
  icon.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    icon.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
  }
  return true;
}

// Mean RGB distance of the icon's opaque pixels from a panel colour.
double meanDistance(const Icon& icon, Rgba panel) {
  double sum = 0;
  int count = 0;
  for (const Rgba& p : icon.pixels) {
    if (p.a != 255) continue;
    sum += std::sqrt(double((p.r - panel.r) * (p.r - panel.r) + (p.g - panel.g) * (p.g - panel.g) +
                            (p.b - panel.b) * (p.b - panel.b)));
    ++count;
  }
  return count ? sum / count : 0;
}

const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

TEST(Icons, SquareTransparentAroundTheShapeSolidInside) {
  for (int size : kSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    Icon icon;
    ASSERT_TRUE(readIcon(iconPath(size), icon)) << iconPath(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // The outermost ring is margin: the shape never touches the edge, so
    // it sits beside other icons with the space they keep.
    int rim_opaque = 0;
    for (int i = 0; i < size; ++i) {
      rim_opaque += (icon.at(i, 0).a != 0) + (icon.at(i, size - 1).a != 0) +
                    (icon.at(0, i).a != 0) + (icon.at(size - 1, i).a != 0);
    }
    EXPECT_EQ(rim_opaque, 0);
    // The corners are rounded: one pixel further in, they are still (at
    // least partly) see-through.
    EXPECT_LT(icon.at(1, 1).a, 128);
    EXPECT_LT(icon.at(size - 2, size - 2).a, 128);
    // Inside, the shape is solid: no see-through holes.
    int holes = 0;
    for (int y = size / 4; y < size - size / 4; ++y) {
      for (int x = size / 4; x < size - size / 4; ++x) holes += icon.at(x, y).a != 255;
    }
    EXPECT_EQ(holes, 0);
  }
}

// RGB distance runs from 0 to 441 (black to white).  The former icon, a
// grey grid on white paper, lay 85 from a white panel at 32 pixels and
// vanished there; 120 asks for a shape whose average pixel is clearly not
// the panel's colour, with room for the paper and the lines it holds.
// The dark panel is the dark grey of dark desktop themes.
TEST(Icons, SmallSizesStandOutOnWhiteAndDarkPanels) {
  constexpr double kMinimumMeanDistance = 120;
  const Rgba white{255, 255, 255, 255};
  const Rgba dark{0x2e, 0x34, 0x36, 255};
  for (int size : {16, 32}) {
    SCOPED_TRACE("size " + std::to_string(size));
    Icon icon;
    ASSERT_TRUE(readIcon(iconPath(size), icon));
    EXPECT_GE(meanDistance(icon, white), kMinimumMeanDistance);
    EXPECT_GE(meanDistance(icon, dark), kMinimumMeanDistance);
  }
}

// A large picture scaled down blends lines into paper and gives dozens of
// colours; the small sizes are drawn to whole pixels from a few flat ones.
TEST(Icons, SmallSizesAreDrawnNotScaled) {
  for (int size : {16, 22, 24}) {
    SCOPED_TRACE("size " + std::to_string(size));
    Icon icon;
    ASSERT_TRUE(readIcon(iconPath(size), icon));
    std::set<int> colours;
    for (const Rgba& p : icon.pixels) {
      if (p.a == 255) colours.insert((p.r << 16) | (p.g << 8) | p.b);
    }
    EXPECT_LE(colours.size(), 8u);
    EXPECT_GE(colours.size(), 4u) << "a tile, paper, lines and a curve";
  }
}

}  // namespace
