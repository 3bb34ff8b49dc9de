// SPDX-License-Identifier: GPL-2.0-or-later
#include "special_sheets/colour_choice.h"

#include <span>
#include <string>
#include <vector>

#include "display/translation.h"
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
    26, N_("Welche Farbe soll der Hintergrund haben ?"),
    N_("Weiß=ws ;  hellgrau= hg ;  dunkelgrau = dg ;  dunkelgrün = gn ;  "
       "blaugrün = bg ;  dunkelblau = bl")};

constexpr ColourQuestion kGridQuestion{
    28, N_("In welcher Farbe soll das Raster gezeichnet werden ?"),
    N_("Weiß=ws ;  schwarz = sw ;  grau = gr ;  orange = or ;  blau = bl")};

// The codes a list names ("Weiß=ws ;  hellgrau= hg ; ..."): the word after
// each '=', in order.
std::vector<std::string> codesNamed(std::string_view list) {
  std::vector<std::string> codes;
  for (std::size_t equals = list.find('='); equals != std::string_view::npos;
       equals = list.find('=', equals + 1)) {
    std::size_t start = list.find_first_not_of(' ', equals + 1);
    if (start == std::string_view::npos) break;
    std::size_t end = list.find_first_of(" ;", start);
    codes.emplace_back(list.substr(start, end == std::string_view::npos ? end : end - start));
  }
  return codes;
}

// The answer for each German code of `codes` in the language in effect:
// the translated list names its codes in the German list's order, so a
// translator changes the codes with their words.  A translation that names
// another number of codes leaves the German ones.
std::vector<std::string> answersIn(const ColourQuestion& question, std::span<const ColourCode> codes) {
  const std::vector<std::string> german = codesNamed(question.codeList);
  const std::vector<std::string> translated = codesNamed(trUtf8(question.codeList));
  std::vector<std::string> answers;
  for (const ColourCode& code : codes) {
    std::string answer = code.answer;
    for (std::size_t i = 0; i < german.size() && translated.size() == german.size(); ++i) {
      if (german[i] == code.answer) answer = translated[i];
    }
    answers.push_back(answer);
  }
  return answers;
}

// The code list sits 14 pixels below the prompt, which the question row
// puts one pixel above the row's top.
constexpr int kCodeListOffset = 14 - 1;

void askColour(Program& program, const ColourQuestion& question,
               std::span<const ColourCode> codes, std::int16_t& setting) {
  // Drawn before the row: font text is transparent and in the prompt's
  // colour, and the list ends left of the answer box, so the order of the
  // two texts does not show.
  program.text.drawFontText(16 * (question.row - 1) + kCodeListOffset, 20, 8, 35, 0,
                            tr(question.codeList));
  // Each code in the language in effect, under its list; the codes'
  // letters for keys offered on screen.
  const std::vector<std::string> answers = answersIn(question, codes);
  std::string letters;
  for (const std::string& answer : answers) {
    for (char c : answer) {
      if (letters.find(c) == std::string::npos) letters += c;
    }
  }
  const QuestionKeys offered(program.display, letters);
  const std::string answer =
      askQuestionRow(program, question.row, question.prompt, AnswerKind::text).text;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (answer == answers[i]) {
      setting = codes[i].value;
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
