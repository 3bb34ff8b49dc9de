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
#include "export/page_layout.h"
#include "export/page_replay.h"
#include "export/page_type.h"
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

}  // namespace

bool makePagePicture(const Frame& frame, const PageOptions& options, PagePicture& picture,
                     std::string& error) {
  PageLayout layout;
  if (!pageLayoutOf(frame, options, layout, error)) return false;
  picture = PagePicture{};
  picture.width_pt = layout.width_pt;
  picture.height_pt = layout.height_pt;
  picture.mapping = PageMapping{layout.originX_pt, layout.originY_pt, layout.pixel_pt,
                                layout.pixelHeight_pt};
  std::copy(std::begin(layout.clip_pt), std::end(layout.clip_pt), std::begin(picture.clip_pt));
  picture.correctionX = options.correctionX;
  picture.correctionY = options.correctionY;
  picture.title = pageTitle(frame);
  const bool chosen_scale = options.xUnit_mm > 0 || options.yUnit_mm > 0 ||
                            options.upperXUnit_mm > 0 || options.upperYUnit_mm > 0 ||
                            frame.unitX.fixed_mm > 0;
  const bool fine = fineLines(options);
  const bool typeset = fine && options.pageText == PageTextForm::type;
  if (options.ruler || chosen_scale) {
    picture.marks = rulerMarks(frame, layout, options.ruler,
                               typeset ? &picture.markTexts : nullptr);
  }
  picture.actualSize = fine || options.ruler || chosen_scale || options.correctionX != 1 ||
                       options.correctionY != 1;

  const PageColours colours = pageColours(frame, options.inkSaver);
  if (fine) {
    picture.fine = true;
    ReplayInks inks;
    inks.colours = colours;
    inks.printColours = options.printColours;
    inks.pixel_pt = layout.pixel_pt;
    inks.pixelHeight_pt = layout.pixelHeight_pt;
    inks.typeset = typeset;
    for (int role = 0; role < kLineRoles; ++role) {
      inks.width_pt[role] = (options.lineWidth_mm > 0 ? options.lineWidth_mm
                                                      : options.lineWeights_mm[role]) *
                            kPointsPerMm;
    }
    replayDisplayList(frame, inks, picture);
    if (typeset) typesetPageTexts(picture, frame, colours);
    return true;
  }

  // An exact page: every pixel its colour.  The record of lines is walked
  // only for chart-paper colours; pages in the screen's colours stay as
  // they always were.
  const bool recoloured = options.printColours != PrintColours::screen;
  PixelClaims claims;
  if (recoloured) {
    findRecordedRuns(frame, claims);
    findArcRuns(frame, claims);
  }
  picture.rgb.resize(frame.pixels.size());
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const std::uint8_t mark = frame.marks[i];
    const std::uint8_t colour = frame.pixels[i] & 15;
    if (mark & pixel_mark::kFill) {
      picture.rgb[i] = colours.area[colour];
    } else if (recoloured && (mark & pixel_mark::kLine)) {
      const LineRole role = claims.directions[i] != 0 ? claims.roles[i] : LineRole::main;
      picture.rgb[i] = chartPaperColour(options.printColours, role).value_or(colours.ink[colour]);
    } else {
      picture.rgb[i] = colours.ink[colour];
    }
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
