// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/round_sheet_kinds.h"

#include <cmath>

#include "display/translation.h"
#include "item_common/answer_forms.h"
#include "round_sheets/polar_sheet.h"
#include "round_sheets/smith_chart.h"

namespace nb {
namespace {

constexpr AnswerChoice kZeros[] = {{"top", "o"}, {"right", "r"}};
constexpr AnswerChoice kDirections[] = {{"clockwise", "u"}, {"counter-clockwise", "g"}};
// The index is cast straight to PolarRings and back, so the entries must keep the enumerators'
// order. Letters need to differ only within one list: g means log here but counter-clockwise in
// kDirections.
constexpr AnswerChoice kRings[] = {{"linear", "l"}, {"log", "g"}, {"db", "d"}, {"antenna-db", "a"}};
// Cast to and from SmithGrid by index, so reordering this list alone would make an answer select
// another grid.
constexpr AnswerChoice kGrids[] = {{"impedance", "z"}, {"admittance", "y"}, {"both", "b"}};
constexpr AnswerChoice kYesNo[] = {{"yes", "j"}, {"no", "n"}};

// Written only for the scale that asks it.
template <auto Field, PolarRings Scale>
std::optional<std::string> readRingCount(const Program& program) {
  // An empty result means the setting does not apply: with log rings, "divisions" yields nothing
  // while "decades" yields its count. The stored number itself is left alone.
  if (program.polar.rings != Scale) return std::nullopt;
  return std::to_string(program.polar.*Field);
}

using Polar = PolarSheetSettings;
// The rows follow the enumerators of PolarAnswer, which count from 0, so a row inserted or moved
// here needs the same change there.
const SheetAnswer kPolarAnswers[] = {
    {"ray-step",
     AnswerType::number,
     N_("Strahlen alle wieviel Grad (1, 2, 5, 10, 15 oder 30) ?"),
     nullptr,
     1,
     30,
     "10",
     "a number other than 0, taken to the nearest of 1, 2, 5, 10, 15, 30",
     {},
     [](Program& program, std::string_view value, std::string& why) {
       const std::optional<float> number = nonZeroValue(value);
       // A refused answer returns before anything is stored, so the earlier ray step stays and
       // only the reason is passed back.
       if (!number) {
         why = "a number other than 0, taken to the nearest of 1, 2, 5, 10, 15, 30";
         return false;
       }
       program.polar.rayStep_deg = nearestRayStep(*number);
       return true;
     },
     readNumberField<&Program::polar, &Polar::rayStep_deg>,
     "degrees between the rays"},
    explained(choiceAnswer<kZeros, [](const Program& p) { return p.polar.zeroAtTop ? 0 : 1; },
                           [](Program& p, int k) { p.polar.zeroAtTop = k == 0; }>(
                  "zero", N_("Wo liegt 0 Grad: oben (=o) oder rechts (=r) ?"), "top",
                  "top or right (or o, r)"),
              "where 0 degrees lies"),
    explained(choiceAnswer<kDirections, [](const Program& p) { return p.polar.clockwise ? 0 : 1; },
                           [](Program& p, int k) { p.polar.clockwise = k == 0; }>(
                  "direction", N_("Zählrichtung: im Uhrzeigersinn (=u) oder gegen ihn (=g) ?"),
                  "clockwise", "clockwise or counter-clockwise (or u, g)"),
              "the way the angles count"),
    explained(choiceAnswer<kRings, [](const Program& p) { return static_cast<int>(p.polar.rings); },
                           [](Program& p, int k) { p.polar.rings = static_cast<PolarRings>(k); }>(
                  "rings", N_("Ringe: linear (=l), logarithmisch (=g), dB (=d), Antennen-dB (=a) ?"),
                  "linear", "linear, log, db or antenna-db (or l, g, d, a)"),
              "the rings' scale"),
    {"divisions",
     AnswerType::count,
     N_("Wieviele Teile soll der Radius haben (1 bis 20) ?"),
     nullptr,
     1,
     20,
     "10",
     "a number other than 0, rounded and held within 1 to 20 (linear rings)",
     {},
     storeHeldCount<&Program::polar, &Polar::ringDivisions, 1, 20>,
     readRingCount<&Polar::ringDivisions, PolarRings::linear>,
     "parts of the radius"},
    {"decades",
     AnswerType::count,
     N_("Wieviele Dekaden soll der Radius haben (1 bis 4) ?"),
     nullptr,
     1,
     4,
     "2",
     "a number other than 0, rounded and held within 1 to 4 (log rings)",
     {},
     storeHeldCount<&Program::polar, &Polar::decades, 1, 4>,
     readRingCount<&Polar::decades, PolarRings::logarithmic>,
     "decades of the radius"},
    {"floor-db",
     AnswerType::count,
     N_("Wieviel dB unter dem Rand liegt der innerste Ring (10 bis 60) ?"),
     nullptr,
     10,
     60,
     "40",
     "a number other than 0, its size taken to a step of 10 from 10 to 60 (db and antenna-db "
     "rings)",
     {},
     [](Program& program, std::string_view value, std::string& why) {
       const std::optional<float> number = nonZeroValue(value);
       if (!number) {
         why = "a number other than 0, its size taken to a step of 10 from 10 to 60";
         return false;
       }
       // Magnitudes outside the range are not refused but pulled to its nearer end, so the value
       // read back can differ from the one given.
       program.polar.floor_dB = floorDecibels(*number);
       return true;
     },
     [](const Program& program) -> std::optional<std::string> {
       // Two scales share this depth, whereas readRingCount tests for a single one, hence the
       // separate reader.
       const PolarRings rings = program.polar.rings;
       if (rings != PolarRings::decibel && rings != PolarRings::antennaDecibel) {
         return std::nullopt;
       }
       return std::to_string(program.polar.floor_dB);
     },
     "how many dB the innermost ring lies below the rim"},
    explained(textAnswer<&Program::polar, &Polar::titleText>("title", N_("Überschrift ?")),
              "the title over the chart"),
};

using Smith = SmithChartSettings;
// askSmithChart fetches its question texts from this table by SmithAnswer, so a row out of that
// order would show the wrong question.
const SheetAnswer kSmithAnswers[] = {
    explained(choiceAnswer<kGrids, [](const Program& p) { return static_cast<int>(p.smith.grid); },
                           [](Program& p, int k) { p.smith.grid = static_cast<SmithGrid>(k); }>(
                  "grid", N_("Netz: Impedanz (=z), Admittanz (=y) oder beide (=b) ?"), "impedance",
                  "impedance, admittance or both (or z, y, b)"),
              "the grids drawn"),
    {"reference-ohm",
     AnswerType::number,
     N_("Bezugswiderstand in Ohm (Enter = 50) ?"),
     nullptr,
     0,
     0,
     "50",
     "a number above 0",
     {},
     [](Program& program, std::string_view value, std::string& why) {
       const std::optional<float> number = numberValue(value);
       // Written as a negated comparison so that NaN, which compares false with everything, is
       // refused along with 0 and negative values.
       if (!number || !(*number > 0)) {
         why = "a number above 0";
         return false;
       }
       program.smith.reference_ohm = *number;
       return true;
     },
     readNumberField<&Program::smith, &Smith::reference_ohm>,
     "the reference resistance the chart is normalised to, in ohms"},
    explained(choiceAnswer<kYesNo, [](const Program& p) { return p.smith.radialScales ? 0 : 1; },
                           [](Program& p, int k) { p.smith.radialScales = k == 0; }>(
                  "radial-scales", N_("Radiale Skalen unter dem Diagramm (j/n) ?"), "no",
                  "yes or no (or j, n)"),
              "the eight radial scales under the chart"),
    explained(textAnswer<&Program::smith, &Smith::titleText>("title", N_("Überschrift ?")),
              "the title over the chart"),
};

// Fills the slot before the drawing function in both kinds, neither of which has any work to do
// there.
void prepareNothing(Program&) {}

const SheetKind kPolarKind{"polar", "polar paper: rays and linear, log or dB rings", kPolarAnswers,
                           prepareNothing, drawPolarSheet};
const SheetKind kSmithKind{"smith", "Smith chart: impedance, admittance or both grids",
                           kSmithAnswers, prepareNothing, drawSmithChart};

}  // namespace

// The sign is dropped first, then the tens are held within 1 to 6 and scaled back, which keeps the
// result a multiple of 10. So -40 gives 4 tens and 40, 3 gives 0.3, held at 1, and 10, and 200
// gives 20, held at 6, and 60.
int floorDecibels(float answer) { return 10 * heldCount(std::fabs(answer) / 10, 1, 6); }

// Hands out a reference to the one constant object, which lasts as long as the program, so callers
// may keep it.
const SheetKind& polarKind() { return kPolarKind; }
const SheetKind& smithKind() { return kSmithKind; }

}  // namespace nb
