// SPDX-License-Identifier: GPL-2.0-or-later
#include "special_sheets/colour_choice.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "display/translation.h"
#include "item_common/question_row.h"

namespace nb {
namespace {

// The colours a question offers: each answer code with its value (a
// background code or a colour number) and its name in a description.
struct ColourCode {
  const char* answer;
  std::int16_t value;
  const char* name;
};

constexpr ColourCode kBackgroundCodes[] = {
    {"ws", 63, "white"},     {"hg", 7, "light-grey"}, {"dg", 56, "dark-grey"},
    {"gn", 48, "dark-green"}, {"bl", 8, "dark-blue"},  {"bg", 24, "blue-green"},
};

// "sw" is dark grey: colour 0 is the background and cannot draw black.
constexpr ColourCode kGridColours[] = {
    {"ws", 15, "white"}, {"sw", 8, "black"}, {"gr", 7, "grey"},
    {"or", 6, "orange"}, {"bl", 1, "blue"},
};

// The value both settings start with: a black background, and a grid in
// colour 0, which shows as the background.
constexpr const char* kBackgroundStartName = "black";
constexpr const char* kGridStartName = "none";

// The choices of a description: each colour's name and code, and the
// start value by its name (no code: the dialog cannot ask for it).
template <std::size_t N>
constexpr std::array<AnswerChoice, N + 1> choicesOf(const ColourCode (&codes)[N],
                                                    const char* start_name) {
  std::array<AnswerChoice, N + 1> choices{};
  for (std::size_t k = 0; k < N; ++k) choices[k] = {codes[k].name, codes[k].answer};
  choices[N] = {start_name, ""};
  return choices;
}

constexpr auto kBackgroundChoices = choicesOf(kBackgroundCodes, kBackgroundStartName);
constexpr auto kGridChoices = choicesOf(kGridColours, kGridStartName);

struct ColourQuestion {
  int row;
  const char* codeList;
};

constexpr ColourQuestion kBackgroundQuestion{
    26,
    N_("Weiß=ws ;  hellgrau= hg ;  dunkelgrau = dg ;  dunkelgrün = gn ;  "
    "blaugrün = bg ;  dunkelblau = bl")};

constexpr ColourQuestion kGridQuestion{
    28, N_("Weiß=ws ;  schwarz = sw ;  grau = gr ;  orange = or ;  blau = bl")};

// A colour of a description: a code exactly as the dialog takes it, or a
// name; the start value by its own name.
bool storeColour(std::span<const ColourCode> codes, const char* start_name,
                 std::string_view value, std::int16_t& setting) {
  for (const ColourCode& code : codes) {
    if (value == code.answer || value == code.name) {
      setting = code.value;
      return true;
    }
  }
  if (value != start_name) return false;
  setting = 0;
  return true;
}

std::optional<std::string> readColour(std::span<const ColourCode> codes,
                                      const char* start_name, std::int16_t setting) {
  for (const ColourCode& code : codes) {
    if (setting == code.value) return code.name;
  }
  return start_name;
}

constexpr SheetAnswer kBackgroundAnswer{
    "background",
    AnswerType::choice,
    N_("Welche Farbe soll der Hintergrund haben ?"),
    nullptr,
    0,
    0,
    "white",
    "white, light-grey, dark-grey, dark-green, dark-blue, blue-green or black (or the "
    "dialog's codes ws, hg, dg, gn, bl, bg)",
    kBackgroundChoices,
    [](Program& program, std::string_view value, std::string& why) {
      if (storeColour(kBackgroundCodes, kBackgroundStartName, value,
                      program.colours.sheetBackground)) {
        return true;
      }
      why = kBackgroundAnswer.takes;
      return false;
    },
    [](const Program& program) {
      return readColour(kBackgroundCodes, kBackgroundStartName,
                        program.colours.sheetBackground);
    },
    "the background colour"};

constexpr SheetAnswer kGridAnswer{
    "grid",
    AnswerType::choice,
    N_("In welcher Farbe soll das Raster gezeichnet werden ?"),
    nullptr,
    0,
    0,
    "black",
    "white, black, grey, orange, blue or none (or the dialog's codes ws, sw, gr, or, bl)",
    kGridChoices,
    [](Program& program, std::string_view value, std::string& why) {
      if (storeColour(kGridColours, kGridStartName, value, program.colours.gridColour)) {
        return true;
      }
      why = kGridAnswer.takes;
      return false;
    },
    [](const Program& program) {
      return readColour(kGridColours, kGridStartName, program.colours.gridColour);
    },
    "the colour of the grid lines"};

// The codes a list names ("Weiß=ws ;  hellgrau= hg ; ..."): the word after
// each '=', in order.
std::vector<std::string> codesNamed(std::string_view list) {
  std::vector<std::string> codes;
  for (std::size_t equals = list.find('='); equals != std::string_view::npos;
       equals = list.find('=', equals + 1)) {
    const std::size_t start = list.find_first_not_of(' ', equals + 1);
    if (start == std::string_view::npos) break;
    const std::size_t end = list.find_first_of(" ;", start);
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

void askColour(Program& program, const ColourQuestion& question, const SheetAnswer& row,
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
      askQuestionRow(program, question.row, row.question, AnswerKind::text).text;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (answer == answers[i]) {
      setting = codes[i].value;
      return;
    }
  }
}

}  // namespace

const SheetAnswer& backgroundAnswer() { return kBackgroundAnswer; }
const SheetAnswer& gridColourAnswer() { return kGridAnswer; }

void askBackgroundColour(Program& program) {
  askColour(program, kBackgroundQuestion, kBackgroundAnswer, kBackgroundCodes,
            program.colours.sheetBackground);
}

void askGridColour(Program& program) {
  askColour(program, kGridQuestion, kGridAnswer, kGridColours, program.colours.gridColour);
}

void applySheetColours(Program& program) {
  program.display.setColours(program.colours.gridColour, program.colours.sheetBackground);
}

}  // namespace nb
