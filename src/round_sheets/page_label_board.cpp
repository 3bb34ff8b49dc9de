// SPDX-License-Identifier: GPL-2.0-or-later
#include "round_sheets/page_label_board.h"

#include <algorithm>
#include <cmath>

#include "export/label_type.h"

namespace nb {
namespace {

// Keeps typeset labels clear of each other, of the screen's edge and of lines that must stay
// whole. Lines and arcs are stored as marks and screen texts as keep-out boxes; a label is then
// tried against them and against the labels placed before it. Each label's ground becomes a box
// turned with its text, in screen pixels, and the tests work on that box. Nothing placed is moved
// later, so marks and keep-outs have to be added before the labels that must respect them, and
// labels placed earlier get the better places.
constexpr double kPi = 3.14159265358979323846;

// The corners of a box, on the screen.
std::array<std::pair<double, double>, 4> corners(double cx, double cy, double dx, double dy,
                                                 double left, double right, double bottom,
                                                 double top) {
  // Up from the reading direction, on the screen (y down).
  const double ux = dy, uy = -dx;
  // Order: left bottom, left top, right bottom, right top. The overlap test only takes minima and
  // maxima over them, so it does not depend on it.
  std::array<std::pair<double, double>, 4> out;
  int i = 0;
  for (const double s : {left, right}) {
    for (const double t : {bottom, top}) {
      out[i++] = {cx + s * dx + t * ux, cy + s * dy + t * uy};
    }
  }
  return out;
}

}  // namespace

PageLabel pageLabel(std::string_view utf8, int colour, double cap_mm, double x, double y,
                    double angle_deg) {
  PageLabel label;
  label.text = charactersOfUtf8(utf8);
  // Keeps the low four bits, so a colour stays within 0 to 15.
  label.colour = static_cast<std::uint8_t>(colour & 15);
  label.capHeight_mm = static_cast<float>(cap_mm);
  label.x = static_cast<float>(x);
  label.y = static_cast<float>(y);
  label.angle_deg = static_cast<float>(angle_deg);
  return label;
}

// The first two steps fold into (-180, 180], the last two add or take half a turn. 270 becomes -90
// and then 90; 120 becomes -60; 180 becomes 0.
double readingAngle_deg(double deg) {
  double a = std::fmod(deg, 360.0);
  if (a <= -180) a += 360;
  if (a > 180) a -= 360;
  if (a > 90) a -= 180;
  if (a <= -90) a += 180;
  return a;
}

// Sizes are millimetres on the page and positions are screen pixels, so the extents are divided by
// mm_per_px_ here; later tests work in pixels only.
PageLabelBoard::Box PageLabelBoard::boxOf(const PageLabel& label) const {
  const LabelExtent ink = labelExtent(label.text, label.capHeight_mm);
  const double g = label.ground_mm;
  const double a = label.angle_deg * kPi / 180;
  Box box;
  box.cx = label.x;
  box.cy = label.y;
  box.dx = std::cos(a);
  // Angles run counter-clockwise but screen y grows downwards, hence the minus: 90 degrees gives
  // (0, -1), text reading up the screen.
  box.dy = -std::sin(a);
  box.left = (ink.left_mm - g) / mm_per_px_;
  box.right = (ink.right_mm + g) / mm_per_px_;
  box.bottom = (ink.bottom_mm - g) / mm_per_px_;
  box.top = (ink.top_mm + g) / mm_per_px_;
  return box;
}

// The text box's middle need not be the ink's middle, so the larger side counts: top 6 and bottom
// -4 give 6. The position plays no part, so a probe label at (0, 0) can be measured before its
// places are chosen.
double PageLabelBoard::halfHeight_px(const PageLabel& label) const {
  const Box box = boxOf(label);
  return std::max(box.top, -box.bottom);
}

double PageLabelBoard::halfWidth_px(const PageLabel& label) const {
  const Box box = boxOf(label);
  return std::max(box.right, -box.left);
}

int PageLabelBoard::addSegment(double x1, double y1, double x2, double y2, double width_mm,
                               bool keep) {
  Mark m;
  m.keep = keep;
  m.x1 = x1, m.y1 = y1, m.x2 = x2, m.y2 = y2;
  m.width_mm = width_mm;
  marks_.push_back(m);
  // The index serves as `own` in fits and place; marks are only appended, so it stays valid.
  return static_cast<int>(marks_.size()) - 1;
}

int PageLabelBoard::addArc(double cx, double cy, double radius, double from_deg,
                           double sweep_deg, double width_mm, bool keep) {
  Mark m;
  m.arc = true;
  m.keep = keep;
  m.cx = cx, m.cy = cy, m.radius = radius, m.from = from_deg, m.sweep = sweep_deg;
  m.width_mm = width_mm;
  marks_.push_back(m);
  return static_cast<int>(marks_.size()) - 1;
}

void PageLabelBoard::addKeepOut(const LabelBox& box) {
  if (box.empty()) return;
  // The pixels' area: pixel k covers k - 0.5 .. k + 0.5 about the page's
  // pixel middles the labels are placed on.
  Box out;
  // Both edges are inclusive: left 10 and right 19 are ten pixels, giving a middle of 14.5 and a
  // box from 9.5 to 19.5.
  out.cx = (box.left + box.right) / 2;
  out.cy = (box.top + box.bottom) / 2;
  out.left = -(box.right - box.left + 1) / 2;
  out.right = -out.left;
  out.top = (box.bottom - box.top + 1) / 2;
  out.bottom = -out.top;
  keepOut_.push_back(out);
}

bool PageLabelBoard::crosses(const Mark& mark, const Box& box) const {
  // Growing the box by half the line's width plus the clearance lets the mark be tested as a line
  // without width.
  const double reach = (mark.width_mm / 2 + kLabelClearance_mm) / mm_per_px_;
  const double left = box.left - reach, right = box.right + reach;
  const double bottom = box.bottom - reach, top = box.top + reach;
  // A point in the box's frame: s along the reading direction, t up.
  auto frame = [&](double x, double y, double& s, double& t) {
    const double px = x - box.cx, py = y - box.cy;
    s = px * box.dx + py * box.dy;
    t = px * box.dy - py * box.dx;
  };
  if (!mark.arc) {
    double s1 = 0, t1 = 0, s2 = 0, t2 = 0;
    frame(mark.x1, mark.y1, s1, t1);
    frame(mark.x2, mark.y2, s2, t2);
    // Liang-Barsky against the grown box.
    double t0 = 0, tEnd = 1;
    const double ds = s2 - s1, dt = t2 - t1;
    const double p[4] = {-ds, ds, -dt, dt};
    const double q[4] = {s1 - left, right - s1, t1 - bottom, top - t1};
    for (int i = 0; i < 4; ++i) {
      // The line runs parallel to this pair of edges: outside them it can never enter, inside them
      // they set no limit.
      if (p[i] == 0) {
        if (q[i] < 0) return false;
        continue;
      }
      const double r = q[i] / p[i];
      if (p[i] < 0) {
        t0 = std::max(t0, r);
      } else {
        tEnd = std::min(tEnd, r);
      }
    }
    return t0 <= tEnd;
  }
  // An arc: the circle first (distance from its centre to the box), then
  // points along the part of the arc near the box.
  const double half_diagonal = std::hypot(std::max(-left, right), std::max(-bottom, top));
  const double d = std::hypot(box.cx - mark.cx, box.cy - mark.cy);
  // The box lies within half_diagonal of its middle, so a circle passing further away cannot touch
  // it.
  if (std::fabs(d - mark.radius) > half_diagonal) return false;
  const double centre_deg = std::atan2(mark.cy - box.cy, box.cx - mark.cx) * 180 / kPi;
  // The angle the box can span seen from the arc's centre, plus a degree to spare. With the centre
  // within half_diagonal, every direction has to be searched.
  const double window_deg =
      d > half_diagonal && mark.radius > 0 ? std::asin(std::min(1.0, half_diagonal / d)) * 180 / kPi + 1
                                           : 180;
  // Samples lie at most 0.02 mm apart on the page, finer than the clearance. At 0.4 mm a pixel and
  // radius 200 that is about 0.014 degrees. Radius 0 is a single point, so one full turn is step
  // enough.
  const double step_deg =
      mark.radius > 0 ? std::min(1.0, 0.02 / mm_per_px_ / mark.radius * 180 / kPi) : 360;
  for (double a = centre_deg - window_deg; a <= centre_deg + window_deg; a += step_deg) {
    // Inside the arc's sweep?
    double off = std::fmod(a - mark.from, 360.0);
    // fmod keeps the sign, so negative offsets are brought into 0 to 360: for an arc from 350
    // sweeping 20, angle 5 gives -345, then 15, and counts as on the arc.
    if (off < 0) off += 360;
    if (off > mark.sweep && mark.sweep < 360) continue;
    const double r = a * kPi / 180;
    double s = 0, t = 0;
    frame(mark.cx + mark.radius * std::cos(r), mark.cy - mark.radius * std::sin(r), s, t);
    if (s >= left && s <= right && t >= bottom && t <= top) return true;
  }
  return false;
}

bool PageLabelBoard::fits(const PageLabel& label, int own) const {
  if (label.text.empty()) return false;
  const Box box = boxOf(label);
  if (!(box.right > box.left)) return false;
  const auto mine = corners(box.cx, box.cy, box.dx, box.dy, box.left, box.right, box.bottom, box.top);
  for (const auto& [x, y] : mine) {
    // Pixel middles have whole coordinates, so the picture reaches half a pixel beyond the first
    // and last of them.
    if (x < -0.5 || y < -0.5 || x > kScreenWidth - 0.5 || y > kScreenHeight - 0.5) return false;
  }
  // Two boxes overlap unless one of their four edge directions parts them.
  auto apart = [&](const Box& other) {
    const auto theirs = corners(other.cx, other.cy, other.dx, other.dy, other.left, other.right,
                                other.bottom, other.top);
    for (const Box* b : {&box, &other}) {
      for (const auto& [ax, ay] : {std::pair{b->dx, b->dy}, std::pair{b->dy, -b->dx}}) {
        double min1 = 1e18, max1 = -1e18, min2 = 1e18, max2 = -1e18;
        for (const auto& [x, y] : mine) {
          min1 = std::min(min1, x * ax + y * ay);
          max1 = std::max(max1, x * ax + y * ay);
        }
        for (const auto& [x, y] : theirs) {
          min2 = std::min(min2, x * ax + y * ay);
          max2 = std::max(max2, x * ax + y * ay);
        }
        // Strictly less: grounds that just touch count as overlapping.
        if (max1 < min2 || max2 < min1) return true;
      }
    }
    return false;
  };
  for (const Box& other : keepOut_) {
    if (!apart(other)) return false;
  }
  const double spacing = spacing_mm_ / mm_per_px_;
  // Copied on purpose: the widening holds for this test alone, using the spacing now set, and the
  // stored ground stays as it was. 0.6 mm at 0.4 mm a pixel adds 1.5 pixels on each side.
  // Keep-outs above get no such spacing.
  for (Box other : placed_) {
    other.left -= spacing, other.right += spacing, other.bottom -= spacing, other.top += spacing;
    if (!apart(other)) return false;
  }
  for (int i = 0; i < static_cast<int>(marks_.size()); ++i) {
    // With `own` at -1 no index matches, and only marks kept by all count.
    if ((marks_[i].keep || i == own) && crosses(marks_[i], box)) return false;
  }
  return true;
}

bool PageLabelBoard::segmentClear(double x1, double y1, double x2, double y2,
                                  double width_mm) const {
  Mark m;
  m.x1 = x1, m.y1 = y1, m.x2 = x2, m.y2 = y2;
  m.width_mm = width_mm;
  // Looks at placed labels only, not at keep-outs or other marks, so a leader is best checked
  // after the labels it might cross are placed.
  return std::none_of(placed_.begin(), placed_.end(),
                      [&](const Box& box) { return crosses(m, box); });
}

bool PageLabelBoard::place(const PageLabel& label, int own) {
  if (!fits(label, own)) return false;
  labels_.push_back(label);
  // Pushed together with the label, so both lists keep the same order and length; a refused label
  // changes neither.
  placed_.push_back(boxOf(label));
  return true;
}

// The order of the candidates is the order of preference, and at most one is placed. An empty list
// gives false.
bool PageLabelBoard::placeFirst(const std::vector<PageLabel>& candidates, int own) {
  for (const PageLabel& label : candidates) {
    if (place(label, own)) return true;
  }
  return false;
}

void listPageLabels(Display& display, const PageLabelBoard& board) {
  for (const PageLabel& label : board.labels()) display.addPageLabel(label);
}

}  // namespace nb
