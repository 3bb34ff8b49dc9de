// SPDX-License-Identifier: GPL-2.0-or-later
#include "bench_program.h"

#include "axis_sheets/prompt_forms.h"

namespace nb::bench {
namespace {

// The unit words of items 1 to 6, as their dialogs set them.
struct AxisItem {
  // Written to the settings by both fill functions, so a row's pair has to match the axes of its
  // item.
  const char* xUnitWord;
  const char* yUnitWord;
};
constexpr AxisItem kAxisItems[] = {
    {"Dekaden", "Teile"}, {"Dekaden", "Dekaden"}, {"Teile", "Teile"},
    {"Teile", "Dekaden"}, {"Teile", "Teile"},     {"Dekaden", "Teile"},
};

// Items count from 1, so item 6 reads index 5 and item 7 wraps to index 0. The item must be at
// least 1, since the remainder of a negative number is negative in C++.
const AxisItem& axisItem(int item) { return kAxisItems[(item - 1) % 6]; }

}  // namespace

// The members are built before this body runs, in declaration order, because the display takes the
// back end and the program takes the display.
BenchProgram::BenchProgram() {
  program.notes = NoteTable{440.0f, 698.46f, 1046.5f};
  program.text.startTextKit();
  for (int slot : {31, 32, 34, 35}) {
    // A slot without a built-in font is passed over, so the null pointer is never dereferenced.
    if (const FontData* font = builtinFont(slot)) program.text.registerFont(slot, *font);
  }
  display.armHotKeys();
  display.setGraphicsMode();
  display.setColours(8, 63);
}

void fillOneAxisSheet(Program& program, int item, const OneAxisAnswers& answers) {
  AxisSheetSettings& axis = program.axis;
  axis.xUnitWord = axisItem(item).xUnitWord;
  axis.yUnitWord = axisItem(item).yUnitWord;
  axis.placementKey = answers.placementKey;
  axis.yCount = answers.yCount;
  axis.xCount = answers.xCount;
  axis.titleText = cp437(answers.title);
  axis.xDimensionText = cp437(answers.dimension);
  // The column is derived from the converted text, so this must follow the title's assignment.
  axis.titleColumn = titleColumnFor(axis.titleText);
}

void fillTwoDiagramSheet(Program& program, int item, const TwoDiagramAnswers& answers) {
  AxisSheetSettings& axis = program.axis;
  axis.xUnitWord = axisItem(item).xUnitWord;
  axis.yUnitWord = axisItem(item).yUnitWord;
  axis.upperPlacementKey = answers.upperPlacementKey;
  axis.lowerPlacementKey = answers.lowerPlacementKey;
  axis.upperYCount = answers.upperYCount;
  axis.upperXCount = answers.upperXCount;
  axis.lowerYCount = answers.lowerYCount;
  axis.lowerXCount = answers.lowerXCount;
  axis.upperTitleText = cp437(answers.upperTitle);
  axis.lowerTitleText = cp437(answers.lowerTitle);
  axis.upperTitleColumn = titleColumnFor(axis.upperTitleText);
  axis.lowerTitleColumn = titleColumnFor(axis.lowerTitleText);
  // These answers hold no dimension text; clearing it drops one left by an earlier one-axis fill.
  axis.xDimensionText.clear();
}

}  // namespace nb::bench
