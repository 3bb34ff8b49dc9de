// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_picture_making.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "display/display.h"
#include "export/arc_runs.h"
#include "export/ink_palette.h"
#include "export/line_runs.h"
#include "export/page_layout.h"
#include "export/page_ruler.h"
#include "export/recorded_runs.h"

namespace nb {
namespace {

std::string pageTitle(const Frame& frame) {
  const std::size_t first = frame.title.find_first_not_of(' ');
  if (first == std::string::npos) return "netzbogen";
  const std::size_t last = frame.title.find_last_not_of(' ');
  const std::string title = utf8FromCp437(frame.title.substr(first, last - first + 1));
  return title.empty() ? "netzbogen" : title;
}

// A run found from the pixels (a line past the record's bound), centred on
// its pixels, at the main weight.
RecordedRun runOfPixels(const LineRun& run) {
  RecordedRun out;
  out.lines = run.lines;
  out.colour = run.colour;
  const double middle = run.across + run.lines / 2.0;
  const double from = run.from + 0.5, to = run.to + 0.5;
  out.x1 = run.vertical ? middle : from;
  out.x2 = run.vertical ? middle : to;
  out.y1 = run.vertical ? from : middle;
  out.y2 = run.vertical ? to : middle;
  out.kind = run.kind == LineRun::Kind::solid    ? RecordedRun::Kind::solid
             : run.kind == LineRun::Kind::dotted ? RecordedRun::Kind::dotted
                                                 : RecordedRun::Kind::dot;
  out.pitch_px = 2;
  return out;
}

PageStroke strokeOf(const RecordedRun& run, double width_pt, const PagePicture& picture,
                    std::uint32_t rgb) {
  PageStroke stroke;
  stroke.x1 = run.x1, stroke.y1 = run.y1, stroke.x2 = run.x2, stroke.y2 = run.y2;
  const double dx = run.x2 - run.x1, dy = run.y2 - run.y1;
  const double pixel_pt = pixelAlong_pt(dx, dy, picture.pixel_pt, picture.pixelHeight_pt);
  // n lines one pixel apart print as one of their joint width.
  stroke.width_pt =
      width_pt + (run.lines - 1) * pixelAlong_pt(-dy, dx, picture.pixel_pt, picture.pixelHeight_pt);
  stroke.rgb = rgb;
  switch (run.kind) {
    case RecordedRun::Kind::solid:
      stroke.kind = PageStroke::Kind::solid;
      // Like a square cap of a one-line width, never past the end pixel.
      stroke.extend_pt = std::min(width_pt, pixel_pt) / 2;
      break;
    case RecordedRun::Kind::dotted:
      stroke.kind = PageStroke::Kind::dotted;
      stroke.pitch_px = run.pitch_px;
      break;
    case RecordedRun::Kind::dot:
      stroke.kind = PageStroke::Kind::dot;
      break;
  }
  return stroke;
}

}  // namespace

bool fineLines(const PageOptions& options) {
  return options.lineWidth_mm > 0 ||
         (options.lineWeights_mm[0] > 0 && options.lineWeights_mm[1] > 0 &&
          options.lineWeights_mm[2] > 0);
}

bool makePagePicture(const Frame& frame, const PageOptions& options, PagePicture& picture,
                     std::string& error) {
  PageLayout layout;
  if (!pageLayoutOf(frame, options, layout, error)) return false;
  picture = PagePicture{};
  picture.width_pt = layout.width_pt;
  picture.height_pt = layout.height_pt;
  picture.originX_pt = layout.originX_pt;
  picture.originY_pt = layout.originY_pt;
  picture.pixel_pt = layout.pixel_pt;
  picture.pixelHeight_pt = layout.pixelHeight_pt;
  std::copy(std::begin(layout.clip_pt), std::end(layout.clip_pt), std::begin(picture.clip_pt));
  picture.correctionX = options.correctionX;
  picture.correctionY = options.correctionY;
  picture.title = pageTitle(frame);
  const bool chosen_scale = options.xUnit_mm > 0 || options.yUnit_mm > 0 ||
                            options.upperXUnit_mm > 0 || options.upperYUnit_mm > 0 ||
                            frame.unitX.fixed_mm > 0;
  if (options.ruler || chosen_scale) {
    picture.marks = rulerMarks(frame, layout, options.ruler);
  }
  const bool fine = fineLines(options);
  picture.actualSize = fine || options.ruler || chosen_scale || options.correctionX != 1 ||
                       options.correctionY != 1;

  const PageColours colours = pageColours(frame, options.inkSaver);
  const bool recoloured = options.printColours != PrintColours::screen;
  auto line_rgb = [&](int colour, LineRole role) {
    return chartPaperColour(options.printColours, role).value_or(colours.ink[colour & 15]);
  };
  // The record is walked only where it changes the page: exact pages in the
  // screen's colours stay as they always were.
  PixelClaims claims;
  std::vector<RecordedRun> recorded;
  std::vector<ArcRun> arcs;
  if (fine || recoloured) {
    recorded = findRecordedRuns(frame, claims);
    arcs = findArcRuns(frame, claims);
  }

  picture.rgb.resize(frame.pixels.size());
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const std::uint8_t mark = frame.marks[i];
    const std::uint8_t colour = frame.pixels[i] & 15;
    if (fine && (strokedPixel(mark) || claims.directions[i] != 0)) {
      picture.rgb[i] = colours.area[mark >> pixel_mark::kUnderShift];
    } else if (mark & pixel_mark::kFill) {
      picture.rgb[i] = colours.area[colour];
    } else if (recoloured && (mark & pixel_mark::kLine)) {
      picture.rgb[i] =
          line_rgb(colour, claims.directions[i] != 0 ? claims.roles[i] : LineRole::main);
    } else {
      picture.rgb[i] = colours.ink[colour];
    }
  }
  if (!fine) return true;

  double width_pt[kLineRoles];
  for (int role = 0; role < kLineRoles; ++role) {
    width_pt[role] = (options.lineWidth_mm > 0 ? options.lineWidth_mm
                                               : options.lineWeights_mm[role]) *
                     kPointsPerMm;
  }
  for (const RecordedRun& run : recorded) {
    picture.strokes.push_back(strokeOf(run, width_pt[static_cast<int>(run.role)],
                                       picture, line_rgb(run.colour, run.role)));
  }
  for (const ArcRun& run : arcs) {
    if (run.kind == ArcRun::Kind::dot) {
      PageStroke dot;
      dot.kind = PageStroke::Kind::dot;
      dot.x1 = dot.x2 = run.cx;
      dot.y1 = dot.y2 = run.cy;
      dot.width_pt = width_pt[static_cast<int>(run.role)];
      dot.rgb = line_rgb(run.colour, run.role);
      picture.strokes.push_back(dot);
      continue;
    }
    PageArc arc;
    arc.dotted = run.kind == ArcRun::Kind::dotted;
    arc.cx = run.cx, arc.cy = run.cy, arc.radius = run.radius;
    arc.from_deg = run.from_deg, arc.sweep_deg = run.sweep_deg;
    arc.width_pt = width_pt[static_cast<int>(run.role)];
    arc.pitch_px = run.pitch_px;
    arc.rgb = line_rgb(run.colour, run.role);
    picture.arcs.push_back(arc);
  }
  // Lines past the record's bound print at their pixels' centres.
  for (const LineRun& run : findLineRuns(frame, &claims.directions)) {
    picture.strokes.push_back(strokeOf(runOfPixels(run), width_pt[static_cast<int>(LineRole::main)],
                                       picture, line_rgb(run.colour, LineRole::main)));
  }
  return true;
}

PagePicture makePagePicture(const Frame& frame, const PageOptions& options) {
  PagePicture picture;
  std::string error;
  if (!makePagePicture(frame, options, picture, error)) {
    // A scale that does not fit: the fitted page.
    PageOptions fitted = options;
    fitted.xUnit_mm = fitted.yUnit_mm = fitted.upperXUnit_mm = fitted.upperYUnit_mm = 0;
    makePagePicture(frame, fitted, picture, error);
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
