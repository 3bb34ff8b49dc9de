// SPDX-License-Identifier: GPL-2.0-or-later
#include "more_sheets/more_sheet_kinds.h"

#include <algorithm>
#include <cmath>

#include "display/translation.h"
#include "item_common/answer_forms.h"
#include "more_sheets/millimetre_paper.h"
#include "more_sheets/probability_paper.h"
#include "more_sheets/reactance_paper.h"

namespace nb {
namespace {

// Ties each of four papers to a table of answers: a row carries its key, its question, what it
// takes and the functions that store an answer in the program's settings and read it back. A
// SheetKind joins such a table with a drawing function, and the accessors at the end hand the
// kinds out. The settings in Program are the shared state: answers are written there and the
// drawing works from them. The probability and Weibull dialogs pick rows by the enums in
// more_sheet_kinds.h, so the row order has to follow those enums.
constexpr AnswerChoice kYesNo[] = {{"yes", "j"}, {"no", "n"}};
// The letters l and g are also the ones the dialog in probability_paper.cpp compares with, so a
// change here has to be made there too.
constexpr AnswerChoice kProbabilityAxes[] = {{"linear", "l"}, {"log", "g"}};

// A count of a further paper: rounded and held within its range.
template <auto Record, auto Field, int Lowest, int Highest>
constexpr SheetAnswer countAnswer(const char* key, const char* question, const char* default_value,
                                  const char* takes) {
  // Lowest and Highest go both into the row and into the store function, so the range a dialog
  // reads from the table and the range an answer is held to cannot drift apart.
  return SheetAnswer{key,
                     AnswerType::count,
                     question,
                     nullptr,
                     Lowest,
                     Highest,
                     default_value,
                     takes,
                     {},
                     storeHeldCount<Record, Field, Lowest, Highest>,
                     readNumberField<Record, Field>};
}

// The start values of the reactance paper's axes: from 1 mHz (1 mOhm) to
// 1 GHz (1 GOhm).
constexpr int kLowestStart = -3, kHighestStart = 9;
// Serves as the row's description and as the reason given for a refusal. Its two limits are plain
// text, so they have to be changed by hand together with kLowestStart and kHighestStart.
constexpr const char* kStartTakes =
    "a number above 0, taken down to its power of ten, from 0.001 to 1e9";

// Field selects the axis, so one body serves both start values. Only the exponent is kept: 250 is
// stored as 2 and comes back from readStart as 100.
template <auto Field>
bool storeStart(Program& program, std::string_view value, std::string& why) {
  const std::optional<float> number = numberValue(value);
  // Written as a negated comparison so that a NaN is refused as well as 0 and negative numbers,
  // for which startExponent has no usable logarithm. A refusal leaves the old exponent in place.
  if (!number || !(*number > 0)) {
    why = kStartTakes;
    return false;
  }
  // A start beyond the limits is held, not refused: 5e10 has exponent 10 and is stored as 9.
  program.reactance.*Field = startExponent(*number, kLowestStart, kHighestStart);
  return true;
}

// Spells the stored exponent as the number it stands for, in digits as long as that stays short: 3
// gives 1000, -1 gives 0.1 and 7 gives 1e7.
template <auto Field>
std::optional<std::string> readStart(const Program& program) {
  const int exponent = program.reactance.*Field;
  std::string text;
  if (exponent >= 0 && exponent <= 6) {
    text = "1";
    text.append(static_cast<std::size_t>(exponent), '0');
  } else if (exponent < 0 && exponent >= -3) {
    text = "0.";
    // The last decimal place is the 1, so one zero fewer than the exponent's size is needed: -3
    // gives two zeros and 0.001, -1 gives none and 0.1. The branch admits negative exponents only,
    // which keeps the count from wrapping in the cast.
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += '1';
  } else {
    text = "1e" + std::to_string(exponent);
  }
  return text;
}

// The choices' index in their lists: yes 0, no 1; linear 0, log 1.
int numbersChoice(const Program& p) { return p.millimetre.centimetreNumbers ? 0 : 1; }
void setNumbersChoice(Program& p, int k) { p.millimetre.centimetreNumbers = k == 0; }
int axisChoice(const Program& p) { return p.probability.logX ? 1 : 0; }
void setAxisChoice(Program& p, int k) { p.probability.logX = k == 1; }

const SheetAnswer kMillimetreAnswers[] = {
    explained(choiceAnswer<kYesNo, numbersChoice, setNumbersChoice>(
                  "numbers", N_("Zentimeterzahlen am unteren und linken Rand (j/n, 0 = zurück) ? "),
                  "yes", "yes or no (or j, n)"),
              "centimetre numbers at the lower and left edges"),
};

using Probability = ProbabilitySettings;
// The axis row comes before x because x's store function looks at logX to choose its range; a
// caller storing both has to store the axis first.
const SheetAnswer kProbabilityAnswers[] = {
    explained(choiceAnswer<kProbabilityAxes, axisChoice, setAxisChoice>(
                  "x-axis", N_("X-Achse linear (=l) oder logarithmisch (=g) ? "), "linear",
                  "linear or log (or l, g)"),
              "the X axis's scale"),
    {"x",
     AnswerType::count,
     N_("Wieviele Teile soll die X-Achse haben (1 bis 50) ? "),
     N_("Wieviele Dekaden soll die X-Achse haben (1 bis 4) ? "),
     1,
     50,
     "10",
     "a number other than 0, rounded and held within 1 to 50 parts (a log axis: 1 to 4 "
     "decades)",
     {},
     [](Program& program, std::string_view value, std::string& why) {
       const std::optional<float> number = nonZeroValue(value);
       if (!number) {
         // The table can be named inside its own initialiser because the function runs only later,
         // when an answer is stored; being at namespace scope, it needs no capture.
         why = kProbabilityAnswers[kProbabilityX].takes;
         return false;
       }
       // The row's highest value, 50, holds for parts of a linear axis only. An answer of 12 is
       // kept as 12 parts there but becomes 4 decades on a log axis.
       const int highest = program.probability.logX ? kProbabilityLogDecades : 50;
       program.probability.xCount = heldCount(*number, 1, highest);
       return true;
     },
     readNumberField<&Program::probability, &Probability::xCount>,
     "parts of the X axis (decades of a log axis)"},
    explained(textAnswer<&Program::probability, &Probability::titleText>("title", N_("Überschrift: ")),
              "the title over the grid"),
    explained(textAnswer<&Program::probability, &Probability::xDimensionText>(
                  "x-dimension", N_("Dimension X-Achse: ")),
              "the quantity or unit written at the X axis"),
};

using Weibull = WeibullSettings;
// The X axis of this paper has no linear form, so x needs neither a second question nor a range
// that depends on another answer.
const SheetAnswer kWeibullAnswers[] = {
    explained(countAnswer<&Program::weibull, &Weibull::xDecades, 1, 3>(
                  "x", N_("Wieviele Dekaden soll die X-Achse haben (1 bis 3) ? "), "2",
                  "a number other than 0, rounded and held within 1 to 3"),
              "decades of the X axis"),
    explained(textAnswer<&Program::weibull, &Weibull::titleText>("title", N_("Überschrift: ")),
              "the title over the grid"),
    explained(textAnswer<&Program::weibull, &Weibull::xDimensionText>("x-dimension",
                                                                     N_("Dimension X-Achse: ")),
              "the quantity or unit written at the X axis"),
};

using Reactance = ReactanceSettings;
// From 1 mHz (1 mOhm) to 1 GHz (1 GOhm) at the start of an axis.
const SheetAnswer kReactanceAnswers[] = {
    {"start-hz",
     AnswerType::number,
     N_("Frequenz am Anfang der X-Achse in Hz (1, 10, 100 ...) ? "),
     nullptr,
     kLowestStart,
     kHighestStart,
     "10",
     kStartTakes,
     {},
     storeStart<&Reactance::firstHzExponent>,
     readStart<&Reactance::firstHzExponent>,
     "the frequency at the start of the X axis, in Hz"},
    explained(countAnswer<&Program::reactance, &Reactance::hzDecades, 1, 6>(
                  "hz-decades", N_("Wieviele Dekaden soll die Frequenzachse haben (1 bis 6) ? "),
                  "5", "a number other than 0, rounded and held within 1 to 6"),
              "decades of the frequency axis"),
    {"start-ohm",
     AnswerType::number,
     N_("Impedanz am Anfang der Y-Achse in Ohm (0.1, 1, 10 ...) ? "),
     nullptr,
     kLowestStart,
     kHighestStart,
     "0.1",
     kStartTakes,
     {},
     storeStart<&Reactance::firstOhmExponent>,
     readStart<&Reactance::firstOhmExponent>,
     "the impedance at the start of the Y axis, in ohms"},
    explained(countAnswer<&Program::reactance, &Reactance::ohmDecades, 1, 6>(
                  "ohm-decades", N_("Wieviele Dekaden soll die Impedanzachse haben (1 bis 6) ? "),
                  "5", "a number other than 0, rounded and held within 1 to 6"),
              "decades of the impedance axis"),
    explained(textAnswer<&Program::reactance, &Reactance::titleText>("title", N_("Überschrift: ")),
              "the title over the grid"),
};

// Fills the preparation slot of the four kinds below, which need no step between their answers and
// the drawing.
void prepareNothing(Program&) {}

// The kinds stand below the tables they refer to, since objects in one file are initialised in the
// order of their definition.
const SheetKind kMillimetreKind{"millimetre",
                                "millimetre paper filling the page inside its margins",
                                kMillimetreAnswers, prepareNothing, drawMillimetrePaper};
// The drawing function here is the one runProbabilityPaper calls after its dialog, so both ways to
// the sheet give the same drawing for the same settings.
const SheetKind kProbabilityKind{"probability", "normal probability paper, linear or log X axis",
                                 kProbabilityAnswers, prepareNothing, drawProbabilityPaper};
const SheetKind kWeibullKind{"weibull", "Weibull paper with its slope scale", kWeibullAnswers,
                             prepareNothing, drawWeibullPaper};
const SheetKind kReactanceKind{"reactance",
                               "reactance paper: log-log with lines of constant L and C",
                               kReactanceAnswers, prepareNothing, drawReactancePaper};

}  // namespace

// The answer has to be above 0, which storeStart checks before calling. Rounding down, not towards
// zero, matters below 1: 0.05 has the logarithm -1.3 and gives -2, a start of 0.01, where cutting
// off the decimals would give 0.1.
int startExponent(float answer, int lowest, int highest) {
  // The small margin keeps 1000 (read as 999.99994 in some spellings) in
  // its own decade.
  const double exponent = std::floor(std::log10(static_cast<double>(answer)) + 1e-6);
  // Held while still a double, so that an infinite or huge value is brought into range before the
  // conversion to int.
  return static_cast<int>(
      std::clamp(exponent, static_cast<double>(lowest), static_cast<double>(highest)));
}

const SheetKind& millimetreKind() { return kMillimetreKind; }
const SheetKind& probabilityKind() { return kProbabilityKind; }
const SheetKind& weibullKind() { return kWeibullKind; }
const SheetKind& reactanceKind() { return kReactanceKind; }

}  // namespace nb
