// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_picture_making.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "display/display.h"
#include "export/arc_runs.h"
#include "export/ink_palette.h"
#include "export/page_layout.h"
#include "export/page_replay.h"
#include "export/page_type.h"
#include "export/page_ruler.h"
#include "export/recorded_runs.h"

namespace nb {

std::string pageTitleOf(const Frame& frame) {
  const std::size_t first = frame.title.find_first_not_of(' ');
  if (first == std::string::npos) return "netzbogen";
  const std::size_t last = frame.title.find_last_not_of(' ');
  const std::string title = utf8FromCp437(frame.title.substr(first, last - first + 1));
  return title.empty() ? "netzbogen" : title;
}

namespace {

// A box of screen pixels an item may paint (pixel edges): for a stroke its
// centre line, and how far its ink reaches past it across and along.
struct ItemBox {
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  double reachX = 0, reachY = 0;
  void add(double l, double t, double r, double b) {
    left = std::min(left, l), top = std::min(top, t);
    right = std::max(right, r), bottom = std::max(bottom, b);
  }
  // Whether the box, grown by its reach (or only to its pixels'), comes
  // more than a sliver (a quarter pixel) into the rectangle: a heavy line
  // a hair wider than its pixel does not.
  bool meets(const PixelRect& rect, bool pixels_only) const {
    constexpr double kSliver = 0.25;
    const double rx = pixels_only ? std::min(reachX, 0.5) : reachX;
    const double ry = pixels_only ? std::min(reachY, 0.5) : reachY;
    return left - rx + kSliver < rect.x + rect.width && rect.x + kSliver < right + rx &&
           top - ry + kSliver < rect.y + rect.height && rect.y + kSliver < bottom + ry;
  }
};

// The boxes an item may paint: one for each stroke, each fill rectangle,
// and for a text or a page's own label the whole screen (type may reach
// past the screen's pixels).
void addBoxes(const PagePicture& picture, const PageItem& item, std::vector<ItemBox>& boxes) {
  switch (item.kind) {
    case PageItem::Kind::strokes:
      for (std::uint32_t k = item.first; k < item.first + item.count; ++k) {
        const PageStroke& s = picture.strokes[k];
        ItemBox box;
        // Half the width across the line, and along it its flat ends, in
        // pixels (both for a slanted line; a dot's or an arc's half width).
        const double half = picture.mapping.length_px(s.width_pt / 2);
        const double end = s.kind == PageStroke::Kind::solid ? picture.mapping.length_px(s.extend_pt)
                                                             : half;
        if (s.kind == PageStroke::Kind::arc) {
          box.add(s.cx - s.radius, s.cy - s.radius, s.cx + s.radius, s.cy + s.radius);
          box.reachX = box.reachY = half;
        } else {
          const bool across = s.y1 == s.y2, down = s.x1 == s.x2;
          box.add(std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2),
                  std::max(s.y1, s.y2));
          box.reachX = across ? end : down ? half : half + end;
          box.reachY = down ? end : across ? half : half + end;
        }
        boxes.push_back(box);
      }
      break;
    case PageItem::Kind::fill:
      for (const PixelRect& r : picture.fills[item.first].rects) {
        ItemBox box;
        box.add(r.x, r.y, r.x + r.width, r.y + r.height);
        boxes.push_back(box);
      }
      break;
    case PageItem::Kind::text:
    case PageItem::Kind::label: {
      ItemBox box;
      box.add(0, 0, kScreenWidth, kScreenHeight);
      boxes.push_back(box);
      break;
    }
  }
}

// A fill that covers only the page's ground (a dark screen's backdrop, the
// white paper round a scope screen) becomes part of that ground: painted
// over the ground, each of its edges would let the ground show through a
// viewer's smoothing as a seam (a grey line where white paper meets the
// picture's edge); the ground's pixels print each in one colour.  A flood
// fill stops at the lines round it on the screen: it joins the ground when
// it sets none of their pixels, so those lines print whole over it (a
// field's frame, which the white paper round it would otherwise narrow
// where a line is wider than its pixel).
void groundPlainFills(PagePicture& picture) {
  std::vector<PageItem> kept;
  std::vector<ItemBox> painted;  // where the items kept so far may paint
  for (const PageItem& item : picture.items) {
    bool plain = item.kind == PageItem::Kind::fill;
    if (plain) {
      for (const PixelRect& rect : picture.fills[item.first].rects) {
        for (const ItemBox& box : painted) {
          plain = plain && !box.meets(rect, picture.fills[item.first].bounded);
        }
      }
    }
    if (!plain) {
      kept.push_back(item);
      addBoxes(picture, item, painted);
      continue;
    }
    const PageFill& fill = picture.fills[item.first];
    for (const PixelRect& rect : fill.rects) {
      for (int y = std::max<int>(rect.y, 0); y < std::min(rect.y + rect.height, kScreenHeight); ++y) {
        for (int x = std::max<int>(rect.x, 0); x < std::min(rect.x + rect.width, kScreenWidth); ++x) {
          picture.rgb[static_cast<std::size_t>(y) * kScreenWidth + x] = fill.rgb;
        }
      }
    }
  }
  picture.items = std::move(kept);
}

// Heavy lines that meet at a corner (a frame) join square: an end that
// stops inside a crossing heavy line reaches on to that line's far edge,
// so no notch is left where a doubled axis meets a thinner edge.  The
// line keeps its exact ends; only its ink reaches on.
void closeFrameCorners(PagePicture& picture) {
  const PageMapping& m = picture.mapping;
  std::vector<PageStroke*> heavy;
  for (PageStroke& s : picture.strokes) {
    if (s.kind == PageStroke::Kind::solid && s.role == LineRole::heavy &&
        (s.x1 == s.x2) != (s.y1 == s.y2)) {
      heavy.push_back(&s);
    }
  }
  for (PageStroke* a : heavy) {
    const bool vertical = a->x1 == a->x2;
    const double first = vertical ? a->y1 : a->x1, second = vertical ? a->y2 : a->x2;
    const double at = vertical ? a->x1 : a->y1;
    const double along_scale = vertical ? m.scaleY_pt : m.scaleX_pt;
    const double end = a->extend_pt / along_scale;
    const double half_a = a->width_pt / 2 / (vertical ? m.scaleX_pt : m.scaleY_pt);
    // How far past each end (pixels along the line) the ink is to reach.
    double more1 = 0, more2 = 0;
    for (const PageStroke* b : heavy) {
      if (b == a || (b->x1 == b->x2) == vertical || b->rgb != a->rgb) continue;
      const double b_at = vertical ? b->y1 : b->x1;  // across b, along a
      const double half_b = b->width_pt / 2 / along_scale;
      const double b_end = b->extend_pt / (vertical ? m.scaleX_pt : m.scaleY_pt);
      const double b_low = vertical ? std::min(b->x1, b->x2) : std::min(b->y1, b->y2);
      const double b_high = vertical ? std::max(b->x1, b->x2) : std::max(b->y1, b->y2);
      // b must run to a (its ends reach a's band).
      if (b_low - b_end > at + half_a || b_high + b_end < at - half_a) continue;
      // An end inside b's band reaches b's far edge beyond it.
      for (const auto& [point, other, more] :
           {std::tuple{first, second, &more1}, std::tuple{second, first, &more2}}) {
        if (std::fabs(point - b_at) > half_b + end) continue;
        const double outwards = point < other ? -1 : 1;
        const double reach = (b_at + outwards * half_b - point) * outwards - end;
        *more = std::max(*more, reach);
      }
    }
    a->join1_pt = more1 * along_scale;
    a->join2_pt = more2 * along_scale;
  }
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
  picture.title = pageTitleOf(frame);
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
    groundPlainFills(picture);
    closeFrameCorners(picture);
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

// The first failure's error text is dropped. The retry zeroes only the four units and keeps the
// other options, such as ruler and line widths. If that fails too, the picture returned is a
// default one, since a failing call does not write to it.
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
    // The whole text must be the number: "12x" stops before the end, an empty text is a fault, and
    // "-5" parses but fails the range test. Each of these keeps the 1980 default.
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Years up to 9999 keep the date's four digits.
    if (fault == std::errc() && end == text.data() + text.size() && value >= 0 &&
        value <= 253402300799LL) {
      seconds = static_cast<std::time_t>(value);
    }
  }
  std::tm parts{};
  // Converts in UTC, as the literal Z in the format promises, so the local time zone cannot change
  // the result.
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace nb
