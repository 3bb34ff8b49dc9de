// SPDX-License-Identifier: GPL-2.0-or-later
#include "special_sheets/colour_choice.h"

#include <span>
#include <string>

#include "item_common/question_row.h"

namespace nb {
namespace {

struct ColourCode {
  const char* answer;
  std::int16_t value;
};

constexpr ColourCode kBackgroundCodes[] = {
    {"ws", 63}, {"hg", 7}, {"dg", 56}, {"gn", 48}, {"bl", 8}, {"bg", 24},
};

// "sw" is dark grey: colour 0 is the background and cannot draw black.
constexpr ColourCode kGridColours[] = {
    {"ws", 15}, {"sw", 8}, {"gr", 7}, {"or", 6}, {"bl", 1},
};

struct ColourQuestion {
  int row;
  const char* prompt;
  const char* codeList;
};

constexpr ColourQuestion kBackgroundQuestion{
    26, "Welche Farbe soll der Hintergrund haben ?",
    "Weiß=ws ;  hellgrau= hg ;  dunkelgrau = dg ;  dunkelgrün = gn ;  "
    "blaugrün = bg ;  dunkelblau = bl"};

constexpr ColourQuestion kGridQuestion{
    28, "In welcher Farbe soll das Raster gezeichnet werden ?",
    "Weiß=ws ;  schwarz = sw ;  grau = gr ;  orange = or ;  blau = bl"};

// The code list sits 14 pixels below the prompt, which the question row
// puts one pixel above the row's top.
constexpr int kCodeListOffset = 14 - 1;

void askColour(Program& program, const ColourQuestion& question,
               std::span<const ColourCode> codes, std::int16_t& setting) {
  // Drawn before the row: font text is transparent and in the prompt's
  // colour, and the list ends left of the answer box, so the order of the
  // two texts does not show.
  program.text.drawFontText(16 * (question.row - 1) + kCodeListOffset, 20, 8, 35, 0,
                            cp437(question.codeList));
  // The codes' letters, for keys offered on screen.
  std::string letters;
  for (const ColourCode& code : codes) {
    for (const char* c = code.answer; *c != '\0'; ++c) {
      if (letters.find(*c) == std::string::npos) letters += *c;
    }
  }
  const QuestionKeys offered(program.display, letters);
  const std::string answer =
      askQuestionRow(program, question.row, question.prompt, AnswerKind::text).text;
  for (const ColourCode& code : codes) {
    if (answer == code.answer) {
      setting = code.value;
      return;
    }
  }
}

}  // namespace

void askBackgroundColour(Program& program) {
  askColour(program, kBackgroundQuestion, kBackgroundCodes,
            program.colours.sheetBackground);
}

void askGridColour(Program& program) {
  askColour(program, kGridQuestion, kGridColours, program.colours.gridColour);
}

void applySheetColours(Program& program) {
  program.display.setColours(program.colours.gridColour, program.colours.sheetBackground);
}

}  // namespace nb
