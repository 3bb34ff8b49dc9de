// SPDX-License-Identifier: GPL-2.0-or-later
#include "axis_sheets/axis_sheet_kinds.h"

#include <array>

#include "axis_sheets/axis_placement.h"
#include "axis_sheets/one_axis_dialog.h"
#include "axis_sheets/prompt_forms.h"
#include "axis_sheets/two_diagram_dialog.h"
#include "item_common/answer_values.h"

namespace nb {
namespace {

using Settings = AxisSheetSettings;

constexpr AnswerChoice kPlacements[] = {{"bottom", "u"}, {"middle", "m"}, {"top", "o"}};

// A count as the axis dialogs take it: any number but 0, kept as given
// (fractions and negatives included: the drawing rounds and bounds them).
template <float Settings::*Count>
bool storeCount(Program& program, std::string_view value, std::string& why) {
  const std::optional<float> number = numberValue(value);
  if (!number || *number == 0) {
    why = "a number other than 0";
    return false;
  }
  program.axis.*Count = *number;
  return true;
}

template <float Settings::*Count>
std::optional<std::string> readCount(const Program& program) {
  return numberText(program.axis.*Count);
}

template <std::string Settings::*Key>
bool storePlacement(Program& program, std::string_view value, std::string& why) {
  const AnswerChoice* choice = choiceOf(kPlacements, value, true);
  if (!choice) {
    why = choiceNames(kPlacements) + " (or u, m, o)";
    return false;
  }
  program.axis.*Key = choice->letter;
  return true;
}

template <std::string Settings::*Key>
std::optional<std::string> readPlacement(const Program& program) {
  const std::optional<Placement> placement = placementOfKey(program.axis.*Key);
  if (!placement) return std::nullopt;
  return kPlacements[static_cast<int>(*placement)].name;
}

// A text; with a title column, the column the dialog works out for it.
template <std::string Settings::*Text, float Settings::*Column>
bool storeText(Program& program, std::string_view value, std::string& why) {
  const std::optional<std::string> text = textValue(value);
  if (!text) {
    why = "a text of at most 255 characters the keyboard can type";
    return false;
  }
  program.axis.*Text = *text;
  if constexpr (Column != nullptr) program.axis.*Column = titleColumnFor(*text);
  return true;
}

template <std::string Settings::*Text>
std::optional<std::string> readText(const Program& program) {
  if ((program.axis.*Text).empty()) return std::nullopt;
  return utf8FromCp437(program.axis.*Text);
}

constexpr const char* kCountTakes = "a number other than 0";
constexpr const char* kTextTakes = "text";

constexpr SheetAnswer placementAnswer(const char* key, const char* question, auto store,
                                      auto read) {
  return SheetAnswer{key,      AnswerType::choice,      question,    nullptr, 0,   0,
                     "bottom", "bottom, middle or top", kPlacements, store,   read};
}

constexpr SheetAnswer countAnswer(const char* key, const char* question, const char* other_question,
                                  const char* default_value, auto store, auto read) {
  return SheetAnswer{key,           AnswerType::count, question, other_question, 0,   0,
                     default_value, kCountTakes,       {},       store,          read};
}

constexpr SheetAnswer textAnswer(const char* key, const char* question, auto store, auto read) {
  return SheetAnswer{key, AnswerType::text, question, nullptr, 0,   0,
                     "",  kTextTakes,       {},       store,   read};
}

// The one-axis rows for the default counts of the kind's Y and X units.
constexpr std::array<SheetAnswer, 5> oneAxisAnswers(const char* y_default, const char* x_default) {
  return {
      placementAnswer("placement", "Untenachse  =  u / Mittenachse =  m / Obenachse   =  o",
                      storePlacement<&Settings::placementKey>,
                      readPlacement<&Settings::placementKey>),
      countAnswer("y", "Wieviele {unit} soll die Y-Achse haben ? ",
                  "Wieviele {unit} soll die Y-Achse je im positiv. u. negativ. Bereich haben ? ",
                  y_default, storeCount<&Settings::yCount>, readCount<&Settings::yCount>),
      countAnswer("x", "Wieviele {unit} soll die X-Achse haben ? ", nullptr, x_default,
                  storeCount<&Settings::xCount>, readCount<&Settings::xCount>),
      textAnswer("title", "Überschrift: ", storeText<&Settings::titleText, &Settings::titleColumn>,
                 readText<&Settings::titleText>),
      textAnswer("x-dimension",
                 "Dimension X-Achse: ", storeText<&Settings::xDimensionText, nullptr>,
                 readText<&Settings::xDimensionText>),
  };
}

constexpr std::array<SheetAnswer, 8> twoDiagramAnswers(const char* y_default,
                                                       const char* x_default) {
  return {
      placementAnswer("upper-placement", "1. Achse : u/m/o",
                      storePlacement<&Settings::upperPlacementKey>,
                      readPlacement<&Settings::upperPlacementKey>),
      placementAnswer("lower-placement", "2. Achse : u/m/o",
                      storePlacement<&Settings::lowerPlacementKey>,
                      readPlacement<&Settings::lowerPlacementKey>),
      countAnswer("upper-y", "1. Achse Y : Wieviele {unit} ? ", nullptr, y_default,
                  storeCount<&Settings::upperYCount>, readCount<&Settings::upperYCount>),
      countAnswer("upper-x", "         X : Wieviele {unit} ? ", nullptr, x_default,
                  storeCount<&Settings::upperXCount>, readCount<&Settings::upperXCount>),
      countAnswer("lower-y", "2. Achse Y : Wieviele {unit} ? ", nullptr, y_default,
                  storeCount<&Settings::lowerYCount>, readCount<&Settings::lowerYCount>),
      countAnswer("lower-x", "         X : Wieviele {unit} ? ", nullptr, x_default,
                  storeCount<&Settings::lowerXCount>, readCount<&Settings::lowerXCount>),
      textAnswer("upper-title", "Überschrift obere Darstellung:  ",
                 storeText<&Settings::upperTitleText, &Settings::upperTitleColumn>,
                 readText<&Settings::upperTitleText>),
      textAnswer("lower-title", "Überschrift untere Darstellung: ",
                 storeText<&Settings::lowerTitleText, &Settings::lowerTitleColumn>,
                 readText<&Settings::lowerTitleText>),
  };
}

// Defaults: 3 decades or 10 parts across, 2 decades or 10 parts up (5 in
// the half-height diagrams).
constexpr auto kLogLinAnswers = oneAxisAnswers("10", "3");
constexpr auto kLogLogAnswers = oneAxisAnswers("2", "3");
constexpr auto kLinLinAnswers = oneAxisAnswers("10", "10");
constexpr auto kLinLogAnswers = oneAxisAnswers("2", "10");
constexpr auto kTwoLinLinAnswers = twoDiagramAnswers("5", "10");
constexpr auto kTwoLogLinAnswers = twoDiagramAnswers("5", "3");

template <int Item>
void prepareAxisKind(Program& program) {
  if constexpr (Item <= 4) {
    setOneAxisUnitWords(program.axis, Item);
  } else {
    setTwoDiagramUnitWords(program.axis, Item);
    program.axis.xDimensionText.clear();  // as the dialog leaves it
  }
}

template <int Item>
void drawAxisKind(Program& program) {
  if constexpr (Item <= 4) {
    drawOneAxisSheet(program, Item);
  } else {
    drawTwoDiagramSheet(program, Item);
  }
}

template <int Item>
constexpr SheetKind axisKind(const char* name, const char* summary,
                             std::span<const SheetAnswer> answers) {
  return SheetKind{name, summary, answers, prepareAxisKind<Item>, drawAxisKind<Item>};
}

constexpr SheetKind kOneAxisKinds[] = {
    axisKind<1>("log-lin", "X axis in decades, Y axis in parts (menu item 1)", kLogLinAnswers),
    axisKind<2>("log-log", "X and Y axes in decades (menu item 2)", kLogLogAnswers),
    axisKind<3>("lin-lin", "X and Y axes in parts (menu item 3)", kLinLinAnswers),
    axisKind<4>("lin-log", "X axis in parts, Y axis in decades (menu item 4)", kLinLogAnswers),
};

constexpr SheetKind kTwoDiagramKinds[] = {
    axisKind<5>("two-lin-lin", "two diagrams, X and Y in parts (menu item 5)", kTwoLinLinAnswers),
    axisKind<6>("two-log-lin", "two diagrams, X in decades, Y in parts (menu item 6)",
                kTwoLogLinAnswers),
};

}  // namespace

const SheetKind& oneAxisKind(int item) {
  return kOneAxisKinds[item >= 1 && item <= 4 ? item - 1 : 0];
}

const SheetKind& twoDiagramKind(int item) { return kTwoDiagramKinds[item == 6 ? 1 : 0]; }

}  // namespace nb
