// SPDX-License-Identifier: GPL-2.0-or-later
// Unusual answers through the whole program, each with one defined outcome:
// odd numbers, answers of the full 255 characters, long titles and
// dimension texts on every placement, and extreme counts in every count
// question of items 1 to 9, which must also draw in bounded time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "display/cell_font.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

// True when every pixel of the character's shape is inked in the cell.
// Lines drawn over a text only add ink, so this holds under grid lines too.
bool cellShows(const HeadlessRun& run, int row, int column, unsigned char code) {
  const int left = 8 * (column - 1), top = 16 * (row - 1);
  for (int r = 0; r < 16; ++r) {
    for (int b = 0; b < 8; ++b) {
      if ((kCellFont[code][r] & (0x80 >> b)) != 0 && run.pixel(left + b, top + r) == 0) {
        return false;
      }
    }
  }
  return true;
}

// Cells row/first..last that must show `code`.
struct Span {
  int row, first, last;
};

// Column 2 is skipped: the Y axis marks are printed there after the texts.
::testing::AssertionResult showsSpans(const HeadlessRun& run, unsigned char code,
                                      const std::vector<Span>& spans) {
  for (const Span& s : spans) {
    for (int c = s.first; c <= s.last; ++c) {
      if (c == 2) continue;
      if (!cellShows(run, s.row, c, code)) {
        return ::testing::AssertionFailure() << "row " << s.row << ", column " << c
                                             << " does not show the character";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// --------------------------------------------------------------------------
// Numbers

TEST(OddNumbers, EachAnswerGoesOnWithItsValueOrCancels) {
  // The values themselves are pinned down in answer_line_test; here they are
  // typed into both forms of number question, the count of an axis sheet
  // and the screen count of item 7.  Only a 0 cancels.
  struct Case {
    std::string line;
    float value;  // 0: the dialog is cancelled
  } cases[] = {
      {"1e999", 0},            // beyond the single-precision range
      {"-1e999", 0},
      {"1e39", 0},
      {"3e38", 3e38f},
      {"1e-45", 1e-45f},       // the smallest single-precision number
      {"1e-46", 0},            // rounds to 0
      {"&HFFFFFFFF", 4294967295.0f},
      {"&O777777", 262143},
      {"&B101", 5},
      {"&B2", 0},              // no binary digit
      {"--5", 0},
      {"+-5", 0},
      {".5", 0.5f},
      {"5.", 5},
      {"1e", 1},
      {"1,5", 1},
      {"  -2.5E1 Teile", -25},
      {std::string(255, '9'), 0},                    // 1e255: beyond the range
      {"1." + std::string(253, '0'), 1},
      {std::string(254, ' ') + "7", 7},
      {"0." + std::string(252, '0') + "1", 0},       // 1e-253: rounds to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 20) + " (" + std::to_string(c.line.size()) + " characters)");
    const auto axis = runScript("3u" + c.line + "{Enter}");
    ASSERT_TRUE(axis.ended);
    const auto scope = runScript("7" + c.line + "{Enter}");
    ASSERT_TRUE(scope.ended);
    // A cancel redraws the menu, whose lower area is blank; otherwise the
    // next question waits: the X count, or the background colour with its
    // yellow answer box.
    const bool goes_on = c.value != 0;
    EXPECT_EQ(axis.cellText(20, 2, 9), goes_on ? "Wieviele " : "         ");
    EXPECT_EQ(axis.cellText(21, 2, 9), goes_on ? "Wieviele " : "         ");
    EXPECT_EQ(scope.pixel(560, 405), goes_on ? 14 : 0);
    EXPECT_EQ(scope.pixel(560, 334), goes_on ? 14 : 0);  // above the typed cells
    if (goes_on) {
      EXPECT_EQ(axis.program->axis.yCount, c.value);
      EXPECT_EQ(scope.program->scope.screenCount, c.value);
    }
  }
}

// --------------------------------------------------------------------------
// Answers of the full length

TEST(OddAnswers, LinesOfTheFull255Characters) {
  const std::string title(255, 'A'), dimension(255, 'D');
  // Typed beyond 255, the further characters are ignored.
  const auto axis = runScript("1u5{Enter}3{Enter}" + title + "BBB{Enter}" + dimension +
                              "DDD{Enter}");
  EXPECT_EQ(axis.program->axis.titleText, title);
  EXPECT_EQ(axis.program->axis.xDimensionText, dimension);
  EXPECT_EQ(axis.program->axis.titleColumn, 1);
  EXPECT_FALSE(axis.onMenu());  // the sheet waits for its key

  const auto two = runScript("5mo4{Enter}3{Enter}4{Enter}3{Enter}" + title + "{Enter}" + title +
                             "{Enter}");
  EXPECT_EQ(two.program->axis.upperTitleText, title);
  EXPECT_EQ(two.program->axis.lowerTitleText, title);
  EXPECT_EQ(two.program->axis.upperTitleColumn, 1);
  EXPECT_FALSE(two.onMenu());

  // Colour answers of 255 characters match no code: the first run keeps
  // the settings 0, so the page is black and the lines cannot be seen.
  // The grid answer, typed from row 28, column 70, scrolls the screen once.
  const std::string colour = "ws" + std::string(253, 's');
  const auto scope = runScript("71{Enter}" + colour + "{Enter}" + colour + "{Enter}");
  EXPECT_EQ(scope.program->colours.sheetBackground, 0);
  EXPECT_EQ(scope.program->colours.gridColour, 0);
  EXPECT_EQ(scope.display->frame().backgroundCode, 0);
  const auto& pixels = scope.display->frame().pixels;
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), kScreenWidth * kScreenHeight);

  // An arrangement answer of 255 characters is neither n nor u: the page is
  // white and has no screens.
  const auto arranged = runScript("72{Enter}" + std::string(255, 'n') + "{Enter}bl{Enter}or{Enter}");
  EXPECT_EQ(arranged.program->scope.arrangement.size(), 255u);
  const auto& white = arranged.display->frame().pixels;
  EXPECT_EQ(std::count(white.begin(), white.end(), 15), kScreenWidth * kScreenHeight);
}

// --------------------------------------------------------------------------
// Titles and dimension texts

TEST(OddTitles, EveryLengthOnEveryPlacement) {
  // Item 3 prints its texts before its lines, and the text grid's fit rule
  // places them: a title of up to 80 characters that does not fit the rest
  // of its row starts the next row, a longer one runs on from its column;
  // on row 30 each new row scrolls the screen up by one text row.
  struct Case {
    const char* key;
    int length;
    float column;
    std::vector<Span> spans;
    Span after;  // the first cell that shows no title character
  } cases[] = {
      {"u", 0, 42, {}, {1, 42, 42}},
      {"u", 80, 2, {{2, 1, 80}}, {1, 2, 2}},
      {"u", 81, 1, {{1, 1, 80}, {2, 1, 1}}, {2, 2, 2}},
      {"u", 82, 1, {{1, 1, 80}, {2, 1, 2}}, {2, 3, 3}},
      {"u", 83, 1, {{1, 1, 80}, {2, 1, 3}}, {2, 4, 4}},
      {"u", 255, 1, {{1, 1, 80}, {2, 1, 80}, {3, 1, 80}, {4, 1, 15}}, {4, 16, 16}},
      {"m", 0, 42, {}, {1, 42, 42}},
      {"m", 80, 2, {{2, 1, 80}}, {1, 2, 2}},
      {"m", 81, 1, {{1, 1, 80}, {2, 1, 1}}, {2, 2, 2}},
      {"m", 82, 1, {{1, 1, 80}, {2, 1, 2}}, {2, 3, 3}},
      {"m", 83, 1, {{1, 1, 80}, {2, 1, 3}}, {2, 4, 4}},
      {"m", 255, 1, {{1, 1, 80}, {2, 1, 80}, {3, 1, 80}, {4, 1, 15}}, {4, 16, 16}},
      {"o", 0, 42, {}, {30, 42, 42}},
      {"o", 80, 2, {{30, 1, 80}}, {29, 2, 2}},
      {"o", 81, 1, {{29, 1, 80}, {30, 1, 1}}, {30, 2, 2}},
      {"o", 82, 1, {{29, 1, 80}, {30, 1, 2}}, {30, 3, 3}},
      {"o", 83, 1, {{29, 1, 80}, {30, 1, 3}}, {30, 4, 4}},
      {"o", 255, 1, {{27, 1, 80}, {28, 1, 80}, {29, 1, 80}, {30, 1, 15}}, {30, 16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + ", " + std::to_string(c.length) + " characters");
    const std::string title(static_cast<std::size_t>(c.length), 'A');
    const auto run = runScript(std::string("3") + c.key + "5{Enter}4{Enter}" + title +
                               "{Enter}Hz{Enter}");
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(run.onMenu());
    EXPECT_EQ(run.program->axis.titleText, title);
    EXPECT_EQ(run.program->axis.titleColumn, c.column);
    EXPECT_TRUE(showsSpans(run, 'A', c.spans));
    EXPECT_FALSE(cellShows(run, c.after.row, c.after.first, 'A'));
  }
  // The two-diagram titles follow the same column rule.
  for (const char* keys : {"uu", "mm", "oo"}) {
    for (int length : {0, 80, 81, 82, 83, 255}) {
      SCOPED_TRACE(std::string(keys) + ", " + std::to_string(length) + " characters");
      const std::string title(static_cast<std::size_t>(length), 'A');
      const auto run = runScript(std::string("6") + keys + "2{Enter}3{Enter}4{Enter}2{Enter}" +
                                 title + "{Enter}" + title + "{Enter}");
      ASSERT_TRUE(run.ended);
      EXPECT_FALSE(run.onMenu());
      const float column = length == 0 ? 42 : length == 80 ? 2 : 1;
      EXPECT_EQ(run.program->axis.upperTitleColumn, column);
      EXPECT_EQ(run.program->axis.lowerTitleColumn, column);
    }
  }
}

TEST(OddDimensionTexts, NineTenEightyAnd255Characters) {
  // The arrow takes columns 68 to 70 and a blank column 71, so nine
  // characters fit behind it; longer texts follow the fit rule.
  struct Case {
    const char* key;
    int length;
    int arrowRow;
    std::vector<Span> spans;
  } cases[] = {
      {"u", 9, 30, {{30, 72, 80}}},
      {"u", 10, 29, {{30, 1, 10}}},  // the new row scrolls the screen
      {"u", 80, 29, {{30, 1, 80}}},
      {"u", 255, 26, {{26, 72, 80}, {27, 1, 80}, {28, 1, 80}, {29, 1, 80}, {30, 1, 6}}},
      {"m", 9, 17, {{17, 72, 80}}},
      {"m", 10, 17, {{18, 1, 10}}},
      {"m", 80, 17, {{18, 1, 80}}},
      {"m", 255, 17, {{17, 72, 80}, {18, 1, 80}, {19, 1, 80}, {20, 1, 80}, {21, 1, 6}}},
      {"o", 9, 1, {{1, 72, 80}}},
      {"o", 10, 1, {{2, 1, 10}}},
      {"o", 80, 1, {{2, 1, 80}}},
      {"o", 255, 1, {{1, 72, 80}, {2, 1, 80}, {3, 1, 80}, {4, 1, 80}, {5, 1, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + ", " + std::to_string(c.length) + " characters");
    const std::string dimension(static_cast<std::size_t>(c.length), 'D');
    const auto run = runScript(std::string("3") + c.key + "5{Enter}4{Enter}{Enter}" + dimension +
                               "{Enter}");
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(run.onMenu());
    EXPECT_EQ(run.program->axis.xDimensionText, dimension);
    EXPECT_TRUE(showsSpans(run, 0xC4, {{c.arrowRow, 68, 69}}));
    EXPECT_TRUE(cellShows(run, c.arrowRow, 70, 0x1A));
    EXPECT_TRUE(showsSpans(run, 'D', c.spans));
  }
}

// --------------------------------------------------------------------------
// Extreme counts

const char* const kExtremeCounts[] = {"1e30", "-1e30", "1e-30", "3e38"};

// A run with its wall time, to bound the drawing.
struct TimedRun {
  HeadlessRun run;
  double ms;
};

TimedRun timedRun(const std::string& script) {
  const auto start = std::chrono::steady_clock::now();
  HeadlessRun run = runScript(script);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return TimedRun{std::move(run), ms};
}

std::string answers(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) keys += line + "{Enter}";
  return keys;
}

std::string screenOf(const HeadlessRun& run) {
  const auto& pixels = run.display->frame().pixels;
  return std::string(pixels.begin(), pixels.end());
}

class ExtremeCounts : public ::testing::Test {
 protected:
  void TearDown() override {
    std::printf("slowest run with an extreme count: %.2f ms (%s)\n", slowestMs_,
                slowest_.c_str());
#ifdef NDEBUG
    EXPECT_LT(slowestMs_, 100.0) << slowest_;
#else
    EXPECT_LT(slowestMs_, 2000.0) << slowest_;  // unoptimised and instrumented builds
#endif
  }

  // Runs the item with `lines` answered; the run must end on its finished
  // sheet, never cancelled and never out of time.
  HeadlessRun sheet(const std::string& item_keys, const std::vector<std::string>& lines,
                    const std::string& rest = "") {
    const std::string script = item_keys + answers(lines) + rest;
    TimedRun timed = timedRun(script);
    if (timed.ms > slowestMs_) slowestMs_ = timed.ms, slowest_ = script;
    EXPECT_TRUE(timed.run.ended) << script;
    EXPECT_FALSE(timed.run.onMenu()) << script;
    return std::move(timed.run);
  }

  double slowestMs_ = 0;
  std::string slowest_;
};

TEST_F(ExtremeCounts, AxisSheetsDrawNoLinesAlongThatAxis) {
  // Whether the lines collapse onto the frame (1e30, 3e38) or start beyond
  // their limit (-1e30, 1e-30), the axis shows what a count of -1 shows:
  // no lines; the other axis is drawn as usual.
  for (const char* item : {"1", "2", "3", "4"}) {
    for (const char* key : {"u", "m", "o"}) {
      for (int question = 0; question < 2; ++question) {
        std::vector<std::string> lines = {"5", "3", "Titel", "Hz"};
        lines[question] = "-1";
        const std::string keys = std::string(item) + key;
        const std::string none = screenOf(sheet(keys, lines));
        for (const char* count : kExtremeCounts) {
          SCOPED_TRACE(keys + ", question " + std::to_string(question + 1) + ": " + count);
          lines[question] = count;
          const auto run = sheet(keys, lines);
          const AxisSheetSettings& a = run.program->axis;
          EXPECT_EQ(question == 0 ? a.yCount : a.xCount, std::stof(count));
          EXPECT_TRUE(screenOf(run) == none);
        }
      }
    }
  }
  for (const char* item : {"5", "6"}) {
    for (const char* keys : {"uo", "mm", "ou"}) {
      for (int question = 0; question < 4; ++question) {
        std::vector<std::string> lines = {"4", "3", "5", "2", "Oben", "Unten"};
        lines[question] = "-1";
        const std::string item_keys = std::string(item) + keys;
        const std::string none = screenOf(sheet(item_keys, lines));
        for (const char* count : kExtremeCounts) {
          SCOPED_TRACE(item_keys + ", question " + std::to_string(question + 1) + ": " + count);
          lines[question] = count;
          const auto run = sheet(item_keys, lines);
          const AxisSheetSettings& a = run.program->axis;
          const float stored[] = {a.upperYCount, a.upperXCount, a.lowerYCount, a.lowerXCount};
          EXPECT_EQ(stored[question], std::stof(count));
          EXPECT_TRUE(screenOf(run) == none);
        }
      }
    }
  }
}

TEST_F(ExtremeCounts, ScopeScreenCountWithoutALayoutGivesAWhitePage) {
  for (const char* count : kExtremeCounts) {
    SCOPED_TRACE(count);
    const auto run = sheet("7", {count, "bl", "or"});
    EXPECT_EQ(run.program->scope.screenCount, std::stof(count));
    const auto& pixels = run.display->frame().pixels;
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 15), kScreenWidth * kScreenHeight);
  }
}

// The answers of item 8 or 9 in the order of their questions.
std::vector<float> storedAnswers(const Program& program, const std::string& item) {
  if (item == "8") {
    const QuadrantCentreSettings& s = program.centreField;
    return {s.fieldWidth, s.fieldHeight, s.xDivisionsPerQuadrant, s.yDivisionsPerQuadrant};
  }
  const QuadrantFreeSettings& s = program.freeField;
  return {s.fieldWidth, s.fieldHeight, s.xDivisions, s.yDivisions, s.xAxisHeight,
          s.yAxisOffset};
}

TEST_F(ExtremeCounts, QuadrantFieldsInEveryQuestion) {
  // Sizes and axis positions are drawn as computed and clipped to the
  // screen.  Division counts of -1e30 and 1e-30 give fewer than one line,
  // like -1; 1e30 and 3e38 put a dotted line on every pixel of the field.
  struct Item {
    const char* key;
    std::vector<std::string> lines;
    std::vector<int> divisionQuestions;
  } items[] = {
      {"8", {"500", "300", "3", "3"}, {2, 3}},
      {"9", {"600", "400", "12", "8", "2", "3"}, {2, 3}},
  };
  for (const Item& item : items) {
    for (std::size_t question = 0; question < item.lines.size(); ++question) {
      std::vector<std::string> lines = item.lines;
      std::string none, dense;
      const bool division = std::count(item.divisionQuestions.begin(),
                                       item.divisionQuestions.end(),
                                       static_cast<int>(question)) > 0;
      if (division) {
        lines[question] = "-1";
        lines.insert(lines.end(), {"bl", "or"});
        none = screenOf(sheet(item.key, lines));
        lines.resize(item.lines.size());
      }
      for (const char* count : kExtremeCounts) {
        SCOPED_TRACE(std::string(item.key) + ", question " + std::to_string(question + 1) +
                     ": " + count);
        lines[question] = count;
        lines.insert(lines.end(), {"bl", "or"});
        const auto run = sheet(item.key, lines);
        lines.resize(item.lines.size());
        EXPECT_EQ(storedAnswers(*run.program, item.key)[question], std::stof(count));
        if (!division) continue;
        const float value = std::stof(count);
        if (value < 1) {
          EXPECT_TRUE(screenOf(run) == none);
        } else if (dense.empty()) {
          dense = screenOf(run);
        } else {
          EXPECT_TRUE(screenOf(run) == dense);
        }
      }
    }
  }
}

}  // namespace
}  // namespace nb
