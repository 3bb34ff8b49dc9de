// SPDX-License-Identifier: GPL-2.0-or-later
// The logarithmic scale drawn on a display: decade line positions of the
// reference cases, counts that are not whole, and the decade labels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "display/cell_font.h"
#include "display/display.h"
#include "scales/log_scale.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::TestDisplay;

struct Sheet {
  TestDisplay t;
  AxisSheetSettings axis;
  Sheet() {
    t.display.setColours(8, 63);
    axis.gridLeft = 19;
    axis.gridRight = 639;
    axis.gridTop = 0;
    axis.gridBottom = 461;
    axis.xLogScale = 269;
  }
  int at(int x, int y) const { return t.display.frame().at(x, y); }
};

// Columns carrying a solid line over rows top..bottom; fails unless every
// such column is exactly that line.
std::vector<int> solidColumns(const Sheet& s, int top, int bottom) {
  std::vector<int> columns;
  for (int x = 0; x < kScreenWidth; ++x) {
    if (s.at(x, top) == 0) continue;
    columns.push_back(x);
    for (int y = 0; y < kScreenHeight; ++y) {
      EXPECT_EQ(s.at(x, y), y >= top && y <= bottom ? 8 : 0) << x << "," << y;
    }
  }
  return columns;
}

std::vector<int> solidRows(const Sheet& s) {
  std::vector<int> rows;
  for (int y = 0; y < kScreenHeight; ++y) {
    if (s.at(100, y) == 0) continue;
    rows.push_back(y);
    for (int x = 0; x < kScreenWidth; ++x) {
      EXPECT_EQ(s.at(x, y), x >= 19 ? 8 : 0) << x << "," << y;
    }
  }
  return rows;
}

// The pixel column of every decade line in drawing order.
std::vector<int> decadeColumnsInOrder(float count) {
  std::vector<int> columns;
  forEachDecadeLine(count, 269, [&](float offset, LineRole) {
    columns.push_back(static_cast<int>(roundPixel(static_cast<float>(19.0L + offset))));
  });
  return columns;
}

TEST(LogScale, OneXDecadeInDrawingOrder) {
  EXPECT_EQ(decadeColumnsInOrder(1),
            (std::vector<int>{19, 205, 315, 392, 452, 501, 542, 578, 610, 638}));
  Sheet s;
  s.axis.xCount = 1;
  drawXDecadeLines(s.t.display, s.axis);
  EXPECT_EQ(solidColumns(s, 0, 461),
            (std::vector<int>{19, 205, 315, 392, 452, 501, 542, 578, 610, 638}));
}

TEST(LogScale, DecadeBoundariesAndNotWholeCounts) {
  struct Case {
    float count;
    std::vector<int> boundaries;  // first line of each decade, then the last line
    int lines;                    // distinct columns drawn
  } cases[] = {
      {2, {19, 329, 638}, 19},
      {3, {19, 225, 432, 638}, 28},
      {4, {19, 174, 329, 484, 638}, 37},
      {5, {19, 143, 267, 391, 515, 638}, 46},
      // Two whole decades spaced for 2.5; the rest of the grid stays empty.
      {2.5f, {19, 267, 515}, 19},
      // One decade spaced for 1.4: its last line on column 461.
      {1.4f, {19, 461}, 10},
      {0.5f, {}, 0},
      {-3, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const std::vector<int> order = decadeColumnsInOrder(c.count);
    std::vector<int> boundaries;
    for (std::size_t i = 0; i < order.size(); i += 10) boundaries.push_back(order[i]);
    if (!order.empty()) boundaries.push_back(order.back());
    EXPECT_EQ(boundaries, c.boundaries);

    Sheet s;
    s.axis.xCount = c.count;
    drawXDecadeLines(s.t.display, s.axis);
    const std::vector<int> drawn = solidColumns(s, 0, 461);
    EXPECT_EQ(static_cast<int>(drawn.size()), c.lines);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), std::set<int>(order.begin(), order.end()));
  }
}

TEST(LogScale, YDecadesCountUpwardFromTheBaseRow) {
  struct Case {
    float base_row, log_scale;
    bool upper_stack;
    std::vector<int> rows;
  } cases[] = {
      {461, 200, false, {0, 22, 45, 72, 103, 139, 184, 241, 322, 461}},
      {479, 200, false, {18, 40, 63, 90, 121, 157, 202, 259, 340, 479}},
      {479, 103.91f, false, {240, 251, 263, 277, 293, 312, 335, 365, 407, 479}},
      {239, 103.91f, true, {0, 11, 23, 37, 53, 72, 95, 125, 167, 239}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base_row);
    Sheet s;
    s.axis.yCount = 1;
    s.axis.yLogScale = c.log_scale;
    if (c.upper_stack) {
      s.axis.xAxisY = c.base_row;
      drawUpperHalfDecadeLines(s.t.display, s.axis);
    } else {
      drawYDecadeLines(s.t.display, s.axis, c.base_row);
    }
    EXPECT_EQ(solidRows(s), c.rows);
  }
}

TEST(LogScale, SinglePrecisionSumsCanMissTheTenthLine) {
  // From 10^17 on, nine single-precision additions of the base can overshoot
  // the stored decade end; with 18 decades the last line (column 638) is
  // then not drawn, the one before it is 9 x 10^17.
  const std::vector<int> columns = decadeColumnsInOrder(18);
  EXPECT_EQ(columns.size(), 17u * 10 + 9);
  EXPECT_EQ(columns.back(), static_cast<int>(roundPixel(static_cast<float>(
                                19.0L + static_cast<float>(std::log(9e17L) * (269.0L / 18))))));
  EXPECT_LT(columns.back(), 638);
}

TEST(LogScale, HugeCountsStopAtTheLastFiniteDecade) {
  // 10^38 is the last finite base; its fourth value overflows, and the
  // lines from there on lie off any screen.  Nine of the decades before it
  // lose their tenth line to the single-precision sums.
  int calls = 0;
  float last_offset = 0;
  forEachDecadeLine(1e30f, 269, [&](float offset, LineRole) {
    ++calls;
    last_offset = offset;
  });
  EXPECT_EQ(calls, 38 * 10 - 9 + 4);
  EXPECT_TRUE(std::isinf(last_offset));

  // Every line of 1e30 decades lies on the left edge.
  Sheet s;
  s.axis.xCount = 1e30f;
  drawXDecadeLines(s.t.display, s.axis);
  EXPECT_EQ(solidColumns(s, 0, 461), (std::vector<int>{19}));

  // 50 decades: the on-screen lines are those of the first 39 decades.
  std::vector<int> columns;
  forEachDecadeLine(50, 269, [&](float offset, LineRole) {
    if (std::isfinite(offset)) columns.push_back(static_cast<int>(roundPixel(19.0f + offset)));
  });
  EXPECT_EQ(columns.size(), 38u * 10 - 9 + 3);
  EXPECT_EQ(columns.back(), static_cast<int>(roundPixel(static_cast<float>(
                                19.0L + static_cast<float>(std::log(3e38L) * (269.0L / 50))))));
}

std::string cellText(const Display& d, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    char found = '?';
    for (int code = 1; code < 255 && found == '?'; ++code) {
      bool same = true;
      for (int r = 0; r < 16 && same; ++r) {
        for (int b = 0; b < 8 && same; ++b) {
          same = (d.frame().at(8 * (c - 1) + b, 16 * (row - 1) + r) != 0) ==
                 ((kCellFont[code][r] & (0x80 >> b)) != 0);
        }
      }
      if (same) found = static_cast<char>(code == 32 ? ' ' : code);
    }
    text += found;
  }
  return text;
}

TEST(LogScale, DecadeLabelSets) {
  struct Case {
    double set;
    std::string row;  // columns 1 to 80 of the label row
  } cases[] = {
      {1, "  1O" + std::string(73, ' ') + "1OO"},
      {2, "  1O" + std::string(35, ' ') + "1OO" + std::string(36, ' ') + "1k"},
      {3, "  1O" + std::string(23, ' ') + "1OO" + std::string(23, ' ') + "1k" +
              std::string(22, ' ') + "1Ok"},
      {4, "  1O" + std::string(17, ' ') + "1OO" + std::string(16, ' ') + "1k" +
              std::string(17, ' ') + "1Ok" + std::string(14, ' ') + "1OOk"},
      {5, "  1O" + std::string(12, ' ') + "1OO" + std::string(13, ' ') + "1k" +
              std::string(13, ' ') + "1Ok" + std::string(12, ' ') + "1OOk" +
              std::string(12, ' ') + "1M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    Sheet s;
    s.axis.xLabelRow = 30;
    drawDecadeLabels(s.t.display, s.axis, c.set);
    // The last label ends in column 80 of row 30 and does not scroll.
    EXPECT_EQ(cellText(s.t.display, 30, 1, 80), c.row);
    EXPECT_EQ(cellText(s.t.display, 29, 1, 80), std::string(80, ' '));
  }
  for (double set : {0.0, 6.0, -1.0, 2.5, 1e30}) {
    Sheet s;
    s.axis.xLabelRow = 17;
    drawDecadeLabels(s.t.display, s.axis, set);
    for (std::uint8_t p : s.t.display.frame().pixels) ASSERT_EQ(p, 0) << set;
  }
}

}  // namespace
}  // namespace nb
