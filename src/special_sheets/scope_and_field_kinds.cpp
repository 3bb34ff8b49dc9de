// SPDX-License-Identifier: GPL-2.0-or-later
#include "special_sheets/scope_and_field_kinds.h"

#include "display/translation.h"
#include "item_common/answer_forms.h"
#include "special_sheets/colour_choice.h"
#include "special_sheets/quadrant_fields.h"
#include "special_sheets/scope_sheet.h"

namespace nb {
namespace {

// The arrangement of two screens; any other answer the dialog takes (a
// text that is not empty) draws no screens, written "none".
constexpr AnswerChoice kArrangements[] = {{"side-by-side", "n"}, {"stacked", "u"}, {"none", "-"}};

// The colour rows are copies of constexpr objects in colour_choice.cpp. Those are
// constant-initialised, so the copies are sound whatever order the files' initialisers run in.
const SheetAnswer kScopeAnswers[] = {
    explained(nonZeroAnswer<&Program::scope, &ScopeSheetSettings::screenCount>(
                  "screens",
                  N_("Wieviele Oszilloskop-Schirmbilder soll die Seite haben (1, 2 oder 4) ?"), "1"),
              "how many screens: 1, 2 or 4"),
    explained(SheetAnswer{
        "arrangement", AnswerType::choice,
        N_("Sollen die 2 Schirmbilder nebeneinander (=n) oder untereinander (=u) liegen ?"), nullptr, 0,
        0, "side-by-side", "side-by-side, stacked or none (or n, u)", kArrangements,
        [](Program& program, std::string_view value, std::string& why) {
          const AnswerChoice* choice = choiceOf(kArrangements, value, false);
          // A value that matches no choice leaves the arrangement as it was.
          if (!choice) {
            why = "side-by-side, stacked or none (or n, u)";
            return false;
          }
          // The setting keeps the letter, not the name; the reader below turns it back into the
          // name.
          program.scope.arrangement = choice->letter;
          return true;
        },
        [](const Program& program) -> std::optional<std::string> {
          // With 1 or 4 screens there is no arrangement to report, so the reader gives no value
          // instead of a leftover letter.
          if (program.scope.screenCount != 2) return std::nullopt;
          const AnswerChoice* choice = choiceWithLetter(kArrangements, program.scope.arrangement);
          return choice ? choice->name : "none";
        }},
              "how two screens lie"),
    backgroundAnswer(),
    gridColourAnswer(),
};

// The size of a four-quadrant field, asked alike by both kinds.
template <auto Record, auto Width>
constexpr SheetAnswer fieldWidthAnswer() {
  // Record picks the settings record in Program and Width the member in it, so both kinds share
  // one wording while each fills its own record.
  return explained(
      nonZeroAnswer<Record, Width>(
          "width", N_("Wieviele Pixel Gesamtgröße soll das Diagramm in X-Richtung haben (bis 640) ?"),
          "600"),
      "the field's width in screen pixels (up to 640)");
}
// At the full 480 the field's top is (480 - 480) / 2 = 0, and fillPageAroundField then leaves the
// page unfilled.
template <auto Record, auto Height>
constexpr SheetAnswer fieldHeightAnswer() {
  return explained(
      nonZeroAnswer<Record, Height>(
          "height", N_("Wieviele Pixel Gesamtgröße soll das Diagramm in Y-Richtung haben (bis 480) ?"),
          "400"),
      "the field's height in screen pixels (up to 480)");
}

using Centre = QuadrantCentreSettings;
// runCentreAxesField fetches its prompts from here by kCentreWidth to kCentreYDivisions, so a row
// moved or inserted must be matched in those indices, or a question appears over the wrong
// setting. Worked example: width 600 with 5 divisions per quadrant gives a step of 600 / 5 / 2 =
// 60 pixels and 2 * 5 - 1 = 9 dotted verticals.
const SheetAnswer kCentreAnswers[] = {
    fieldWidthAnswer<&Program::centreField, &Centre::fieldWidth>(),
    fieldHeightAnswer<&Program::centreField, &Centre::fieldHeight>(),
    explained(nonZeroAnswer<&Program::centreField, &Centre::xDivisionsPerQuadrant>(
                  "x-divisions", N_("Wieviele Teilungen soll die X-Achse pro Quadrant haben ?"), "5"),
              "divisions of the X axis in each quadrant"),
    explained(nonZeroAnswer<&Program::centreField, &Centre::yDivisionsPerQuadrant>(
                  "y-divisions", N_("Wieviele Teilungen soll die Y-Achse pro Quadrant haben ?"), "4"),
              "divisions of the Y axis in each quadrant"),
    backgroundAnswer(),
    gridColourAnswer(),
};

using Free = QuadrantFreeSettings;
// Indexed by kFreeWidth to kFreeYAxis in runFreeAxesField, under the same rule as the table above.
// Here the divisions count across the whole field: 600 by 400 with 12 and 8 gives steps of 50
// pixels both ways. The field then spans 20 to 620 and 40 to 440, so an X axis at 2 lies on 440 -
// 2 * 50 = 340 and a Y axis at 3 on 20 + 3 * 50 = 170.
const SheetAnswer kFreeAnswers[] = {
    fieldWidthAnswer<&Program::freeField, &Free::fieldWidth>(),
    fieldHeightAnswer<&Program::freeField, &Free::fieldHeight>(),
    explained(nonZeroAnswer<&Program::freeField, &Free::xDivisions>(
                  "x-divisions", N_("Wieviele Teilungen soll die X-Achse insgesamt haben ?"), "12"),
              "divisions of the X axis in all"),
    explained(nonZeroAnswer<&Program::freeField, &Free::yDivisions>(
                  "y-divisions", N_("Wieviele Teilungen soll die Y-Achse insgesamt haben ?"), "8"),
              "divisions of the Y axis in all"),
    explained(nonZeroAnswer<&Program::freeField, &Free::xAxisHeight>(
                  "x-axis",
                  N_("In welcher Höhe vom unteren Rand in Y-Teilungen soll die X-Achse liegen ?"), "2"),
              "the X axis's height over the lower edge, in Y divisions"),
    explained(nonZeroAnswer<&Program::freeField, &Free::yAxisOffset>(
                  "y-axis",
                  N_("In welcher Breite vom linken Rand in X-Teilungen soll die Y-Achse liegen ?"), "3"),
              "the Y axis's distance from the left edge, in X divisions"),
    backgroundAnswer(),
    gridColourAnswer(),
};

void prepareNothing(Program&) {}

const SheetKind kScopeKind{"scope", "one, two or four oscilloscope screens (menu item 7)",
                           kScopeAnswers, prepareNothing, drawScopeSheet};
const SheetKind kCentreKind{"quadrants-centre",
                            "four-quadrant field, axes through the middle (menu item 8)",
                            kCentreAnswers, prepareNothing, [](Program& program) {
                              // drawCentreAxesField expects a cleared screen and does not clear it
                              // itself; runCentreAxesField does so on the dialog's path, and this
                              // one must too.
                              program.display.clearScreen();
                              drawCentreAxesField(program);
                            }};
const SheetKind kFreeKind{"quadrants-free",
                          "four-quadrant field, axes at any division (menu item 9)", kFreeAnswers,
                          prepareNothing, [](Program& program) {
                            // Old pixels in the grid colour would otherwise stop the flood of the
                            // page early.
                            program.display.clearScreen();
                            drawFreeAxesField(program);
                          }};

}  // namespace

// The kinds have static storage, so a reference or the answers taken from it stay valid for the
// whole run. Their tables may be filled only during this file's static initialisation, so no other
// file's initialiser should read them.
const SheetKind& scopeKind() { return kScopeKind; }
const SheetKind& centreFieldKind() { return kCentreKind; }
const SheetKind& freeFieldKind() { return kFreeKind; }

}  // namespace nb
