// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/round_questions.h"

#include <cctype>

namespace nb {
namespace {

constexpr int kPromptX = 20;
constexpr int kAnswerColumn = 70;
constexpr int kBoxLeft = 550, kBoxRight = 577;
constexpr int kPromptColour = 8, kBoxColour = 14;
constexpr int kPromptSlot = 34;

void writePrompt(Program& program, int row, std::string_view prompt) {
  const int row_top = 16 * (row - 1);
  program.text.drawFontText(row_top - 1, kPromptX, kPromptColour, kPromptSlot, 0, cp437(prompt));
  program.display.fillBox(kBoxLeft, row_top - 2, kBoxRight, 16 * row, kBoxColour);
}

}  // namespace

std::string askRoundLine(Program& program, int row, std::string_view prompt) {
  writePrompt(program, row, prompt);
  program.display.locate(row, kAnswerColumn);
  return program.display.readAnswerLine("", false, true);
}

std::optional<char> askRoundKey(Program& program, int row, std::string_view prompt,
                                std::string_view keys) {
  writePrompt(program, row, prompt);
  Display& d = program.display;
  for (;;) {
    const Key key = d.askKeyAt(row, kAnswerColumn);
    if (key == keys::kEscape || key == "0") {
      d.locate(row, kAnswerColumn);
      d.printText(" ");
      return std::nullopt;
    }
    if (key.size() != 1) continue;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    if (keys.find(lower) == std::string_view::npos) continue;
    d.locate(row, kAnswerColumn);
    d.printText(std::string(1, lower));
    return lower;
  }
}

std::optional<float> countAnswer(std::string_view line) {
  const float value = Display::readNumber(line);
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace nb
