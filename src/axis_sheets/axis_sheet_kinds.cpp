// SPDX-License-Identifier: GPL-2.0-or-later
#include "axis_sheets/axis_sheet_kinds.h"

#include <array>

#include "axis_sheets/axis_placement.h"
#include "axis_sheets/one_axis_dialog.h"
#include "axis_sheets/prompt_forms.h"
#include "axis_sheets/two_diagram_dialog.h"
#include "display/translation.h"
#include "item_common/answer_forms.h"
#include "item_common/answer_values.h"

namespace nb {
namespace {

using Settings = AxisSheetSettings;

// The order must match the Placement enum (Bottom, Middle, Top), because readPlacement uses the
// enum's value as an index here: Placement::Middle is 1 and gives "middle". The second string is
// the key letter that the dialogs and placementOfKey work with.
constexpr AnswerChoice kPlacements[] = {{"bottom", "u"}, {"middle", "m"}, {"top", "o"}};

// Key selects which settings field is written, so the one-axis, upper and lower placement rows
// share this function.
template <std::string Settings::*Key>
bool storePlacement(Program& program, std::string_view value, std::string& why) {
  // On an unknown value the stored key stays as it was and `why` receives the accepted forms.
  const AnswerChoice* choice = choiceOf(kPlacements, value, true);
  if (!choice) {
    why = choiceNames(kPlacements) + " (or u, m, o)";
    return false;
  }
  // The letter is stored, not the word: "middle" becomes "m", which placementOfKey understands,
  // while the word itself would be no placement.
  program.axis.*Key = choice->letter;
  return true;
}

// The reverse of storePlacement. It goes through placementOfKey, so a capital from the dialog
// reads back too: "M" gives Middle, then "middle". A key that names no placement gives nullopt,
// which also keeps the index below within the table.
template <std::string Settings::*Key>
std::optional<std::string> readPlacement(const Program& program) {
  const std::optional<Placement> placement = placementOfKey(program.axis.*Key);
  if (!placement) return std::nullopt;
  return kPlacements[static_cast<int>(*placement)].name;
}

// A title, and the column the dialog works out for it.
template <auto Title, auto Column>
bool storeTitle(Program& program, std::string_view value, std::string& why) {
  // A refused title returns before the column is touched, so text and column stay a matching pair.
  if (!storeText<&Program::axis, Title>(program, value, why)) return false;
  // Worked out from the stored field, not from `value`, so the column belongs to the text that
  // will be drawn.
  program.axis.*Column = titleColumnFor(program.axis.*Title);
  return true;
}

// Builds a placement row. Only key, question and the two functions vary; `store` and `read` must
// be instantiated for the same settings field, or a row would report a different field from the
// one it sets.
constexpr SheetAnswer placementAnswer(const char* key, const char* question, auto store,
                                      auto read) {
  return SheetAnswer{key,         AnswerType::choice,
                     question,    nullptr,
                     0,           0,
                     "bottom",    "bottom, middle or top (or u, m, o)",
                     kPlacements, store,
                     read};
}

// A count as the axis dialogs take it: any number but 0, kept as given
// (fractions and negatives included: the drawing rounds and bounds them).
template <auto Count>
constexpr SheetAnswer countAnswer(const char* key, const char* question, const char* other_question,
                                  const char* default_value) {
  // other_question is the wording for the middle axis, where the count applies to each half;
  // askOneAxisDialog chooses between the two. Rows with a single wording pass nullptr.
  return nonZeroAnswer<&Program::axis, Count>(key, question, default_value, AnswerType::count,
                                              other_question);
}

// Title and Column must belong together, as titleText with titleColumn, since storing the one
// rewrites the other.
template <auto Title, auto Column>
constexpr SheetAnswer titleAnswer(const char* key, const char* question) {
  // Starts from the ordinary text row and replaces only its store function. With the plain one, a
  // new title would keep the column of the previous title.
  SheetAnswer answer = textAnswer<&Program::axis, Title>(key, question);
  answer.store = storeTitle<Title, Column>;
  return answer;
}

// What the counts of a kind are, for the help table.
struct CountMeanings {
  const char* y;
  const char* x;
};
// The constant names put the X axis first, the fields put Y first: LogLin is X in decades and Y in
// parts.
constexpr CountMeanings kLogLinMeanings{"parts of the Y axis (of each half with the middle axis)",
                                        "decades of the X axis"};
constexpr CountMeanings kLogLogMeanings{
    "decades of the Y axis (of each half with the middle axis)", "decades of the X axis"};
constexpr CountMeanings kLinLinMeanings{"parts of the Y axis (of each half with the middle axis)",
                                        "parts of the X axis"};
constexpr CountMeanings kLinLogMeanings{
    "decades of the Y axis (of each half with the middle axis)", "parts of the X axis"};

// The one-axis rows for the default counts of the kind's Y and X units.
constexpr std::array<SheetAnswer, 5> oneAxisAnswers(const char* y_default, const char* x_default,
                                                    CountMeanings meanings) {
  // The rows must stay in the order of enum OneAxisAnswer, because askOneAxisDialog picks its
  // questions by those indices. Only the Y count has a second wording for the middle axis.
  return {
      explained(placementAnswer("placement", "Untenachse  =  u / Mittenachse =  m / Obenachse   =  o",
                                storePlacement<&Settings::placementKey>,
                                readPlacement<&Settings::placementKey>),
                "where the X axis lies"),
      explained(countAnswer<&Settings::yCount>(
                    "y", N_("Wieviele {unit} soll die Y-Achse haben ? "),
                    N_("Wieviele {unit} soll die Y-Achse je im positiv. u. negativ. Bereich haben ? "),
                    y_default),
                meanings.y),
      explained(countAnswer<&Settings::xCount>("x", N_("Wieviele {unit} soll die X-Achse haben ? "),
                                               nullptr, x_default),
                meanings.x),
      explained(titleAnswer<&Settings::titleText, &Settings::titleColumn>("title", N_("Überschrift: ")),
                "the title over the grid"),
      explained(textAnswer<&Program::axis, &Settings::xDimensionText>("x-dimension",
                                                                     N_("Dimension X-Achse: ")),
                "the quantity or unit written at the X axis (Hz)"),
  };
}

// The rows follow enum TwoDiagramAnswer. Both diagrams share the same defaults, and `decades`
// changes only the help for the X counts, as Y is in parts in both kinds.
constexpr std::array<SheetAnswer, 8> twoDiagramAnswers(const char* y_default,
                                                       const char* x_default,
                                                       bool decades) {
  return {
      explained(placementAnswer("upper-placement", N_("1. Achse : u/m/o"),
                                storePlacement<&Settings::upperPlacementKey>,
                                readPlacement<&Settings::upperPlacementKey>),
                "where the upper diagram's X axis lies"),
      explained(placementAnswer("lower-placement", N_("2. Achse : u/m/o"),
                                storePlacement<&Settings::lowerPlacementKey>,
                                readPlacement<&Settings::lowerPlacementKey>),
                "where the lower diagram's X axis lies"),
      explained(countAnswer<&Settings::upperYCount>("upper-y", N_("1. Achse Y : Wieviele {unit} ? "),
                                                    nullptr, y_default),
                "parts of the upper diagram's Y axis"),
      explained(countAnswer<&Settings::upperXCount>("upper-x", N_("         X : Wieviele {unit} ? "),
                                                    nullptr, x_default),
                decades ? "decades of the upper diagram's X axis"
                        : "parts of the upper diagram's X axis"),
      explained(countAnswer<&Settings::lowerYCount>("lower-y", N_("2. Achse Y : Wieviele {unit} ? "),
                                                    nullptr, y_default),
                "parts of the lower diagram's Y axis"),
      explained(countAnswer<&Settings::lowerXCount>("lower-x", N_("         X : Wieviele {unit} ? "),
                                                    nullptr, x_default),
                decades ? "decades of the lower diagram's X axis"
                        : "parts of the lower diagram's X axis"),
      explained(titleAnswer<&Settings::upperTitleText, &Settings::upperTitleColumn>(
                    "upper-title", N_("Überschrift obere Darstellung:  ")),
                "the upper diagram's title"),
      explained(titleAnswer<&Settings::lowerTitleText, &Settings::lowerTitleColumn>(
                    "lower-title", N_("Überschrift untere Darstellung: ")),
                "the lower diagram's title"),
  };
}

// Defaults: 3 decades or 10 parts across, 2 decades or 10 parts up (5 in
// the half-height diagrams).
constexpr auto kLogLinAnswers = oneAxisAnswers("10", "3", kLogLinMeanings);
// Arguments are Y first, then X: 2 decades up and 3 across.
constexpr auto kLogLogAnswers = oneAxisAnswers("2", "3", kLogLogMeanings);
constexpr auto kLinLinAnswers = oneAxisAnswers("10", "10", kLinLinMeanings);
constexpr auto kLinLogAnswers = oneAxisAnswers("2", "10", kLinLogMeanings);
constexpr auto kTwoLinLinAnswers = twoDiagramAnswers("5", "10", false);
constexpr auto kTwoLogLinAnswers = twoDiagramAnswers("5", "3", true);

// The item is a template parameter, so each instantiation is a plain function of Program that a
// SheetKind can hold. Unit words are set here because drawOneAxisSheet does not set them; in the
// dialog path runOneAxisSheet does.
template <int Item>
void prepareAxisKind(Program& program) {
  if constexpr (Item <= 4) {
    setOneAxisUnitWords(program.axis, Item);
  } else {
    // The two-diagram table has no row for the X dimension, so without the clearing a text from an
    // earlier one-axis sheet would remain in program.axis.
    setTwoDiagramUnitWords(program.axis, Item);
    program.axis.xDimensionText.clear();  // as the dialog leaves it
  }
}

// Draws from the values already in program.axis. For items 1 to 4 the geometry is derived only at
// this point, so the placement and the counts may be stored in either order beforehand.
template <int Item>
void drawAxisKind(Program& program) {
  if constexpr (Item <= 4) {
    drawOneAxisSheet(program, Item);
  } else {
    drawTwoDiagramSheet(program, Item);
  }
}

// Binds prepare and draw to the same Item. The span does not own its rows, so `answers` must be a
// table that outlives the kind, like the namespace-scope constants above.
template <int Item>
constexpr SheetKind axisKind(const char* name, const char* summary,
                             std::span<const SheetAnswer> answers) {
  return SheetKind{name, summary, answers, prepareAxisKind<Item>, drawAxisKind<Item>};
}

// Kept in menu order, as oneAxisKind indexes with item - 1; the number in axisKind must agree with
// the position.
constexpr SheetKind kOneAxisKinds[] = {
    axisKind<1>("log-lin", "X axis in decades, Y axis in parts (menu item 1)", kLogLinAnswers),
    axisKind<2>("log-log", "X and Y axes in decades (menu item 2)", kLogLogAnswers),
    axisKind<3>("lin-lin", "X and Y axes in parts (menu item 3)", kLinLinAnswers),
    axisKind<4>("lin-log", "X axis in parts, Y axis in decades (menu item 4)", kLinLogAnswers),
};

// Item 5 first, item 6 second, as twoDiagramKind expects.
constexpr SheetKind kTwoDiagramKinds[] = {
    axisKind<5>("two-lin-lin", "two diagrams, X and Y in parts (menu item 5)", kTwoLinLinAnswers),
    axisKind<6>("two-log-lin", "two diagrams, X in decades, Y in parts (menu item 6)",
                kTwoLogLinAnswers),
};

}  // namespace

// Item 3 gives index 2, lin-lin; item 0 or 7 falls back to index 0, so the reference is valid for
// whatever number comes in. A caller that must refuse other items has to check first, as
// runOneAxisSheet does.
const SheetKind& oneAxisKind(int item) {
  return kOneAxisKinds[item >= 1 && item <= 4 ? item - 1 : 0];
}

// Item 6 gives index 1, everything else index 0.
const SheetKind& twoDiagramKind(int item) { return kTwoDiagramKinds[item == 6 ? 1 : 0]; }

}  // namespace nb
