// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/polar_sheet.h"

#include <algorithm>
#include <cmath>

#include "item_common/wait_key_then_menu.h"
#include "round_sheets/round_labels.h"
#include "round_sheets/round_questions.h"

namespace nb {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kGridColour = 8;
// Fine rays stop where they would come closer than this on the screen.
constexpr double kClosestRays_px = 2.5;
// Each 2 dB down shrinks the radius by this factor on antenna-pattern paper.
constexpr double kAntennaShrinkPer2dB = 0.89;

int heldRound(float value, int low, int high) {
  const double rounded = roundHalfEven(value);
  if (!(rounded >= low)) return low;  // NaN cannot come from readNumber
  if (rounded > high) return high;
  return static_cast<int>(rounded);
}

}  // namespace

float nearestRayStep(float answer) {
  float best = kPolarRaySteps_deg[0];
  for (const float step : kPolarRaySteps_deg) {
    if (std::fabs(step - answer) <= std::fabs(best - answer)) best = step;
  }
  return best;
}

double polarScreenAngle(const PolarSheetSettings& settings, double degrees) {
  const double zero = settings.zeroAtTop ? 90 : 0;
  return settings.clockwise ? zero - degrees : zero + degrees;
}

std::vector<PolarRing> polarRings(const PolarSheetSettings& s) {
  std::vector<PolarRing> rings;
  switch (s.rings) {
    case PolarRings::linear:
      for (int k = 1; k <= s.ringDivisions; ++k) {
        rings.push_back({static_cast<double>(k) / s.ringDivisions, true, labelNumber(k)});
      }
      break;
    case PolarRings::logarithmic:
      // 1 at the centre, 10^decades at the rim.
      for (int decade = 0; decade < s.decades; ++decade) {
        for (int m = 2; m <= 10; ++m) {
          const double fraction = (decade + std::log10(static_cast<double>(m))) / s.decades;
          rings.push_back({fraction, m == 10, m == 10 ? labelNumber(std::pow(10.0, decade + 1)) : ""});
        }
      }
      break;
    case PolarRings::decibel:
    case PolarRings::antennaDecibel:
      for (int down = s.floor_dB; down >= 0; down -= 10) {
        const double fraction = s.rings == PolarRings::decibel
                                    ? 1.0 - static_cast<double>(down) / s.floor_dB
                                    : std::pow(kAntennaShrinkPer2dB, down / 2.0);
        if (fraction <= 0) continue;  // the centre is no ring
        rings.push_back({fraction, true, labelNumber(-down) + (down == 0 ? " dB" : "")});
      }
      break;
  }
  return rings;
}

bool askPolarSheet(Program& program) {
  PolarSheetSettings& s = program.polar;
  const auto step = countAnswer(
      askRoundLine(program, 22, "Strahlen alle wieviel Grad (1, 2, 5, 10, 15 oder 30) ?"));
  if (!step) return false;
  s.rayStep_deg = nearestRayStep(*step);
  const auto zero = askRoundKey(program, 23, "Wo liegt 0 Grad: oben (=o) oder rechts (=r) ?", "or");
  if (!zero) return false;
  s.zeroAtTop = *zero == 'o';
  const auto turn = askRoundKey(
      program, 24, "Zählrichtung: im Uhrzeigersinn (=u) oder gegen ihn (=g) ?", "ug");
  if (!turn) return false;
  s.clockwise = *turn == 'u';
  const auto scale = askRoundKey(
      program, 25, "Ringe: linear (=l), logarithmisch (=g), dB (=d), Antennen-dB (=a) ?", "lgda");
  if (!scale) return false;
  switch (*scale) {
    case 'l': {
      s.rings = PolarRings::linear;
      const auto count = countAnswer(
          askRoundLine(program, 26, "Wieviele Teile soll der Radius haben (1 bis 20) ?"));
      if (!count) return false;
      s.ringDivisions = heldRound(*count, 1, 20);
      break;
    }
    case 'g': {
      s.rings = PolarRings::logarithmic;
      const auto count = countAnswer(
          askRoundLine(program, 26, "Wieviele Dekaden soll der Radius haben (1 bis 4) ?"));
      if (!count) return false;
      s.decades = heldRound(*count, 1, 4);
      break;
    }
    default: {
      s.rings = *scale == 'd' ? PolarRings::decibel : PolarRings::antennaDecibel;
      const auto floor = countAnswer(
          askRoundLine(program, 26, "Wieviel dB unter dem Rand liegt der innerste Ring (10 bis 60) ?"));
      if (!floor) return false;
      // 40 and -40 mean the same; steps of 10 dB.
      s.floor_dB = 10 * heldRound(std::fabs(*floor) / 10, 1, 6);
      break;
    }
  }
  s.titleText = Display::readText(askRoundLine(program, 27, "Überschrift ?"));
  return true;
}

void drawPolarSheet(Program& program) {
  const PolarSheetSettings& s = program.polar;
  Display& d = program.display;
  d.clearScreen();
  d.setColours(8, 63);
  const double cx = kPolarCentreX, cy = kPolarCentreY, r = kPolarRadius_px;

  for (const PolarRing& ring : polarRings(s)) {
    const bool rim = ring.fraction >= 1;
    d.drawArc(kPolarCentreX, kPolarCentreY, static_cast<float>(r * ring.fraction), 0, 360,
              kGridColour, std::nullopt,
              rim ? LineRole::heavy : ring.main ? LineRole::main : LineRole::thin);
  }

  const int rays = static_cast<int>(std::lround(360 / s.rayStep_deg));
  for (int k = 0; k < rays; ++k) {
    const double degrees = k * static_cast<double>(s.rayStep_deg);
    const bool main = std::fmod(degrees, 30) == 0;
    // A ray starts where it keeps its distance from the rays beside it
    // (the coarser set of every 10 degrees stands alone).
    const double gap_deg = std::fmod(degrees, 10) == 0 ? 10.0 : s.rayStep_deg;
    const double inner = main ? 0 : std::min(r, kClosestRays_px / (gap_deg * kPi / 180));
    const double a = polarScreenAngle(s, degrees) * kPi / 180;
    d.drawLine(static_cast<float>(cx + inner * std::cos(a)), static_cast<float>(cy - inner * std::sin(a)),
               static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy - r * std::sin(a)),
               kGridColour, std::nullopt, main ? LineRole::main : LineRole::thin);
  }

  // Degree labels round the rim: every ray of 10 degrees or more, else
  // every 10 degrees.
  const double label_step = std::max(10.0, static_cast<double>(s.rayStep_deg));
  for (double degrees = 0; degrees < 359.5; degrees += label_step) {
    const double a = polarScreenAngle(s, degrees) * kPi / 180;
    drawCentredLabel(program, cx + (r + 13) * std::cos(a), cy - (r + 13) * std::sin(a),
                     kGridColour, labelNumber(degrees));
  }
  // Ring labels along the ray to the right, just under it; crowded ones
  // are left out so each stands clear of the last.
  double last_x = -100;
  if (s.rings == PolarRings::logarithmic) drawLeftLabel(program, cx + 2, cy + 7, kGridColour, "1");
  for (const PolarRing& ring : polarRings(s)) {
    if (ring.label.empty()) continue;
    const double x = cx + r * ring.fraction;
    const int width = program.text.textAdvance(32, 0, ring.label);
    if (x - width - 2 < last_x + 3) continue;
    drawLeftLabel(program, x - width - 2, cy + 7, kGridColour, ring.label);
    last_x = x;
  }

  d.locate(1, 2);
  d.printText(s.titleText);
  d.setPageTitle(s.titleText);
  d.setPageTitle("Polarnetz");  // counts only when the title is blank
  const AxisUnit radius{r, "Radius", 0, true};
  d.setAxisUnits(radius, radius);
}

void runPolarSheet(Program& program) {
  if (!askPolarSheet(program)) return;
  drawPolarSheet(program);
  waitKeyThenMenu(program);
}

}  // namespace nb
