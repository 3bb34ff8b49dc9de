// SPDX-License-Identifier: GPL-2.0-or-later
// The question rows of items 7 to 9 while they wait for their answer: the
// prompt in font 34 from x = 20, the yellow box, the answer typed at column
// 70, and the code lists of the two colour questions.
#include <gtest/gtest.h>

#include <string>

#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

constexpr int kPrompt = 8, kBox = 14;

bool inkIn(const HeadlessRun& run, int x_from, int x_to, int y_from, int y_to,
           int colour) {
  for (int y = y_from; y <= y_to; ++y) {
    for (int x = x_from; x <= x_to; ++x) {
      if (run.pixel(x, y) == colour) return true;
    }
  }
  return false;
}

struct RowCase {
  const char* script;  // reaches the row and types one character
  int row;
  int boxBottom;
};

TEST(QuestionRow, PromptBoxAndAnswerSitOnTheirRow) {
  const RowCase cases[] = {
      {"75", 22, 352},
      {"72{Enter}n", 23, 368},
      {"71{Enter}w", 26, 416},
      {"71{Enter}ws{Enter}s", 28, 448},
      {"85", 20, 320},
      {"8500{Enter}3", 21, 336},
      {"8500{Enter}300{Enter}3", 22, 352},
      {"8500{Enter}300{Enter}3{Enter}3", 23, 368},
      {"96", 20, 320},
      {"9600{Enter}4", 21, 334},  // the one box 2 pixels shorter
      {"9600{Enter}400{Enter}1", 22, 352},
      {"9600{Enter}400{Enter}12{Enter}8", 23, 368},
      {"9600{Enter}400{Enter}12{Enter}8{Enter}2", 24, 384},
      {"9600{Enter}400{Enter}12{Enter}8{Enter}2{Enter}3", 25, 400},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.script);
    const HeadlessRun run = runScript(c.script);
    const int top = 16 * (c.row - 1) - 2;
    for (int x : {550, 577}) {
      EXPECT_EQ(run.pixel(x, top), kBox) << x;
      EXPECT_EQ(run.pixel(x, c.boxBottom), kBox) << x;
      EXPECT_NE(run.pixel(x, c.boxBottom + 1), kBox) << x;
    }
    EXPECT_NE(run.pixel(549, top), kBox);
    EXPECT_NE(run.pixel(578, c.boxBottom), kBox);
    // Only the typed character shows, at column 70 inside the box.
    const std::string script = c.script;
    EXPECT_EQ(run.cellText(c.row, 70, 1), script.substr(script.size() - 1));
    // The prompt from x = 20 on, on the row, in dark grey.
    const int prompt_top = top + 1;
    EXPECT_TRUE(inkIn(run, 20, 29, prompt_top, prompt_top + 15, kPrompt));
    EXPECT_FALSE(inkIn(run, 1, 19, prompt_top, prompt_top + 15, kPrompt));
  }
}

TEST(QuestionRow, ColourQuestionsListTheirCodesBelowThePrompt) {
  // The code list in font 35 (capitals on cell rows 1..9) 14 pixels below
  // the prompt: 413 for the background, 445 for the grid.
  for (const auto& [script, list_y] :
       {std::pair<const char*, int>{"71{Enter}", 413}, {"71{Enter}ws{Enter}", 445}}) {
    SCOPED_TRACE(script);
    const HeadlessRun run = runScript(script);
    EXPECT_TRUE(inkIn(run, 20, 29, list_y + 1, list_y + 9, kPrompt));
    EXPECT_FALSE(inkIn(run, 20, 540, list_y + 12, list_y + 16, kPrompt));
  }
}

TEST(QuestionRow, AnswerIsReadAsNumberOrText) {
  // Numbers are read up to the first character that ends them.
  EXPECT_EQ(runScript("72,5{Enter}").program->scope.screenCount, 2.0f);
  EXPECT_EQ(runScript("7  4x{Enter}").program->scope.screenCount, 4.0f);
  EXPECT_EQ(runScript("8&H10{Enter}").program->centreField.fieldWidth, 16.0f);
  // Texts keep trailing blanks and end at a comma.
  EXPECT_EQ(runScript("72{Enter} u {Enter}").program->scope.arrangement, "u ");
  EXPECT_EQ(runScript("72{Enter}u,n{Enter}").program->scope.arrangement, "u");
}

TEST(QuestionRow, HelpKeyTypedInAnAnswerOpensThePageAfterEnterAndTheDialogGoesOn) {
  const HeadlessRun plain = runScript("71{Enter}bl{Enter}or{Enter}");
  // x leaves the help page; the count 1 typed around F1 stands.
  const HeadlessRun helped = runScript("71{F1}{Enter}xbl{Enter}or{Enter}");
  EXPECT_EQ(helped.program->scope.screenCount, 1.0f);
  EXPECT_EQ(helped.display->frame().pixels, plain.display->frame().pixels);
  EXPECT_EQ(helped.display->frame().backgroundCode, 8);
}

}  // namespace
}  // namespace nb
