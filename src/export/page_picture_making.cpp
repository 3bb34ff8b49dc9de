// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_picture_making.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "display/display.h"
#include "export/ink_palette.h"
#include "export/line_runs.h"
#include "export/page_layout.h"

namespace nb {
namespace {

std::string pageTitle(const Frame& frame) {
  const std::size_t first = frame.title.find_first_not_of(' ');
  if (first == std::string::npos) return "netzbogen";
  const std::size_t last = frame.title.find_last_not_of(' ');
  const std::string title = utf8FromCp437(frame.title.substr(first, last - first + 1));
  return title.empty() ? "netzbogen" : title;
}

PageStroke strokeOf(const LineRun& run, const PagePicture& picture, double width_pt,
                    std::uint32_t rgb) {
  PageStroke stroke;
  stroke.rgb = rgb;
  // n merged lines one pixel apart print as one of their joint width.
  stroke.width_pt = width_pt + (run.lines - 1) * picture.pixel_pt;
  const double middle = run.across + run.lines / 2.0;
  const double from = run.from + 0.5, to = run.to + 0.5;
  if (run.vertical) {
    stroke.x1 = stroke.x2 = middle;
    stroke.y1 = from;
    stroke.y2 = to;
  } else {
    stroke.y1 = stroke.y2 = middle;
    stroke.x1 = from;
    stroke.x2 = to;
  }
  switch (run.kind) {
    case LineRun::Kind::solid:
      stroke.kind = PageStroke::Kind::solid;
      // Like a square cap of a one-line width, never past the end pixel.
      stroke.extend_pt = std::min(width_pt, picture.pixel_pt) / 2;
      break;
    case LineRun::Kind::dotted:
      stroke.kind = PageStroke::Kind::dotted;
      stroke.pitch_px = 2;
      break;
    case LineRun::Kind::dot:
      stroke.kind = PageStroke::Kind::dot;
      break;
  }
  return stroke;
}

}  // namespace

PagePicture makePagePicture(const Frame& frame, const PageOptions& options) {
  const PageLayout layout = pageLayout(options);
  PagePicture picture;
  picture.width_pt = layout.width_pt;
  picture.height_pt = layout.height_pt;
  picture.originX_pt = layout.originX_pt;
  picture.originY_pt = layout.originY_pt;
  picture.pixel_pt = layout.pixel_pt;
  picture.title = pageTitle(frame);

  const PageColours colours = pageColours(frame, options.inkSaver);
  const bool fine = options.lineWidth_mm > 0;
  std::vector<std::uint8_t> slanted(fine ? frame.pixels.size() : 0, 0);
  std::vector<SlantedRun> slanted_runs;
  if (fine) slanted_runs = findSlantedRuns(frame, slanted);
  picture.rgb.resize(frame.pixels.size());
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const std::uint8_t mark = frame.marks[i];
    const std::uint8_t colour = frame.pixels[i] & 15;
    if (fine && (strokedPixel(mark) || slanted[i])) {
      picture.rgb[i] = colours.area[mark >> pixel_mark::kUnderShift];
    } else {
      picture.rgb[i] = (mark & pixel_mark::kFill) ? colours.area[colour] : colours.ink[colour];
    }
  }
  if (fine) {
    const double width_pt = options.lineWidth_mm * kPointsPerMm;
    for (const LineRun& run : findLineRuns(frame)) {
      picture.strokes.push_back(strokeOf(run, picture, width_pt, colours.ink[run.colour & 15]));
    }
    for (const SlantedRun& run : slanted_runs) {
      PageStroke stroke;
      stroke.kind = run.dot ? PageStroke::Kind::dot : PageStroke::Kind::solid;
      stroke.x1 = run.x1, stroke.y1 = run.y1, stroke.x2 = run.x2, stroke.y2 = run.y2;
      stroke.width_pt = width_pt;
      stroke.extend_pt = std::min(width_pt, picture.pixel_pt) / 2;
      stroke.rgb = colours.ink[run.colour & 15];
      picture.strokes.push_back(stroke);
    }
  }
  return picture;
}

std::string pageCreationDate() {
  std::time_t seconds = 315532800;  // 1980-01-01T00:00:00Z
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    const std::string_view text(epoch);
    long long value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Years up to 9999 keep the date's four digits.
    if (fault == std::errc() && end == text.data() + text.size() && value >= 0 &&
        value <= 253402300799LL) {
      seconds = static_cast<std::time_t>(value);
    }
  }
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace nb
