// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/smith_page_labels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "export/page_options.h"
#include "round_sheets/page_label_board.h"
#include "round_sheets/smith_chart.h"
#include "round_sheets/smith_geometry.h"
#include "round_sheets/smith_scales.h"

namespace nb {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The lines' widths as the standard weights print them.
constexpr double kHeavy_mm = kPresetLineWeights_mm[0], kMain_mm = kPresetLineWeights_mm[1],
                 kThin_mm = kPresetLineWeights_mm[2];
// Where a label stands off the line it belongs to, and the step of the
// search along a line.
constexpr double kBeside_mm = 0.1, kSearchStep_mm = 0.25;

struct Leader {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Whether the segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) meet.
bool segmentsMeet(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4) {
  auto turn = [](double px, double py, double qx, double qy, double rx, double ry) {
    const double z = (qx - px) * (ry - py) - (qy - py) * (rx - px);
    return (z > 0) - (z < 0);
  };
  return turn(x1, y1, x2, y2, x3, y3) * turn(x1, y1, x2, y2, x4, y4) <= 0 &&
         turn(x3, y3, x4, y4, x1, y1) * turn(x3, y3, x4, y4, x2, y2) <= 0;
}

struct Chart {
  const SmithPageChart& c;
  PageLabelBoard board;
  std::vector<std::string> leftOut;
  std::vector<Leader> leaders;
  void placeFirst(const std::vector<PageLabel>& places, const std::string& what, int own = -1) {
    if (!board.placeFirst(places, own)) leftOut.push_back(what);
  }
  double px(double mm) const { return mm / board.mmPerPx(); }
  double x(double u) const { return c.cx + c.r * u; }
  double y(double v) const { return c.cy - c.r * v; }
};

struct Line {
  SmithCircle circle;  // in the chart's plane
  int mark = -1;
};

int addCircleMark(Chart& chart, const SmithCircle& c, double width_mm, bool keep) {
  return chart.board.addArc(chart.x(c.cu), chart.y(c.cv), chart.c.r * c.radius, c.from_deg,
                            c.sweep_deg, width_mm, keep);
}

// One grid's labelled lines as marks: the main ones kept clear by every
// label, the others by their own label only.
struct GridLines {
  std::vector<std::pair<double, Line>> resistance, reactance;
};

GridLines gridMarks(Chart& chart, bool admittance) {
  GridLines lines;
  auto place = [&](SmithCircle c) { return admittance ? mirroredCircle(c) : c; };
  for (const SmithGridValue& g : smithGridValues()) {
    if (!g.labelled) continue;
    const bool main = smithMainValue(g.value);
    const double width = main ? kMain_mm : kThin_mm;
    const SmithCircle r = place(resistanceArc(g.value, -g.end, g.end));
    lines.resistance.push_back({g.value, {r, addCircleMark(chart, r, width, main)}});
    for (const double x : {g.value, -g.value}) {
      const SmithCircle a = place(reactanceArc(x, 0, g.end));
      lines.reactance.push_back({x, {a, addCircleMark(chart, a, width, main)}});
    }
  }
  return lines;
}

// Labels beside a circle of the chart, from the angle `from_deg` about its
// centre on in the direction `dir` (+1 counter-clockwise) for at most
// `sweep_deg`, each reading along the circle: at every step first on its
// outer side (towards the smaller values), then on its inner one.
std::vector<PageLabel> besideCircle(const Chart& chart, const std::string& text, int colour,
                                    const SmithCircle& c, double from_deg, double dir,
                                    double sweep_deg, double width_mm) {
  std::vector<PageLabel> out;
  const double cx = chart.x(c.cu), cy = chart.y(c.cv), radius = chart.c.r * c.radius;
  if (!(radius > 0)) return out;
  const PageLabel probe = pageLabel(text, colour, gridLabelCap_mm(chart.c.mm_per_px), 0, 0);
  const double off = chart.board.halfHeight_px(probe) + chart.px(width_mm / 2 + kBeside_mm);
  const double step_deg = chart.px(kSearchStep_mm) / radius * 180 / kPi;
  for (double t = 0; t <= sweep_deg; t += step_deg) {
    const double phi = from_deg + dir * t;
    const double a = phi * kPi / 180;
    const double px = cx + radius * std::cos(a), py = cy - radius * std::sin(a);
    for (const double side : {1.0, -1.0}) {
      out.push_back(pageLabel(text, colour, gridLabelCap_mm(chart.c.mm_per_px), px + side * off * std::cos(a),
                              py - side * off * std::sin(a), readingAngle_deg(phi + 90)));
    }
  }
  return out;
}

// Labels on a resistance (conductance) circle's own thin line, turned
// along it, on the half of it away from the axis on the grid's `side`
// (+1 above): from its top (upright there) outwards both ways; then the
// same a size smaller, the scales' numbers' size, where the cell between
// the main lines is narrower than the grid labels.
std::vector<PageLabel> onCircle(const Chart& chart, const std::string& text, int colour,
                                const SmithCircle& c, double side) {
  std::vector<PageLabel> out;
  const double cx = chart.x(c.cu), cy = chart.y(c.cv), radius = chart.c.r * c.radius;
  if (!(radius > 0)) return out;
  const double step_deg = chart.px(kSearchStep_mm) / radius * 180 / kPi;
  for (const double cap_mm : {gridLabelCap_mm(chart.c.mm_per_px), scaleNumberCap_mm(chart.c.mm_per_px)}) {
    for (double t = 0; t <= 80; t += step_deg) {
      for (const double dir : {1.0, -1.0}) {
        if (t == 0 && dir < 0) continue;
        const double phi = 90 * side + dir * t;
        const double a = phi * kPi / 180;
        out.push_back(pageLabel(text, colour, cap_mm, cx + radius * std::cos(a),
                                cy - radius * std::sin(a), readingAngle_deg(phi + 90)));
      }
    }
  }
  return out;
}

// The longest leader from a label to its circle, and the directions tried.
constexpr double kLongestLeader_mm = 12, kLeaderTurn_deg = 10;
// The radius of the dot at a leader's end on its circle (stroked at the
// main lines' width, it closes into a dot).
constexpr double kLeaderDot_mm = 0.15;

// A label upright in the clear place nearest to the top of its circle on
// the `side` of the axis (+1 above; inside the chart), joined to that point by
// a thin leader in its colour that runs under no other label and crosses no
// other leader.  The leader is then a line later labels keep clear of.
bool withLeader(Chart& chart, Display& display, const std::string& text, int colour,
                const SmithCircle& c, double side) {
  const double ax = chart.x(c.cu), ay = chart.y(c.cv) - side * chart.c.r * c.radius;
  const PageLabel probe = pageLabel(text, colour, gridLabelCap_mm(chart.c.mm_per_px), 0, 0);
  const double half_w = chart.board.halfWidth_px(probe), half_h = chart.board.halfHeight_px(probe);
  const double reach = chart.c.r - std::hypot(half_w, half_h);
  for (double d = half_h + chart.px(0.5); d <= chart.px(kLongestLeader_mm); d += chart.px(kSearchStep_mm)) {
    for (double turn = 0; turn < 360; turn += kLeaderTurn_deg) {
      const double a = turn * kPi / 180;
      const double x = ax + d * std::cos(a), y = ay - d * std::sin(a);
      if (side * (chart.c.cy - y) <= half_h) continue;  // its grid's side
      if (std::hypot(x - chart.c.cx, y - chart.c.cy) > reach) continue;
      const PageLabel label = pageLabel(text, colour, gridLabelCap_mm(chart.c.mm_per_px), x, y);
      if (!chart.board.fits(label)) continue;
      // The leader from the circle to the edge of the label's ground.
      const double dx = ax - x, dy = ay - y;
      const double t = std::min(std::fabs(dx) > 0 ? half_w / std::fabs(dx) : 1e9,
                                std::fabs(dy) > 0 ? half_h / std::fabs(dy) : 1e9);
      const double ex = x + t * dx, ey = y + t * dy;
      if (!chart.board.segmentClear(ax, ay, ex, ey, kThin_mm)) continue;
      if (std::any_of(chart.leaders.begin(), chart.leaders.end(), [&](const Leader& l) {
            return segmentsMeet(ax, ay, ex, ey, l.x1, l.y1, l.x2, l.y2);
          })) {
        continue;
      }
      chart.board.place(label);
      chart.board.addSegment(ax, ay, ex, ey, kThin_mm);
      chart.leaders.push_back({ax, ay, ex, ey});
      display.recordPageLine(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(ex),
                             static_cast<float>(ey), colour, LineRole::thin);
      // A dot where it meets the circle, as leaders to a line end: the
      // leader is then told from the grid's lines it crosses.
      display.recordPageArc(static_cast<float>(ax), static_cast<float>(ay),
                            static_cast<float>(chart.px(kLeaderDot_mm)), 0, 360, colour, LineRole::main);
      return true;
    }
  }
  return false;
}

// The resistances (conductances) of the main lines or of the others
// (`main_pass`) along the real axis, on the impedance grid's side above
// it, the admittance grid's under it: reading upwards
// beside the circle's crossing (on the side of the smaller values first),
// else beside the circle further along it, else upright on the axis
// towards the smaller values.
void labelAxis(Chart& chart, Display& display, const GridLines& lines, bool admittance,
               bool main_pass) {
  const int colour = admittance ? kAdmittanceColour : kImpedanceColour;
  const double side = admittance ? -1 : 1;  // up the screen for the impedance grid
  const double axis_off = chart.px(kMain_mm / 2 + kBeside_mm);
  for (const auto& [v, line] : lines.resistance) {
    if (smithMainValue(v) != main_pass) continue;
    const std::string text = labelNumber(v);
    const double width = main_pass ? kMain_mm : kThin_mm;
    const double u = (v - 1) / (v + 1) * side;
    const PageLabel probe = pageLabel(text, colour, gridLabelCap_mm(chart.c.mm_per_px), 0, 0);
    const double half_h = chart.board.halfHeight_px(probe);
    const double half_w = chart.board.halfWidth_px(probe);
    const double beside = half_h + chart.px(width / 2 + kBeside_mm);
    std::vector<PageLabel> places;
    for (double h = 0; h <= chart.px(6); h += chart.px(kSearchStep_mm)) {
      for (const double toward : {-side, side}) {  // the smaller values first
        places.push_back(pageLabel(text, colour, gridLabelCap_mm(chart.c.mm_per_px), chart.x(u) + toward * beside,
                                   chart.c.cy - side * (axis_off + half_w + h), 90));
      }
    }
    // The far point: 180 degrees about the circle's centre, 0 mirrored.
    const std::vector<PageLabel> along =
        besideCircle(chart, text, colour, line.circle, admittance ? 0 : 180, -1, 90, width);
    places.insert(places.end(), along.begin(), along.end());
    if (chart.board.placeFirst(places, line.mark)) continue;
    // About the point 1 the circles are too small for a number beside
    // them: upright on the axis over the crossing, on the circle's own
    // thin line, or a little towards the smaller values.
    places.clear();
    for (double d = 0; d <= 2 * half_w; d += chart.px(kSearchStep_mm)) {
      places.push_back(pageLabel(text, colour, gridLabelCap_mm(chart.c.mm_per_px), chart.x(u) - side * d,
                                 chart.c.cy - side * (axis_off + half_h), 0));
    }
    if (chart.board.placeFirst(places)) continue;
    // Where the reactance arcs hug the axis there too (the circles of 20
    // and 50 between the arcs of 5 and 10), on the circle itself further
    // up, where it runs clear of them: as printed forms set these numbers.
    if (chart.board.placeFirst(onCircle(chart, text, colour, line.circle, side))) continue;
    // On small charts not even there: upright in the nearest clear place,
    // with a leader to the top of the circle; where the grid's side has no
    // room left, on the other side (the number keeps its grid's colour).
    if (!withLeader(chart, display, text, colour, line.circle, side) &&
        !withLeader(chart, display, text, colour, line.circle, -side)) {
      chart.leftOut.push_back((admittance ? "g " : "r ") + text);
    }
  }
}

// The reactances (susceptances) of the main lines or of the others where
// their arcs meet the rim: reading
// along the radius beside the arc's end (on the side of the smaller values
// first), further in where that is taken; else beside the arc along it.
void labelRim(Chart& chart, const GridLines& lines, bool admittance, bool main_pass) {
  const int colour = admittance ? kAdmittanceColour : kImpedanceColour;
  const SmithPageChart& c = chart.c;
  const double rim_off = chart.px(kHeavy_mm / 2 + kBeside_mm);
  for (const auto& [x, line] : lines.reactance) {
    if (smithMainValue(std::fabs(x)) != main_pass) continue;
    // The arcs of 20 and 50 crowd into the point 1 between main lines:
    // no room for a number beside them, as on the screen.
    if (std::fabs(x) >= kSmithPageOnlyFrom) continue;
    const std::string text = labelNumber(x);
    const double width = main_pass ? kMain_mm : kThin_mm;
    const PageLabel probe = pageLabel(text, colour, gridLabelCap_mm(chart.c.mm_per_px), 0, 0);
    const double half_h = chart.board.halfHeight_px(probe);
    const double half_w = chart.board.halfWidth_px(probe);
    const double beside = half_h + chart.px(width / 2 + kBeside_mm);
    const double theta = reactanceRimAngle_deg(x) + (admittance ? 180 : 0);
    const double a = theta * kPi / 180;
    // Outwards, and along the rim counter-clockwise, on the screen.
    const double ox = std::cos(a), oy = -std::sin(a), tx = -std::sin(a), ty = -std::cos(a);
    const double smaller = x > 0 ? 1 : -1;  // the side of the smaller values
    std::vector<PageLabel> places;
    for (double in = 0; in <= chart.px(5); in += chart.px(kSearchStep_mm)) {
      const double reach = c.r - rim_off - half_w - in;
      for (const double toward : {smaller, -smaller}) {
        places.push_back(pageLabel(text, colour, gridLabelCap_mm(chart.c.mm_per_px),
                                   c.cx + reach * ox + toward * beside * tx,
                                   c.cy + reach * oy + toward * beside * ty,
                                   readingAngle_deg(theta)));
      }
    }
    // The arc starts at the rim (resistance 0) and runs counter-clockwise
    // for x > 0, clockwise for x < 0 (mirrored alike).
    const SmithCircle& arc = line.circle;
    const double from = x > 0 ? arc.from_deg : arc.from_deg + arc.sweep_deg;
    const std::vector<PageLabel> along =
        besideCircle(chart, text, colour, arc, from, x > 0 ? 1 : -1, arc.sweep_deg * 0.8, width);
    places.insert(places.end(), along.begin(), along.end());
    chart.placeFirst(places, (admittance ? "b " : "x ") + text, line.mark);
  }
}

// A number along a ring: the middle of its box at `radius` (pixels) in the
// direction `deg`, reading along the ring; a degree or two aside where
// that is taken.
void ringNumber(Chart& chart, const std::string& text, double radius, double deg) {
  std::vector<PageLabel> places;
  for (const double nudge : {0.0, 0.5, -0.5, 1.0, -1.0, 2.0, -2.0}) {
    const double a = (deg + nudge) * kPi / 180;
    places.push_back(pageLabel(text, kScaleColour, scaleNumberCap_mm(chart.c.mm_per_px),
                               chart.c.cx + radius * std::cos(a), chart.c.cy - radius * std::sin(a),
                               readingAngle_deg(deg + nudge - 90)));
  }
  chart.placeFirst(places, "rim " + text);
}

// The rim's marks, the angle numbers outside the ticks of the outer circle,
// and the wavelengths: toward the load inside their circle, toward the
// generator outside it; and the finer wavelength ticks.
void rimScales(Chart& chart, Display& display) {
  const SmithPageChart& c = chart.c;
  const double r0 = c.r, rw = c.r + kWavelengthCircle_px;
  PageLabelBoard& board = chart.board;
  board.addArc(c.cx, c.cy, r0, 0, 360, kHeavy_mm);
  board.addArc(c.cx, c.cy, rw, 0, 360, kMain_mm);
  auto tick = [&](double deg, double from, double to, double width_mm) {
    const double a = deg * kPi / 180;
    board.addSegment(c.cx + from * std::cos(a), c.cy - from * std::sin(a),
                     c.cx + to * std::cos(a), c.cy - to * std::sin(a), width_mm);
  };
  for (int deg = -179; deg <= 180; ++deg) {
    tick(deg, r0, r0 + (deg % 10 == 0 ? kAngleTick10_px : deg % 5 == 0 ? kAngleTick5_px : kAngleTick_px),
         deg % 10 == 0 ? kMain_mm : kThin_mm);
  }
  for (int hundredths = 0; hundredths < 50; ++hundredths) {
    const double length = hundredths % 5 == 0 ? kWaveTick5_px : kWaveTick_px;
    tick(180 - 7.2 * hundredths, rw - length, rw + length, hundredths % 5 == 0 ? kMain_mm : kThin_mm);
  }
  // The finer ticks: every 0.002 wavelength where they keep 0.5 mm apart
  // on the page, else every 0.005; those at whole hundredths are there.
  const double pitch_mm = rw * board.mmPerPx() * 2 * kPi;
  const int per_half = pitch_mm * 0.002 / 0.5 >= 0.5 ? 250 : 100;  // steps per half wavelength
  const double half_mm = 0.6;
  for (int k = 0; k < per_half; ++k) {
    if ((k * 50) % per_half == 0) continue;
    const double deg = 180 - 360.0 * k / per_half;
    const double a = deg * kPi / 180, reach = chart.px(half_mm);
    display.recordPageLine(static_cast<float>(c.cx + (rw - reach) * std::cos(a)),
                           static_cast<float>(c.cy - (rw - reach) * std::sin(a)),
                           static_cast<float>(c.cx + (rw + reach) * std::cos(a)),
                           static_cast<float>(c.cy - (rw + reach) * std::sin(a)), kScaleColour,
                           LineRole::thin);
    tick(deg, rw - reach, rw + reach, kThin_mm);
  }
  const PageLabel probe = pageLabel("0,25", kScaleColour, scaleNumberCap_mm(chart.c.mm_per_px), 0, 0);
  const double half = board.halfHeight_px(probe);
  const double gap = chart.px(kMain_mm / 2 + kBeside_mm);
  for (int deg = -170; deg <= 180; deg += 10) {
    ringNumber(chart, labelNumber(deg), r0 + kAngleTick10_px + gap + half, deg);
  }
  for (int twentieths = 0; twentieths < 10; ++twentieths) {
    const double wavelengths = twentieths / 20.0;
    const std::string text = labelNumber(wavelengths);
    ringNumber(chart, text, rw - kWaveTick5_px - gap - half, 180 + 720 * wavelengths);
    ringNumber(chart, text, rw + kWaveTick5_px + gap + half, 180 - 720 * wavelengths);
  }
}

// The radial scales' numbers, upright over their marks (or shifted by up
// to half their width where a neighbour stands too close).
void radialNumbers(Chart& chart) {
  const SmithPageChart& c = chart.c;
  double y = c.cy + c.r + kFirstRadialRow_px;
  chart.board.setSpacing(kScaleNumberSpacing_mm);
  for (const auto& [left, right] : radialScaleRows()) {
    // The two scales' numbers at the centre keep apart, each on its own
    // scale's side ("20 0" would read as 200).
    chart.board.addSegment(c.cx, y - 4, c.cx, y - kRadialRowPitch_px + 2, 0.6);
    for (const RadialScale* scale : {&left, &right}) {
      const double sign = scale->left ? -1 : 1;
      chart.board.addSegment(c.cx, y, c.cx + sign * c.r, y, kMain_mm);
      std::vector<double> xs;
      for (const double v : scale->labelled) {
        const double x = c.cx + sign * c.r * std::clamp(scale->magnitude(v), 0.0, 1.0);
        chart.board.addSegment(x, y, x, y - 4, kMain_mm);
        xs.push_back(x);
      }
      // From the centre outwards: the numbers crowd towards the centre,
      // and one placed before its outer neighbour leaves that one the
      // room to move outwards (beyond the middle a number moves only so).
      std::vector<std::size_t> order(xs.size());
      for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::fabs(xs[a] - c.cx) < std::fabs(xs[b] - c.cx);
      });
      for (const std::size_t k : order) {
        const std::string text = labelNumber(scale->labelled[k]);
        const PageLabel probe = pageLabel(text, kScaleColour, scaleNumberCap_mm(chart.c.mm_per_px), 0, 0);
        const double mid_y = y - 4 - chart.px(kMain_mm / 2 + kBeside_mm) - chart.board.halfHeight_px(probe);
        const double half_w = chart.board.halfWidth_px(probe);
        std::vector<PageLabel> places;
        for (const double shift : {0.0, 0.25, -0.25, 0.5, -0.5, 0.75, -0.75, 1.0, 1.125, 1.25, 1.375,
                                   1.5, 1.625, 1.75, 1.875, 2.0}) {
          // Beyond the middle only outwards, away from the centre.
          places.push_back(pageLabel(text, kScaleColour, scaleNumberCap_mm(chart.c.mm_per_px),
                                     xs[k] + (shift > 0.75 ? sign : 1) * shift * half_w, mid_y));
        }
        chart.placeFirst(places, std::string(scale->name) + " " + text);
      }
    }
    y += kRadialRowPitch_px;
  }
  chart.board.setSpacing(kLabelSpacing_mm);
}

}  // namespace

std::vector<std::string> listSmithPageLabels(Display& display, const SmithPageChart& c) {
  // A page too small to measure on sets no labels of its own (its
  // searches would step by nothing).
  if (!(c.mm_per_px >= kSmallestPagePixel_mm && c.mm_per_px < 1e3)) return {};
  Chart chart{c, PageLabelBoard(c.mm_per_px), {}, {}};
  for (const LabelBox& box : c.keepOut) chart.board.addKeepOut(box);
  chart.board.addSegment(chart.x(-1), c.cy, chart.x(1), c.cy, kMain_mm);
  rimScales(chart, display);
  if (c.radialScales) radialNumbers(chart);
  GridLines impedance, admittance;
  if (c.impedance) impedance = gridMarks(chart, false);
  if (c.admittance) admittance = gridMarks(chart, true);
  // The main values of both grids first, then the others; the rim's
  // first, whose places are fewer.
  for (const bool main_pass : {true, false}) {
    if (c.impedance) labelRim(chart, impedance, false, main_pass);
    if (c.admittance) labelRim(chart, admittance, true, main_pass);
    if (c.impedance) labelAxis(chart, display, impedance, false, main_pass);
    if (c.admittance) labelAxis(chart, display, admittance, true, main_pass);
  }
  listPageLabels(display, chart.board);
  return chart.leftOut;
}

}  // namespace nb
