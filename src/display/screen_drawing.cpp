// SPDX-License-Identifier: GPL-2.0-or-later
// Pixels, lines, boxes and the flood fill on the 640 x 480 screen.
#include <algorithm>
#include <vector>

#include "display/display.h"
#include "display/line_pixel.h"
#include "display/line_trace.h"

namespace nb {
namespace {

// Paints points, lines, boxes and fills into the frame's colour numbers and marks, and records
// their geometry for the page. A drawing call passes stepBoundary, rounds its float coordinates
// with roundPixel, clips and paints, and only then records. That order matters because listing may
// replace the whole list with a picture of the screen, which must already contain the new paint.
// Blanking resets pixels, marks, recorded geometry and page settings together, so the list and the
// screen keep describing the same thing.
bool onScreen(std::int64_t x, std::int64_t y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

}  // namespace

void Display::putPixel(std::int64_t x, std::int64_t y, int colour) {
  if (!onScreen(x, y)) return;
  setPixelUnchecked(static_cast<int>(x), static_cast<int>(y), colour & 15);
  DisplayList& list = frame_.list;
  const auto px = static_cast<std::int16_t>(x), py = static_cast<std::int16_t>(y);
  // Comparing with firstRun keeps the first pixel of a text from extending a run that belongs to
  // an earlier text or flood. Pixels 10, 11 and 13 of row 5 become the runs 10 to 11 and 13 to 13.
  // listItem is not called here, so texts.back() stays valid until endFontText.
  if (inFontText_) {
    // The text kit sets a glyph row left to right: neighbours extend a run.
    if (list.runs.size() > list.texts.back().firstRun && list.runs.back().y == py &&
        list.runs.back().xTo + 1 == px) {
      list.runs.back().xTo = px;
    } else {
      list.runs.push_back(PixelRun{py, px, px});
    }
    return;
  }
  list.points.push_back(ListedPoint{px, py, static_cast<std::uint8_t>(colour & 15)});
  listItem(ListedKind::point, list.points.size() - 1);
}

// The first title that is not blank wins and stays until blankFrame clears it.
void Display::setPageTitle(std::string_view title) {
  // A blank title names nothing: a later one may still count.
  if (frame_.title.empty() && title.find_first_not_of(' ') != std::string_view::npos) {
    frame_.title = title;
  }
}

void Display::setAxisUnits(const AxisUnit& x, const AxisUnit& y) {
  frame_.unitX = x;
  frame_.unitY = y;
}

void Display::setUpperAxisUnits(const AxisUnit& x, const AxisUnit& y) {
  frame_.upperUnitX = x;
  frame_.upperUnitY = y;
}

void Display::setPageArea(float left, float top, float right, float bottom) {
  frame_.pageArea[0] = left;
  frame_.pageArea[1] = top;
  frame_.pageArea[2] = right;
  frame_.pageArea[3] = bottom;
}

// Fills two stores with different limits. frame_.lines leaves out lines meant for typeset pages
// and drops those past its bound, while the display list takes every line and lets listItem start
// it again when it grows too long.
void Display::recordLine(const RecordedLine& line) {
  if (frame_.lines.size() < kMaxRecordedLines && pageSet_ != PageSet::typeset) {
    frame_.lines.push_back(line);
  }
  frame_.list.lines.push_back(line);
  listItem(ListedKind::line, frame_.list.lines.size() - 1);
}

// Records a solid line without painting it. The ends are swapped when the second rounds to a
// smaller x, so a line given from x 10 to x 4 is stored from 4 to 10, as RecordedLine expects.
void Display::recordPageLine(float x1, float y1, float x2, float y2, int colour, LineRole role) {
  RecordedLine line{x1, y1, x2, y2, 0xFFFF, static_cast<std::uint8_t>(colour & 15), role, true};
  if (roundPixel(x2) < roundPixel(x1)) {
    std::swap(line.x1, line.x2);
    std::swap(line.y1, line.y2);
  }
  recordLine(line);
}

// Leaves the background code, the current colour and the cursor alone; the callers decide about
// those. That is how clearScreen keeps the colours in force while setGraphicsMode resets them.
void Display::blankFrame() {
  frame_.pixels.fill(0);
  frame_.marks.fill(0);
  frame_.lines.clear();
  frame_.arcs.clear();
  // An empty basePixels stands for a screen of colour 0, so this has to go with the pixel fill
  // above.
  clearList();
  pageSet_ = PageSet::every;
  frame_.unitX = AxisUnit{};
  frame_.unitY = AxisUnit{};
  frame_.upperUnitX = AxisUnit{};
  frame_.upperUnitY = AxisUnit{};
  std::fill(std::begin(frame_.pageArea), std::end(frame_.pageArea), 0.0f);
  frame_.pageFillCell_mm = 0;
  frame_.pageFillReserve_mm = 0;
  frame_.title.clear();
  cellCodes_.fill(0);
}

void Display::setGraphicsMode() {
  stepBoundary();
  blankFrame();
  frame_.backgroundCode = 0;
  currentColour_ = 15;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  markChanged();
}

void Display::clearScreen() {
  stepBoundary();
  blankFrame();
  cursorRow_ = 1;
  cursorColumn_ = 1;
  markChanged();
}

// Nothing already painted changes its colour number: the foreground is only the default for later
// calls, and the background is stored as a code from 0 to 63.
void Display::setColours(int foreground, int background_code) {
  stepBoundary();
  currentColour_ = foreground & 15;
  frame_.backgroundCode = static_cast<std::uint8_t>(background_code & 63);
  markChanged();
}

void Display::plotPoint(float x, float y) { plotPoint(x, y, currentColour_); }

void Display::plotPoint(float x, float y, int colour) {
  stepBoundary();
  putPixel(roundPixel(x), roundPixel(y), colour);
  markChanged();
}

void Display::drawLine(float x1, float y1, float x2, float y2, int colour,
                       std::optional<std::uint16_t> style, LineRole role) {
  stepBoundary();
  std::int64_t ax = roundPixel(x1), ay = roundPixel(y1);
  std::int64_t bx = roundPixel(x2), by = roundPixel(y2);
  // Trace from the end with the smaller x; with equal x from the second
  // point, so dotted lines start their pattern where the callers expect.
  std::int64_t sx = bx, sy = by, ex = ax, ey = ay;
  // Assumes the trace starts at the second point, and is replaced below only if the first lies
  // strictly further left. A line from (7, 2) to (7, 9) is therefore traced upwards from (7, 9).
  // The record is turned the same way as the trace, because the mask is counted from its start.
  RecordedLine line{x2, y2, x1, y1, style.value_or(0xFFFF),
                    static_cast<std::uint8_t>(colour & 15), role, false};
  if (ax < bx) {
    sx = ax, sy = ay, ex = bx, ey = by;
    line = RecordedLine{x1, y1, x2, y2, line.mask, line.colour, role, false};
  }
  const std::uint16_t mask = line.mask;
  const int c = colour & 15;
  // A line that rounds to a single pixel has no direction, so it carries both the horizontal and
  // the vertical mark.
  const std::uint8_t direction =
      sx == ex && sy == ey ? pixel_mark::kHorizontal | pixel_mark::kVertical
      : sy == ey           ? pixel_mark::kHorizontal
      : sx == ex           ? pixel_mark::kVertical
                           : pixel_mark::kSlanted;
  bool any = false;
  traceLine(sx, sy, ex, ey, [&](std::int64_t i, std::int64_t x, std::int64_t y) {
    // The pattern repeats every 16 steps: mask 0xF0F0 paints steps 0 to 3 and skips 4 to 7. As i
    // counts from the line's real start, clipping at the screen edge does not shift the dots.
    if (((mask >> (15 - (i & 15))) & 1) == 0) return;
    putLinePixel(x, y, c, direction);
    any = true;
  });
  if (any) recordLine(line);
  markChanged();
}

void Display::drawBox(float x1, float y1, float x2, float y2) {
  drawBox(x1, y1, x2, y2, currentColour_);
}

void Display::drawBox(float x1, float y1, float x2, float y2, int colour, LineRole role) {
  stepBoundary();
  // The exact edges, each the one that rounds to the pixel edge it names.
  const float exact_left = roundPixel(x1) <= roundPixel(x2) ? x1 : x2;
  // Takes whichever coordinate was not chosen as the left one; if both are equal, either serves.
  const float exact_right = exact_left == x1 ? x2 : x1;
  const float exact_top = roundPixel(y1) <= roundPixel(y2) ? y1 : y2;
  const float exact_bottom = exact_top == y1 ? y2 : y1;
  const std::int64_t left = std::min(roundPixel(x1), roundPixel(x2));
  const std::int64_t right = std::max(roundPixel(x1), roundPixel(x2));
  const std::int64_t top = std::min(roundPixel(y1), roundPixel(y2));
  const std::int64_t bottom = std::max(roundPixel(y1), roundPixel(y2));
  const int c = colour & 15;
  // Only the coordinate that runs along the edge is clamped, which keeps the loop short for
  // far-off boxes. putLinePixel drops an edge that itself lies outside: with left at -20 and right
  // at 100, columns 0 to 100 are painted and the left side is not.
  const std::int64_t x_from = std::max<std::int64_t>(left, 0);
  const std::int64_t x_to = std::min<std::int64_t>(right, kScreenWidth - 1);
  for (std::int64_t x = x_from; x <= x_to; ++x) {
    putLinePixel(x, top, c, pixel_mark::kHorizontal);
    putLinePixel(x, bottom, c, pixel_mark::kHorizontal);
  }
  const std::int64_t y_from = std::max<std::int64_t>(top, 0);
  const std::int64_t y_to = std::min<std::int64_t>(bottom, kScreenHeight - 1);
  for (std::int64_t y = y_from; y <= y_to; ++y) {
    // Corners were already painted by the horizontal loop. Being the same colour, they keep that
    // mark and gain the vertical one.
    putLinePixel(left, y, c, pixel_mark::kVertical);
    putLinePixel(right, y, c, pixel_mark::kVertical);
  }
  const auto colour_byte = static_cast<std::uint8_t>(c);
  for (const float y : {exact_top, exact_bottom}) {
    recordLine(RecordedLine{exact_left, y, exact_right, y, 0xFFFF, colour_byte, role, false});
  }
  for (const float x : {exact_left, exact_right}) {
    recordLine(RecordedLine{x, exact_top, x, exact_bottom, 0xFFFF, colour_byte, role, false});
  }
  markChanged();
}

// Corners may come in any order, and both end pixels are painted. The list stores edges one past
// the last pixel, so a box from (-5, 2) to (3, 4) is clipped to columns 0 to 3 and listed as left
// 0, top 2, right 4, bottom 5.
void Display::fillBox(float x1, float y1, float x2, float y2, int colour) {
  stepBoundary();
  const std::int64_t left =
      std::max<std::int64_t>(std::min(roundPixel(x1), roundPixel(x2)), 0);
  const std::int64_t right = std::min<std::int64_t>(
      std::max(roundPixel(x1), roundPixel(x2)), kScreenWidth - 1);
  const std::int64_t top =
      std::max<std::int64_t>(std::min(roundPixel(y1), roundPixel(y2)), 0);
  const std::int64_t bottom = std::min<std::int64_t>(
      std::max(roundPixel(y1), roundPixel(y2)), kScreenHeight - 1);
  for (std::int64_t y = top; y <= bottom; ++y) {
    for (std::int64_t x = left; x <= right; ++x) {
      const auto index = static_cast<std::size_t>(y * kScreenWidth + x);
      frame_.pixels[index] = static_cast<std::uint8_t>(colour & 15);
      frame_.marks[index] = pixel_mark::kFill;
    }
  }
  // A box wholly off the screen leaves one of these ranges reversed; it paints nothing and is not
  // listed.
  if (left <= right && top <= bottom) {
    frame_.list.fills.push_back(ListedFill{
        static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
        static_cast<std::int16_t>(right + 1), static_cast<std::int16_t>(bottom + 1),
        static_cast<std::uint8_t>(colour & 15)});
    listItem(ListedKind::fill, frame_.list.fills.size() - 1);
  }
  markChanged();
}

void Display::floodFill(float x, float y, int fill_colour, int border_colour) {
  stepBoundary();
  const std::int64_t start_x = roundPixel(x), start_y = roundPixel(y);
  const std::uint8_t border = static_cast<std::uint8_t>(border_colour & 15);
  const std::uint8_t fill = static_cast<std::uint8_t>(fill_colour & 15);
  if (!onScreen(start_x, start_y) || frame_.at(start_x, start_y) == border) return;

  // Scanline fill over the area of non-border pixels, with an explicit stack
  // and a visited map: no recursion, and it ends whatever the colours are.
  // Bytes, not vector<bool>: the bit packing costs half the fill's time.
  std::vector<std::uint8_t> visited(kScreenWidth * kScreenHeight, 0);
  std::vector<std::pair<int, int>> seeds;
  seeds.emplace_back(static_cast<int>(start_x), static_cast<int>(start_y));
  // The visited test is what ends the fill: a painted pixel is usually still not the border colour
  // and would otherwise count as open again.
  auto passable = [&](int px, int py) {
    const int index = py * kScreenWidth + px;
    return !visited[index] && frame_.pixels[index] != border;
  };
  DisplayList& list = frame_.list;
  const auto first_run = static_cast<std::uint32_t>(list.runs.size());
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // Another run may have covered this seed since it was pushed.
    if (!passable(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && passable(left - 1, sy)) --left;
    while (right < kScreenWidth - 1 && passable(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[sy * kScreenWidth + px] = 1;
      frame_.pixels[sy * kScreenWidth + px] = fill;
      frame_.marks[sy * kScreenWidth + px] = pixel_mark::kFill;
    }
    list.runs.push_back(PixelRun{static_cast<std::int16_t>(sy), static_cast<std::int16_t>(left),
                                 static_cast<std::int16_t>(right)});
    // One seed per open stretch is enough, since a popped seed widens both ways, even past left
    // and right. With columns 4, 5 and 7 open and 6 a border, seeds go in at 4 and 7. Only pixels
    // straight above and below are tried, so the fill does not slip through diagonal gaps.
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool open = passable(px, ny);
        if (open && !in_run) seeds.emplace_back(px, ny);
        in_run = open;
      }
    }
  }
  list.floods.push_back(
      ListedFlood{fill, first_run, static_cast<std::uint32_t>(list.runs.size()) - first_run});
  // Listed once all runs are in, because a restart in the middle would clear them and make
  // first_run wrong.
  listItem(ListedKind::flood, list.floods.size() - 1);
  markChanged();
}

}  // namespace nb
