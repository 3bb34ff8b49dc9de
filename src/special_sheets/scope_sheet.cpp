// SPDX-License-Identifier: GPL-2.0-or-later
#include "special_sheets/scope_sheet.h"

#include <span>

#include "display/translation.h"
#include "item_common/wait_key_then_menu.h"
#include "special_sheets/colour_choice.h"
#include "special_sheets/dotted_grid.h"
#include "item_common/question_row.h"
#include "special_sheets/scope_and_field_kinds.h"

namespace nb {
namespace {

constexpr float kScreenWidthPx = 250, kScreenHeightPx = 200;
constexpr float kDivisionPx = 25;

struct ScreenPlace {
  float left, top;
};

// Drawing order: top left, top right, bottom left, bottom right.
constexpr ScreenPlace kOneScreen[] = {{195, 140}};
constexpr ScreenPlace kSideBySide[] = {{60, 140}, {330, 140}};
constexpr ScreenPlace kOneAboveTheOther[] = {{195, 30}, {195, 250}};
constexpr ScreenPlace kFourScreens[] = {{60, 30}, {330, 30}, {60, 250}, {330, 250}};

// The layout for the answers; empty when they match none.
std::span<const ScreenPlace> screenLayout(const ScopeSheetSettings& settings) {
  if (settings.screenCount == 1) return kOneScreen;
  if (settings.screenCount == 4) return kFourScreens;
  if (settings.screenCount == 2) {
    if (settings.arrangement == "n") return kSideBySide;
    if (settings.arrangement == "u") return kOneAboveTheOther;
  }
  return {};
}

}  // namespace

void drawScopeScreen(Program& program, float left, float top, float right,
                     float bottom) {
  Display& d = program.display;
  const int colour = program.colours.gridColour;
  d.drawBox(left, top, right, bottom, colour);
  // The centre cross is the screen's axes.
  d.drawLine(left + 125, top, left + 125, bottom, colour, std::nullopt, LineRole::heavy);
  d.drawLine(left, top + 100, right, top + 100, colour, std::nullopt, LineRole::heavy);
  // Lines at left + 25 .. right - 25 and top + 25 .. bottom - 25.
  const long double across = (static_cast<long double>(right) - left) / kDivisionPx - 1;
  const long double down = (static_cast<long double>(bottom) - top) / kDivisionPx - 1;
  drawDottedVerticals(d, left, kDivisionPx, across, top, bottom, colour);
  drawDottedHorizontals(d, top, kDivisionPx, down, left, right, colour);
}

void runScopeSheet(Program& program) {
  ScopeSheetSettings& settings = program.scope;
  const std::span<const SheetAnswer> table = scopeKind().answers;
  settings.screenCount =
      askQuestionRow(program, 22, table[kScopeScreens].question, AnswerKind::number).number;
  if (settings.screenCount == 0) return;
  if (settings.screenCount == 2) {
    const char* const question = table[kScopeArrangement].question;
    const std::string letters = questionLetters(
        question, NC_("Sollen die 2 Schirmbilder nebeneinander (=n) oder untereinander (=u) liegen ?", "nu"));
    const QuestionKeys offered(program.display, letters);
    settings.arrangement = askQuestionRow(program, 23, question, AnswerKind::text).text;
    if (settings.arrangement.empty()) return;
    // The record holds the German letter of an answer that is one of the
    // letters (exactly, as text answers are compared); other answers stay
    // as typed, but one that is a German letter only (an odd answer in
    // English) goes in upper case, which is odd in German too.
    std::string& answer = settings.arrangement;
    const std::size_t chosen = answer.size() == 1 ? letters.find(answer) : std::string::npos;
    if (chosen != std::string::npos) {
      answer = std::string(1, "nu"[chosen]);
    } else if (answer == "n" || answer == "u") {
      answer[0] = static_cast<char>(answer[0] - 'a' + 'A');
    }
  }
  askBackgroundColour(program);
  askGridColour(program);
  drawScopeSheet(program);
  markSheetFinished(program, scopeKind());
  waitKeyThenMenu(program);
}

void drawScopeSheet(Program& program) {
  program.display.clearScreen();
  applySheetColours(program);
  for (const ScreenPlace& place : screenLayout(program.scope)) {
    drawScopeScreen(program, place.left, place.top, place.left + kScreenWidthPx,
                    place.top + kScreenHeightPx);
  }
  program.display.floodFill(1, 1, 15, program.colours.gridColour);
  const AxisUnit division{kDivisionPx, N_("Teilung")};
  program.display.setAxisUnits(division, division);
}

}  // namespace nb
