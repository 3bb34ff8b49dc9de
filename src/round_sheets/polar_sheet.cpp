// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/polar_sheet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "display/translation.h"
#include "item_common/answer_forms.h"
#include "item_common/wait_key_then_menu.h"
#include "round_sheets/polar_page_labels.h"
#include "round_sheets/round_labels.h"
#include "round_sheets/round_questions.h"
#include "round_sheets/round_sheet_kinds.h"

namespace nb {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kGridColour = 8;
// Fine rays stop where they would come closer than this on the screen.
constexpr double kClosestRays_px = 2.5;
// Each 2 dB down shrinks the radius by this factor on antenna-pattern paper.
constexpr double kAntennaShrinkPer2dB = 0.89;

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

std::vector<PolarRing> polarRings(const PolarSheetSettings& s, double page_radius_mm) {
  std::vector<PolarRing> rings;
  switch (s.rings) {
    case PolarRings::linear: {
      // Ten parts a division where they stay apart on the page, else five.
      const int n = s.ringDivisions;
      const int parts = page_radius_mm / (10.0 * n) >= kClosestPageRings_mm ? 10 : 5;
      for (int k = n; k >= 1; --k) {
        rings.push_back({static_cast<double>(k) / n, true, labelNumber(k)});
        for (int j = parts - 1; j >= 1; --j) {
          rings.push_back({(k - 1 + static_cast<double>(j) / parts) / n, false, ""});
        }
      }
      break;
    }
    case PolarRings::logarithmic:
      // 1 at the centre, 10^decades at the rim.
      for (int decade = s.decades - 1; decade >= 0; --decade) {
        for (int m = 10; m >= 2; --m) {
          const double fraction = (decade + std::log10(static_cast<double>(m))) / s.decades;
          rings.push_back({fraction, m == 10, m == 10 ? labelNumber(std::pow(10.0, decade + 1)) : ""});
        }
      }
      break;
    case PolarRings::decibel:
    case PolarRings::antennaDecibel: {
      auto fraction = [&](int down) {
        return s.rings == PolarRings::decibel ? 1.0 - static_cast<double>(down) / s.floor_dB
                                              : std::pow(kAntennaShrinkPer2dB, down / 2.0);
      };
      for (int down = 0; down <= s.floor_dB; ++down) {
        const double f = fraction(down);
        if (f <= 0) continue;  // the centre is no ring
        const bool ten = down % 10 == 0;
        // An odd ring only where it keeps its distance from the next one in.
        if (down % 2 == 1 && !ten && down != 3 &&
            page_radius_mm * (f - std::max(0.0, fraction(down + 1))) < kClosestPageRings_mm) {
          continue;
        }
        std::string label;
        if (ten) label = labelNumber(-down) + (down == 0 ? " dB" : "");
        if (down == 3) label = "-3";
        rings.push_back({f, ten || down == 3, label});
      }
      break;
    }
  }
  // A thin ring the screen cannot keep apart from the next ring inside it
  // (or the centre) goes to the page only.
  for (std::size_t k = 0; k < rings.size(); ++k) {
    if (rings[k].main) continue;
    const double inner = k + 1 < rings.size() ? rings[k + 1].fraction : 0;
    const double outer = k > 0 ? rings[k - 1].fraction : 1;
    const double gap_px = kPolarRadius_px * std::min(rings[k].fraction - inner, outer - rings[k].fraction);
    rings[k].pageOnly = gap_px < kClosestScreenRings_px;
  }
  return rings;
}

bool askPolarSheet(Program& program) {
  PolarSheetSettings& s = program.polar;
  const std::span<const SheetAnswer> table = polarKind().answers;
  auto held = [&table](float answer, int row) {
    return heldCount(answer, static_cast<int>(table[row].lowest),
                     static_cast<int>(table[row].highest));
  };
  const auto step = countAnswer(askRoundLine(program, 22, table[kPolarRayStep].question));
  if (!step) return false;
  s.rayStep_deg = nearestRayStep(*step);
  const auto zero = askRoundKey(program, 23, table[kPolarZero].question,
                                NC_("Wo liegt 0 Grad: oben (=o) oder rechts (=r) ?", "or"));
  if (!zero) return false;
  s.zeroAtTop = *zero == 'o';
  const auto turn = askRoundKey(program, 24, table[kPolarDirection].question,
                                NC_("Zählrichtung: im Uhrzeigersinn (=u) oder gegen ihn (=g) ?", "ug"));
  if (!turn) return false;
  s.clockwise = *turn == 'u';
  const auto scale = askRoundKey(
      program, 25, table[kPolarRings].question,
      NC_("Ringe: linear (=l), logarithmisch (=g), dB (=d), Antennen-dB (=a) ?", "lgda"));
  if (!scale) return false;
  switch (*scale) {
    case 'l': {
      s.rings = PolarRings::linear;
      const auto count = countAnswer(askRoundLine(program, 26, table[kPolarDivisions].question));
      if (!count) return false;
      s.ringDivisions = held(*count, kPolarDivisions);
      break;
    }
    case 'g': {
      s.rings = PolarRings::logarithmic;
      const auto count = countAnswer(askRoundLine(program, 26, table[kPolarDecades].question));
      if (!count) return false;
      s.decades = held(*count, kPolarDecades);
      break;
    }
    default: {
      s.rings = *scale == 'd' ? PolarRings::decibel : PolarRings::antennaDecibel;
      const auto floor = countAnswer(askRoundLine(program, 26, table[kPolarFloor].question));
      if (!floor) return false;
      s.floor_dB = floorDecibels(*floor);
      break;
    }
  }
  s.titleText = Display::readText(askRoundLine(program, 27, table[kPolarTitle].question));
  return true;
}

namespace {

// The top-left positions offered to a ring label: beside its ring, inside
// it, under the ray to the right, then over it; then outside it.
std::vector<std::pair<int, int>> ringLabelPlaces(std::string_view text, double ring_x,
                                                 double cy) {
  const LabelBox ink = labelInk(text, 0, 0);
  const double width = ink.right - ink.left + 1;
  const int under = static_cast<int>(cy) + 3 - static_cast<int>(ink.top);
  const int over = static_cast<int>(cy) - 3 - static_cast<int>(ink.bottom);
  const int inside = static_cast<int>(std::lround(ring_x - 2 - width - ink.left));
  // On the ring itself (it stops at the number) where the rings crowd.
  const int on = static_cast<int>(std::lround(ring_x - width / 2 - ink.left));
  std::vector<std::pair<int, int>> places = {{inside, under}, {inside, over}, {on, under},
                                             {on, over}};
  // Outside, moving out until clear of the main rays near the centre.
  for (const double gap : {3.0, 6.0, 9.0}) {
    const int outside = static_cast<int>(std::lround(ring_x + gap - ink.left));
    places.push_back({outside, under});
    places.push_back({outside, over});
  }
  return places;
}

}  // namespace

std::vector<PlacedLabel> drawPolarPaper(Program& program) {
  const PolarSheetSettings& s = program.polar;
  Display& d = program.display;
  d.clearScreen();
  d.setColours(8, 63);
  const double cx = kPolarCentreX, cy = kPolarCentreY, r = kPolarRadius_px;
  const double page_radius_mm = r * pagePixel_mm(program, r);
  LabelBoard board;
  std::vector<FineMark> page_only;

  // Rings: thin ones first, so the main ones lie over them.
  const std::vector<PolarRing> rings = polarRings(s, page_radius_mm);
  for (const PolarRing& ring : rings) {
    if (ring.main) continue;
    if (ring.pageOnly) {
      page_only.push_back({true, cx, cy, r * ring.fraction, 0, 360, kGridColour, LineRole::thin, true});
    } else {
      d.drawArc(kPolarCentreX, kPolarCentreY, static_cast<float>(r * ring.fraction), 0, 360,
                kGridColour, std::nullopt, LineRole::thin);
    }
  }
  std::vector<int> ring_marks(rings.size(), -1);
  for (std::size_t k = 0; k < rings.size(); ++k) {
    const PolarRing& ring = rings[k];
    if (!ring.main) continue;
    const bool rim = ring.fraction >= 1;
    d.drawArc(kPolarCentreX, kPolarCentreY, static_cast<float>(r * ring.fraction), 0, 360,
              kGridColour, std::nullopt, rim ? LineRole::heavy : LineRole::main);
    ring_marks[k] = board.nextMark();
    board.addArc(cx, cy, r * ring.fraction, 0, 360, rim ? 1.5 : 1);
  }

  const int rays = static_cast<int>(std::lround(360 / s.rayStep_deg));
  for (int k = 0; k < rays; ++k) {
    const double degrees = k * static_cast<double>(s.rayStep_deg);
    const bool main = std::fmod(degrees, 30) == 0;
    // A ray starts where it keeps its distance from the rays beside it
    // (the coarser set of every 10 degrees stands alone).
    const double gap_deg = std::fmod(degrees, 10) == 0 ? 10.0 : s.rayStep_deg;
    double inner = main ? 0 : std::min(r, kClosestRays_px / (gap_deg * kPi / 180));
    // Inside the lowest ring of antenna paper there is nothing to read:
    // the rays start there, leaving room for its label.
    if (s.rings == PolarRings::antennaDecibel) inner = std::max(inner, r * rings.back().fraction);
    const double a = polarScreenAngle(s, degrees) * kPi / 180;
    const double x1 = cx + inner * std::cos(a), y1 = cy - inner * std::sin(a);
    const double x2 = cx + r * std::cos(a), y2 = cy - r * std::sin(a);
    d.drawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
               static_cast<float>(y2), kGridColour, std::nullopt,
               main ? LineRole::main : LineRole::thin);
    if (main) board.addSegment(x1, y1, x2, y2);
  }

  // The degree scale outside the rim.
  for (int degrees = 0; degrees < 360; ++degrees) {
    const bool ten = degrees % 10 == 0, five = degrees % 5 == 0;
    const double length = ten ? kDegreeTick10_px : five ? kDegreeTick5_px : kDegreeTick_px;
    const double a = polarScreenAngle(s, degrees) * kPi / 180;
    const double x1 = cx + r * std::cos(a), y1 = cy - r * std::sin(a);
    const double x2 = cx + (r + length) * std::cos(a), y2 = cy - (r + length) * std::sin(a);
    d.drawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
               static_cast<float>(y2), kGridColour, std::nullopt,
               ten ? LineRole::main : LineRole::thin);
    if (ten) board.addSegment(x1, y1, x2, y2);
  }

  // The title takes row 1 (cut to it); no label stands there.
  board.addKeepOut(sheetTitleBox(s.titleText));

  // Degree labels outside the ticks: every ray of 10 degrees or more, else
  // every 10 degrees.
  const double label_step = std::max(10.0, static_cast<double>(s.rayStep_deg));
  for (double degrees = 0; degrees < 359.5; degrees += label_step) {
    const std::string text = labelNumber(degrees);
    const auto at = labelOutside(text, cx, cy, r + kDegreeTick10_px, polarScreenAngle(s, degrees), 2);
    board.placeFirst(text, kGridColour, {at});
  }
  // Ring labels beside their rings along the ray to the right, from the
  // rim inwards; the rim's "0 dB" may shorten to "0".
  board.markTypesetOwn(true);
  if (s.rings == PolarRings::logarithmic) {
    std::vector<std::pair<int, int>> places;
    // Beside the centre, as near it as the main rays leave room.
    for (int x = 0; x <= 40; x += 2) {
      const auto beside = ringLabelPlaces("1", cx - 1 + x, cy);
      places.push_back(beside[4]);
      places.push_back(beside[5]);
    }
    board.placeFirst("1", kGridColour, places);
  }
  // Two numbers in a row on the same side of the ray keep a blank's width
  // between them, or they would read as one ("-30-20").
  constexpr double kNumberGap_px = 6;
  std::optional<LabelBox> last;
  auto apart = [&](std::string_view text, std::vector<std::pair<int, int>> places) {
    std::vector<std::pair<int, int>> kept;
    for (const auto& [x, y] : places) {
      const LabelBox ink = labelInk(text, x, y);
      const bool same_side = last && ink.top <= last->bottom && last->top <= ink.bottom;
      if (same_side && std::max(last->left - ink.right, ink.left - last->right) < kNumberGap_px) continue;
      kept.emplace_back(x, y);
    }
    return kept;
  };
  for (std::size_t k = 0; k < rings.size(); ++k) {
    const PolarRing& ring = rings[k];
    if (ring.label.empty()) continue;
    const double x = cx + r * ring.fraction;
    std::vector<std::pair<int, int>> places = ringLabelPlaces(ring.label, x, cy);
    // The lowest ring of antenna paper may take its number into the empty
    // middle.
    if (k + 1 == rings.size() && s.rings == PolarRings::antennaDecibel) {
      places.push_back(labelCentredAt(ring.label, cx, cy));
    }
    if (board.placeFirst(ring.label, kGridColour, apart(ring.label, places), ring_marks[k]) ||
        (ring.label == "0 dB" &&
         board.placeFirst("0", kGridColour, apart("0", ringLabelPlaces("0", x, cy)), ring_marks[k]))) {
      last = board.labels().back().ink;
    }
  }
  board.markTypesetOwn(false);

  // The ring numbers typeset pages set themselves are the screen's alone;
  // the degree numbers print everywhere.
  PolarPageChart page;
  page.cx = cx, page.cy = cy, page.r = r;
  page.mm_per_px = pagePixel_mm(program, r);
  page.rings = rings;
  page.logarithmic = s.rings == PolarRings::logarithmic;
  page.antenna = s.rings == PolarRings::antennaDecibel;
  page.antennaRaysFrom_px = r * rings.back().fraction;
  for (int k = 0; k < rays; ++k) {
    const double degrees = k * static_cast<double>(s.rayStep_deg);
    if (std::fmod(degrees, 30) == 0) page.mainRays_deg.push_back(polarScreenAngle(s, degrees));
  }
  const std::size_t first = s.titleText.find_first_not_of(' ');
  if (first != std::string::npos) {
    const std::string shown = s.titleText.substr(0, std::min(s.titleText.size(), std::size_t{kTextColumns - 2}));
    page.title = utf8FromCp437(shown.substr(first, shown.find_last_not_of(' ') + 1 - first));
  }
  std::vector<LabelBox> kept_grounds;
  for (const PlacedLabel& label : board.labels()) {
    d.setPageSet(label.typesetOwn ? PageSet::screen : PageSet::every);
    drawPlacedLabel(program, label);
    if (!label.typesetOwn) kept_grounds.push_back(labelGround(label.ink));
  }
  page.keepOut = kept_grounds;
  // The lines for the page alone stop at the screen's labels; on typeset
  // pages only at those they keep, and the page's labels lie over them.
  d.setPageSet(PageSet::screen);
  drawFineMarks(d, board.grounds(), page_only);
  d.setPageSet(PageSet::typeset);
  drawFineMarks(d, kept_grounds, page_only);
  const bool title_over_chart = listPolarPageLabels(d, page);

  d.setPageSet(title_over_chart ? PageSet::screen : PageSet::every);
  printSheetTitle(program, s.titleText);
  d.setPageSet(PageSet::every);
  d.setPageTitle(s.titleText);
  d.setPageTitle(tr("Polarnetz"));  // counts only when the title is blank
  const AxisUnit radius{r, N_("Radius"), 0, true};
  d.setAxisUnits(radius, radius);
  return board.labels();
}

void drawPolarSheet(Program& program) { drawPolarPaper(program); }

void runPolarSheet(Program& program) {
  if (!askPolarSheet(program)) return;
  drawPolarSheet(program);
  markSheetFinished(program, polarKind());
  waitKeyThenMenu(program);
}

}  // namespace nb
