// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/page_raster.h"

#include <png.h>

#include <cmath>

#include "support/test_display.h"

namespace nb::test {

PagePart rasterisePagePart(const std::string& pdf, double x_mm, double y_mm, double w_mm,
                           double h_mm, const std::string& out) {
  PagePart part;
  auto px = [](double mm) { return std::lround(mm * kDevicePerMm); };
  part.left_mm = static_cast<double>(px(x_mm)) / kDevicePerMm;
  part.top_mm = static_cast<double>(px(y_mm)) / kDevicePerMm;
  if (runCommand("pdftocairo -png -gray -r " + std::to_string(kDevicePerMm * 25.4) + " -x " +
                 std::to_string(px(x_mm)) + " -y " + std::to_string(px(y_mm)) + " -W " +
                 std::to_string(px(w_mm)) + " -H " + std::to_string(px(h_mm)) +
                 " -singlefile '" + pdf + "' '" + out + "'") != 0) {
    return part;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, (out + ".png").c_str())) return part;
  png.format = PNG_FORMAT_GRAY;
  part.grey.resize(PNG_IMAGE_SIZE(png));
  png_color white{255, 255, 255};
  if (png_image_finish_read(&png, &white, part.grey.data(), 0, nullptr)) {
    part.width = static_cast<int>(png.width);
    part.height = static_cast<int>(png.height);
  } else {
    part.grey.clear();
  }
  return part;
}

}  // namespace nb::test
