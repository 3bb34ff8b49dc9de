// SPDX-License-Identifier: GPL-2.0-or-later
#include "special_sheets/dotted_grid.h"

#include <cmath>

namespace nb {
namespace {

float multiplePosition(float origin, float step, long double k) {
  return static_cast<float>(static_cast<long double>(origin) +
                            k * static_cast<long double>(step));
}

std::int64_t pixelOfMultiple(float origin, float step, long double k) {
  return roundPixel(multiplePosition(origin, step, k));
}

}  // namespace

std::vector<int> multiplePixels(float origin, float step, long double last_multiple,
                                int extent, std::vector<float>* positions) {
  std::vector<int> pixels;
  if (!(last_multiple >= 1) || !std::isfinite(last_multiple) || !std::isfinite(step)) {
    return pixels;
  }
  const long double last = std::floor(last_multiple);

  // The pixel of multiple k is monotone in k: rising for a positive step,
  // falling for a negative one (rounding keeps order).  So for each pixel p,
  // in the order the multiples reach them, the first multiple that reaches
  // p is found by bisection, and p is hit when that multiple lands on it.
  const bool rising = step >= 0;
  auto reaches = [&](long double k, int p) {
    const std::int64_t pixel = pixelOfMultiple(origin, step, k);
    return rising ? pixel >= p : pixel <= p;
  };
  for (int i = 0; i < extent; ++i) {
    const int p = rising ? i : extent - 1 - i;
    if (!reaches(last, p)) break;  // nor any pixel after p
    long double below = 0, reached = last;  // reaches(reached, p) holds
    if (reaches(1, p)) {
      reached = 1;
    } else {
      below = 1;
      // Beyond 2^64 the multiples are the representable whole numbers;
      // the bisection ends when none lies strictly between the two.
      for (;;) {
        const long double middle = std::floor(below + (reached - below) / 2);
        if (!(middle > below && middle < reached)) break;
        (reaches(middle, p) ? reached : below) = middle;
      }
    }
    if (pixelOfMultiple(origin, step, reached) == p) {
      pixels.push_back(p);
      if (positions) positions->push_back(multiplePosition(origin, step, reached));
    }
  }
  return pixels;
}

void drawDottedVerticals(Display& display, float left, float dx,
                         long double last_multiple, float top, float bottom,
                         int colour) {
  std::vector<float> columns;
  multiplePixels(left, dx, last_multiple, kScreenWidth, &columns);
  for (const float column : columns) {
    display.drawLine(column, top, column, bottom, colour, kDottedStyle, LineRole::main);
  }
}

void drawDottedHorizontals(Display& display, float top, float dy,
                           long double last_multiple, float left, float right,
                           int colour) {
  std::vector<float> rows;
  multiplePixels(top, dy, last_multiple, kScreenHeight, &rows);
  for (const float row : rows) {
    display.drawLine(left, row, right, row, colour, kDottedStyle, LineRole::main);
  }
}

}  // namespace nb
