// Pixels, lines, boxes and the flood fill on the 640 x 480 screen.
#include <algorithm>
#include <vector>

#include "display/display.h"

namespace nb {
namespace {

// Line arithmetic on far-off endpoints needs more than 64 bits.
__extension__ typedef __int128 Wide;

bool onScreen(std::int64_t x, std::int64_t y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// Pixel i of a line of `steps` steps along its major axis: the minor
// offset is the exact ratio rounded to nearest (halves away from the start).
std::int64_t minorOffset(std::int64_t i, std::int64_t minor_delta,
                         std::int64_t steps) {
  if (steps == 0) return 0;
  const Wide numerator = static_cast<Wide>(2) * i * minor_delta +
                             (minor_delta >= 0 ? steps : -steps);
  return static_cast<std::int64_t>(numerator / (2 * static_cast<Wide>(steps)));
}

}  // namespace

void Display::putPixel(std::int64_t x, std::int64_t y, int colour) {
  if (onScreen(x, y)) setPixelUnchecked(static_cast<int>(x), static_cast<int>(y), colour & 15);
}

void Display::putLinePixel(std::int64_t x, std::int64_t y, int colour,
                           std::uint8_t direction) {
  if (!onScreen(x, y)) return;
  const std::size_t index = static_cast<std::size_t>(y * kScreenWidth + x);
  std::uint8_t& mark = frame_.marks[index];
  std::uint8_t& pixel = frame_.pixels[index];
  const auto c = static_cast<std::uint8_t>(colour & 15);
  if ((mark & pixel_mark::kLine) == 0) {
    // The first line here: remember what it covers.
    mark = static_cast<std::uint8_t>((pixel << pixel_mark::kUnderShift) | direction);
  } else if (pixel == c) {
    mark |= direction;  // a crossing or a corner of lines of one colour
  } else {
    // A line of another colour hides the older one.
    mark = static_cast<std::uint8_t>((mark & 0xF0) | direction);
  }
  pixel = c;
}

void Display::setPageTitle(std::string_view title) {
  if (frame_.title.empty()) frame_.title = title;
}

void Display::setGraphicsMode() {
  stepBoundary();
  frame_.pixels.fill(0);
  frame_.marks.fill(0);
  frame_.title.clear();
  frame_.backgroundCode = 0;
  currentColour_ = 15;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  markChanged();
}

void Display::clearScreen() {
  stepBoundary();
  frame_.pixels.fill(0);
  frame_.marks.fill(0);
  frame_.title.clear();
  cursorRow_ = 1;
  cursorColumn_ = 1;
  markChanged();
}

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
                       std::optional<std::uint16_t> style) {
  stepBoundary();
  std::int64_t ax = roundPixel(x1), ay = roundPixel(y1);
  std::int64_t bx = roundPixel(x2), by = roundPixel(y2);
  // Trace from the end with the smaller x; with equal x from the second
  // point, so dotted lines start their pattern where the callers expect.
  std::int64_t sx = bx, sy = by, ex = ax, ey = ay;
  if (ax < bx) {
    sx = ax, sy = ay, ex = bx, ey = by;
  }
  const std::int64_t dx = ex - sx;  // >= 0
  const std::int64_t dy = ey - sy;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const bool x_major = dx >= ady;
  const std::int64_t steps = x_major ? dx : ady;
  const std::uint16_t mask = style.value_or(0xFFFF);
  const int c = colour & 15;
  const std::uint8_t direction =
      steps == 0 ? pixel_mark::kHorizontal | pixel_mark::kVertical
      : dy == 0  ? pixel_mark::kHorizontal
      : dx == 0  ? pixel_mark::kVertical
                 : pixel_mark::kSlanted;

  // Only the steps whose major coordinate lies on the screen can set a
  // pixel, so huge lines cost no more than short ones.
  std::int64_t first = 0, last = steps;
  if (x_major) {
    first = std::max<std::int64_t>(first, -sx);
    last = std::min<std::int64_t>(last, kScreenWidth - 1 - sx);
  } else if (dy >= 0) {
    first = std::max<std::int64_t>(first, -sy);
    last = std::min<std::int64_t>(last, kScreenHeight - 1 - sy);
  } else {
    first = std::max<std::int64_t>(first, sy - (kScreenHeight - 1));
    last = std::min<std::int64_t>(last, sy);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    if (((mask >> (15 - (i & 15))) & 1) == 0) continue;
    std::int64_t x, y;
    if (x_major) {
      x = sx + i;
      y = sy + minorOffset(i, dy, steps);
    } else {
      y = sy + (dy >= 0 ? i : -i);
      x = sx + minorOffset(i, dx, steps);
    }
    putLinePixel(x, y, c, direction);
  }
  markChanged();
}

void Display::drawBox(float x1, float y1, float x2, float y2) {
  drawBox(x1, y1, x2, y2, currentColour_);
}

void Display::drawBox(float x1, float y1, float x2, float y2, int colour) {
  stepBoundary();
  const std::int64_t left = std::min(roundPixel(x1), roundPixel(x2));
  const std::int64_t right = std::max(roundPixel(x1), roundPixel(x2));
  const std::int64_t top = std::min(roundPixel(y1), roundPixel(y2));
  const std::int64_t bottom = std::max(roundPixel(y1), roundPixel(y2));
  const int c = colour & 15;
  const std::int64_t x_from = std::max<std::int64_t>(left, 0);
  const std::int64_t x_to = std::min<std::int64_t>(right, kScreenWidth - 1);
  for (std::int64_t x = x_from; x <= x_to; ++x) {
    putLinePixel(x, top, c, pixel_mark::kHorizontal);
    putLinePixel(x, bottom, c, pixel_mark::kHorizontal);
  }
  const std::int64_t y_from = std::max<std::int64_t>(top, 0);
  const std::int64_t y_to = std::min<std::int64_t>(bottom, kScreenHeight - 1);
  for (std::int64_t y = y_from; y <= y_to; ++y) {
    putLinePixel(left, y, c, pixel_mark::kVertical);
    putLinePixel(right, y, c, pixel_mark::kVertical);
  }
  markChanged();
}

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
  auto passable = [&](int px, int py) {
    const int index = py * kScreenWidth + px;
    return !visited[index] && frame_.pixels[index] != border;
  };
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!passable(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && passable(left - 1, sy)) --left;
    while (right < kScreenWidth - 1 && passable(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[sy * kScreenWidth + px] = 1;
      frame_.pixels[sy * kScreenWidth + px] = fill;
      frame_.marks[sy * kScreenWidth + px] = pixel_mark::kFill;
    }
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
  markChanged();
}

}  // namespace nb
