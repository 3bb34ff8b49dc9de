// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/round_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/translation.h"

namespace nb {
namespace {

// One slot number serves both the measuring in labelInk and the drawing in drawPlacedLabel; if the
// two used different fonts, the boxes would no longer match the glyphs on the screen.
constexpr int kLabelSlot = 32;
constexpr double kPi = 3.14159265358979323846;

// The parameter range [t0, t1] of the segment inside the box (Liang-Barsky);
// false when it misses.
bool clipSegment(double x1, double y1, double x2, double y2, const LabelBox& box, double& t0,
                 double& t1) {
  // Each side of the box narrows the range: p < 0 means the segment enters across that side, p > 0
  // that it leaves. From (0, 5) to (10, 5) with a box 2..6 wide and 0..10 high, the left side
  // gives t0 = 0.2 and the right side t1 = 0.6.
  t0 = 0;
  t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - box.left, box.right - x1, y1 - box.top, box.bottom - y1};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this side has no crossing to divide for: it lies wholly beyond the
    // side (q < 0) or the side sets no limit.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  return t0 < t1;
}

// Whether the point lies in the box.
bool inside(const LabelBox& box, double x, double y) {
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

// A box grown by `by` pixels on every side.
LabelBox grown(const LabelBox& box, double by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool overlap(const LabelBox& a, const LabelBox& b) {
  // Edges count as inside, so two boxes that share just one row or column of pixels overlap.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The pixel box as a region of the plane: pixel k covers k - 0.5 .. k + 0.5.
LabelBox area(const LabelBox& box) { return grown(box, 0.5); }

// The angular steps at which an arc is sampled against a box: a tenth of a
// pixel of arc length.
double sampleStep_deg(double radius) { return radius > 0.1 ? 0.1 / radius * 180 / kPi : 360; }

}  // namespace

LabelBox labelInk(std::string_view text, int x, int y) {
  const FontData* font = builtinFont(kLabelSlot);
  LabelBox box;
  // The default box is empty, and fits() refuses an empty box; text without a single set pixel
  // ends the same way.
  if (font == nullptr) return box;
  int pen = x;
  bool any = false;
  for (const char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    // A character the font lacks is skipped without moving the pen, so it leaves no gap in the
    // measured width.
    if (code < font->firstCode || code > font->lastCode || !font->glyphs[code].present) continue;
    const FontGlyph& glyph = font->glyphs[code];
    for (int row = 0; row < font->cellHeight; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        // Bit 0 of a row is the glyph's leftmost column.
        if (((glyph.rows[row] >> column) & 1) == 0) continue;
        const double px = pen + column, py = y + row;
        // The first set pixel has to replace the default box; merged into it, left and top would
        // be held at 0 or less wherever the text stands.
        if (!any) {
          box = {px, py, px, py};
          any = true;
        }
        box.left = std::min(box.left, px);
        box.right = std::max(box.right, px);
        box.top = std::min(box.top, py);
        box.bottom = std::max(box.bottom, py);
      }
    }
    pen += glyph.width;
  }
  return box;
}

std::string labelNumber(double value) {
  char text[32];
  // The fixed three decimals let the zeros be stripped without touching the whole part: 10 becomes
  // "10.000", then "10.", then "10".
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A small negative value such as -0.0004 prints as "-0.000" and would be left as "-0".
  if (s == "-0") s = "0";
  return withDecimalSeparator(s);
}

double pagePixel_mm(const Program& program, double unit_px) {
  // The x unit wins when both are set: 10 mm for a unit of 40 pixels gives 0.25 mm a pixel.
  if (program.pageUnitX_mm > 0 && unit_px > 0) return program.pageUnitX_mm / unit_px;
  if (program.pageUnitY_mm > 0 && unit_px > 0) return program.pageUnitY_mm / unit_px;
  // The smaller of the two scales is the one at which the whole screen fits the page both ways.
  return std::min(program.pageWidth_mm / kScreenWidth, program.pageHeight_mm / kScreenHeight);
}

namespace {
// Starting in column 2, a title of this length ends one column before the last.
constexpr std::size_t kTitleColumns = kTextColumns - 2;
}  // namespace

void printSheetTitle(Program& program, const std::string& title) {
  program.display.locate(1, 2);
  program.display.hintNextText(text_hint::kTitle);
  // The cut uses the same limit as sheetTitleBox, so the box reported there covers what is printed
  // here.
  program.display.printText(title.substr(0, std::min(title.size(), kTitleColumns)));
}

LabelBox sheetTitleBox(const std::string& title) {
  const std::size_t cells = std::min(title.size(), kTitleColumns);
  if (cells == 0) return {};
  // Column 2 starts at pixel 8 and a cell is 8 wide: three cells cover pixels 8 to 31, since 8 *
  // (3 + 1) - 1 = 31.
  return {8, 0, 8.0 * static_cast<double>(cells + 1) - 1, 15};
}

LabelBox labelGround(const LabelBox& ink) { return grown(ink, kLabelGround_px); }

// A mark's number is its index in marks_, which segments and arcs share. Read nextMark() before
// adding a mark whose number is needed later as `own`.
void LabelBoard::addSegment(double x1, double y1, double x2, double y2, double width_px) {
  Mark m;
  m.x1 = x1;
  m.y1 = y1;
  m.x2 = x2;
  m.y2 = y2;
  m.width = width_px;
  marks_.push_back(m);
}

void LabelBoard::addArc(double cx, double cy, double radius, double from_deg, double sweep_deg,
                        double width_px) {
  Mark m;
  m.arc = true;
  m.cx = cx;
  m.cy = cy;
  m.radius = radius;
  m.from = from_deg;
  m.sweep = sweep_deg;
  m.width = width_px;
  marks_.push_back(m);
}

void LabelBoard::addKeepOut(const LabelBox& box) { keepOut_.push_back(box); }

bool LabelBoard::crosses(const Mark& mark, const LabelBox& box) const {
  // The mark's ink reaches half its width (at least half a pixel) either
  // side of its centre line.
  const LabelBox near = grown(area(box), std::max(0.5, mark.width / 2));
  // The box is widened instead of the mark, so the mark can be tested as a bare line. For a mark 1
  // pixel wide, a box from 10 to 12 grows to 9..13: a vertical line at x = 13 still crosses it,
  // one at 13.5 does not.
  if (!mark.arc) {
    double t0 = 0, t1 = 0;
    return clipSegment(mark.x1, mark.y1, mark.x2, mark.y2, near, t0, t1);
  }
  // Quick rejection by the distances from the centre to the box.
  const double nx = std::clamp(mark.cx, near.left, near.right);
  const double ny = std::clamp(mark.cy, near.top, near.bottom);
  const double nearest = std::hypot(nx - mark.cx, ny - mark.cy);
  double farthest = 0;
  for (const double x : {near.left, near.right}) {
    for (const double y : {near.top, near.bottom}) {
      farthest = std::max(farthest, std::hypot(x - mark.cx, y - mark.cy));
    }
  }
  // A circle meets the box only if its radius lies between the nearest and farthest distances. The
  // sweep is not looked at yet, so an arc that passes this test is still sampled.
  if (mark.radius < nearest || mark.radius > farthest) return false;
  const double step = sampleStep_deg(mark.radius);
  // Running half a step too far and capping at the sweep puts the last sample within half a step
  // of the arc's end, even when the sweep is no multiple of the step.
  for (double t = 0; t <= mark.sweep + step / 2; t += step) {
    const double a = (mark.from + std::min(t, mark.sweep)) * kPi / 180;
    if (inside(near, mark.cx + mark.radius * std::cos(a), mark.cy - mark.radius * std::sin(a))) {
      return true;
    }
  }
  return false;
}

bool LabelBoard::fits(const LabelBox& ink, int own, int also_own) const {
  // This test must come before the margin is added, because growing turns the empty box 0..-1 into
  // -1..0, which is no longer empty.
  if (ink.empty()) return false;
  const LabelBox ground = labelGround(ink);
  if (ground.left < 0 || ground.top < 0 || ground.right > kScreenWidth - 1 ||
      ground.bottom > kScreenHeight - 1) {
    return false;
  }
  for (const LabelBox& k : keepOut_) {
    if (overlap(ground, k)) return false;
  }
  // Only one of the two grounds is grown: with a placed ground ending at pixel 20, a new one may
  // start at 22 but not at 21.
  for (const PlacedLabel& placed : labels_) {
    // A free pixel between two grounds.
    if (overlap(grown(ground, 1), labelGround(placed.ink))) return false;
  }
  for (int i = 0; i < static_cast<int>(marks_.size()); ++i) {
    if (i != own && i != also_own && crosses(marks_[i], ground)) return false;
  }
  return true;
}

bool LabelBoard::place(const PlacedLabel& label, int own, int also_own) {
  if (!fits(label.ink, own, also_own)) return false;
  labels_.push_back(label);
  // The board's current flag replaces whatever the caller set in the label, and a later
  // markTypesetOwn leaves labels already placed unchanged.
  labels_.back().typesetOwn = typesetOwn_;
  return true;
}

bool LabelBoard::placeFirst(std::string_view text, int colour,
                            const std::vector<std::pair<int, int>>& at, int own,
                            int also_own) {
  // The order of `at` is the order of preference. The ink is measured afresh for each position,
  // and an empty list places nothing.
  for (const auto& [x, y] : at) {
    if (place(PlacedLabel{std::string(text), x, y, colour, labelInk(text, x, y)}, own,
              also_own)) {
      return true;
    }
  }
  return false;
}

std::vector<LabelBox> LabelBoard::grounds() const {
  std::vector<LabelBox> out;
  out.reserve(labels_.size());
  for (const PlacedLabel& label : labels_) out.push_back(labelGround(label.ink));
  return out;
}

void drawPlacedLabel(Program& program, const PlacedLabel& label) {
  const LabelBox ground = labelGround(label.ink);
  // The fill also wipes lines already on the screen, which is how the fine lines come to stop at
  // the ground; a line drawn after the label would run through it.
  program.display.fillBox(static_cast<float>(ground.left), static_cast<float>(ground.top),
                          static_cast<float>(ground.right), static_cast<float>(ground.bottom), 0);
  // drawFontText takes the row (y) before the column (x).
  program.text.drawFontText(label.y, label.x, label.colour, kLabelSlot, 0, label.text);
}

std::pair<int, int> labelCentredAt(std::string_view text, double x, double y) {
  // Measured at (0, 0), the box gives the ink's offset from the cell corner: ink from 1 to 6 has
  // its middle at 3.5, so centring on x = 100 puts the cell at 97.
  const LabelBox ink = labelInk(text, 0, 0);
  const double mid_x = (ink.left + ink.right) / 2, mid_y = (ink.top + ink.bottom) / 2;
  return {static_cast<int>(std::lround(x - mid_x)), static_cast<int>(std::lround(y - mid_y))};
}

std::pair<int, int> labelOutside(std::string_view text, double cx, double cy, double radius,
                                 double deg, double gap_px) {
  const LabelBox ink = labelInk(text, 0, 0);
  // Half the ground's extent, in pixel-area units.
  const double half_w = (ink.right - ink.left + 1) / 2.0 + kLabelGround_px;
  const double half_h = (ink.bottom - ink.top + 1) / 2.0 + kLabelGround_px;
  const double a = deg * kPi / 180;
  // The ground's half extents are projected on the direction. With ink 11 by 8 pixels they are 6.5
  // and 5, so for radius 200 and gap 3 the centre lies at 209.5 to the right but at 208 straight
  // up.
  const double reach = radius + gap_px + std::fabs(std::cos(a)) * half_w +
                       std::fabs(std::sin(a)) * half_h;
  return labelCentredAt(text, cx + reach * std::cos(a), cy - reach * std::sin(a));
}

void recordPageArcClear(Display& display, const std::vector<LabelBox>& grounds, double cx,
                        double cy, double radius, double from_deg, double sweep_deg, int colour,
                        LineRole role) {
  // The grounds the circle may pass through.
  std::vector<LabelBox> near;
  for (const LabelBox& g : grounds) {
    const LabelBox a = area(g);
    const double nx = std::clamp(cx, a.left, a.right), ny = std::clamp(cy, a.top, a.bottom);
    double farthest = 0;
    for (const double x : {a.left, a.right}) {
      for (const double y : {a.top, a.bottom}) {
        farthest = std::max(farthest, std::hypot(x - cx, y - cy));
      }
    }
    if (radius >= std::hypot(nx - cx, ny - cy) && radius <= farthest) near.push_back(a);
  }
  auto emit = [&](double from, double to) {
    if (to - from > 1e-6) {
      display.recordPageArc(static_cast<float>(cx), static_cast<float>(cy),
                            static_cast<float>(radius), static_cast<float>(from),
                            static_cast<float>(to), colour, role);
    }
  };
  if (near.empty()) {
    emit(from_deg, from_deg + sweep_deg);
    return;
  }
  const double step = sampleStep_deg(radius);
  double run_from = from_deg;
  // The arc is taken to start in the clear. If its first sample is hidden, the run emitted would
  // end before it starts, and emit drops it.
  bool in_run = true;
  for (double t = 0; t <= sweep_deg; t += step) {
    const double deg = from_deg + t;
    const double a = deg * kPi / 180;
    const double x = cx + radius * std::cos(a), y = cy - radius * std::sin(a);
    bool hidden = false;
    for (const LabelBox& b : near) hidden |= inside(b, x, y);
    if (hidden && in_run) {
      // The run ends at the last clear sample and the next begins at the first clear one, so no
      // end point lies in a ground.
      emit(run_from, deg - step);
      in_run = false;
    } else if (!hidden && !in_run) {
      run_from = deg;
      in_run = true;
    }
  }
  if (in_run) emit(run_from, from_deg + sweep_deg);
}

void drawFineArc(Display& display, const std::vector<LabelBox>& grounds, bool page_only,
                 double cx, double cy, double radius, double from_deg, double sweep_deg,
                 int colour, LineRole role) {
  if (page_only) {
    recordPageArcClear(display, grounds, cx, cy, radius, from_deg, sweep_deg, colour, role);
  } else {
    // The grounds play no part on the screen, where drawPlacedLabel clears them. drawArc wants the
    // end angle, not the sweep.
    display.drawArc(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius),
                    static_cast<float>(from_deg), static_cast<float>(from_deg + sweep_deg),
                    colour, std::nullopt, role);
  }
}

void drawFineLine(Display& display, const std::vector<LabelBox>& grounds, bool page_only,
                  double x1, double y1, double x2, double y2, int colour, LineRole role) {
  if (!page_only) {
    display.drawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                     static_cast<float>(y2), colour, std::nullopt, role);
    return;
  }
  // The parts of the segment outside every ground, as parameter ranges.
  std::vector<std::pair<double, double>> hidden;
  for (const LabelBox& g : grounds) {
    double t0 = 0, t1 = 0;
    if (clipSegment(x1, y1, x2, y2, area(g), t0, t1)) hidden.emplace_back(t0, t1);
  }
  // Sorted by their start, the hidden ranges can be cut out in one pass.
  std::sort(hidden.begin(), hidden.end());
  double t = 0;
  auto emit = [&](double from, double to) {
    if (to - from <= 1e-9) return;
    display.recordPageLine(static_cast<float>(x1 + from * (x2 - x1)),
                           static_cast<float>(y1 + from * (y2 - y1)),
                           static_cast<float>(x1 + to * (x2 - x1)),
                           static_cast<float>(y1 + to * (y2 - y1)), colour, role);
  };
  for (const auto& [h0, h1] : hidden) {
    if (h0 > t) emit(t, h0);
    // Grounds may overlap along the line: after 0.2..0.6, a range 0.3..0.4 must not pull t back to
    // 0.4, or the hidden stretch up to 0.6 would be drawn.
    t = std::max(t, h1);
  }
  emit(t, 1);
}

void drawFineMarks(Display& display, const std::vector<LabelBox>& grounds,
                   const std::vector<FineMark>& marks) {
  // Pass the grounds taken after the last label is placed, since page-only marks are cut just
  // once, here. Marks are drawn in list order.
  for (const FineMark& m : marks) {
    if (m.arc) {
      drawFineArc(display, grounds, m.pageOnly, m.a, m.b, m.c, m.d, m.e, m.colour, m.role);
    } else {
      drawFineLine(display, grounds, m.pageOnly, m.a, m.b, m.c, m.d, m.colour, m.role);
    }
  }
}

}  // namespace nb
