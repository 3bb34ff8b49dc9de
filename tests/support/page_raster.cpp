// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/page_raster.h"

#include <png.h>

#include <algorithm>
#include <cmath>

#include "support/test_display.h"

namespace nb::test {

// Renders a cut-out of a PDF page to a grey PNG, reads it back, and finds lines by how much ink
// each column or row holds. The origin stored with the pixels lets linesAcross turn positions back
// into millimetres on the page. A failed step leaves the width at 0, which gives an empty list of
// lines.
PagePart rasterisePagePart(const std::string& pdf, double x_mm, double y_mm, double w_mm,
                           double h_mm, const std::string& out) {
  PagePart part;
  auto px = [](double mm) { return std::lround(mm * kDevicePerMm); };
  // The origin is the rounded pixel, not the requested position: 10.02 mm is 400.8 pixels, so the
  // part starts at 401, or 10.025 mm.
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

std::vector<LineAcross> linesAcross(const PagePart& part, bool along_x, int ink) {
  const double origin_mm = along_x ? part.left_mm : part.top_mm;
  const int length = along_x ? part.width : part.height;
  const int across = along_x ? part.height : part.width;
  std::vector<double> cover(static_cast<std::size_t>(std::max(length, 0)), 0);
  for (int a = 0; a < length; ++a) {
    double sum = 0;
    for (int c = 0; c < across; ++c) {
      const int x = along_x ? a : c, y = along_x ? c : a;
      // Scaled so that full ink counts 1 and white 0: with ink 155, a grey of 205 gives 0.5. The
      // ink must be darker than 255.
      sum += std::clamp((255.0 - part.at(x, y)) / (255.0 - ink), 0.0, 1.0);
    }
    cover[a] = sum / across;
  }
  std::vector<LineAcross> lines;
  for (int a = 0; a < length;) {
    if (cover[a] < 0.03) {
      ++a;
      continue;
    }
    double sum = 0, moment = 0;
    for (; a < length && cover[a] >= 0.03; ++a) {
      sum += cover[a];
      // Weighting pixel centres by cover finds edges between pixels: covers 0.5, 1, 0.5 at 10 to
      // 12 give centre 11.5 and width 2 pixels, 0.05 mm.
      moment += cover[a] * (a + 0.5);
    }
    lines.push_back({origin_mm + moment / sum / kDevicePerMm, sum / kDevicePerMm});
  }
  return lines;
}

}  // namespace nb::test
