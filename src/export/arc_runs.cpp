// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/arc_runs.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "display/arc_trace.h"

namespace nb {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Candidate {
  double offset_deg;
  std::int32_t index;  // pixel index, or -1 when the mask leaves it out
};

class ArcCollector {
 public:
  ArcCollector(const RecordedArc& arc, std::vector<ArcRun>& out) : arc_(arc), out_(out) {
    // Half a pixel of arc length: how far a stretch reaches past the exact
    // points of its end pixels, as a line's stroke reaches to its pixels' ends.
    half_pixel_deg_ = arc.radius > 0 ? 0.5 / arc.radius * 180 / kPi : 0;
  }

  void visible(double offset) {
    if (!open_) first_ = offset, open_ = true;
    last_ = offset;
    ++count_;
  }
  void close() {
    if (!open_) return;
    ArcRun run;
    run.cx = arc_.cx + 0.5;
    run.cy = arc_.cy + 0.5;
    run.radius = arc_.radius;
    run.colour = arc_.colour;
    run.role = arc_.role;
    const double sweep = arc_.sweep_deg;
    const double from = std::max(0.0, first_ - half_pixel_deg_);
    const double to = std::min(sweep, last_ + half_pixel_deg_);
    run.from_deg = arc_.from_deg + from;
    run.sweep_deg = to - from;
    if (arc_.radius < 0.5 || count_ == 1) {
      run.kind = ArcRun::Kind::dot;
      const double a = (arc_.from_deg + first_) * kPi / 180;
      run.cx += arc_.radius * std::cos(a);
      run.cy -= arc_.radius * std::sin(a);
      run.radius = 0;
    } else if (arc_.mask != 0xFFFF) {
      run.kind = ArcRun::Kind::dotted;
      const int ones = std::popcount(static_cast<unsigned>(arc_.mask));
      run.pitch_px = ones > 0 ? 16.0 / ones : 16.0;
    }
    out_.push_back(run);
    open_ = false;
    count_ = 0;
  }

 private:
  const RecordedArc& arc_;
  std::vector<ArcRun>& out_;
  double half_pixel_deg_ = 0;
  bool open_ = false;
  double first_ = 0, last_ = 0;
  int count_ = 0;
};

// The whole arc as one run (a page-only arc, or one the screen shows whole).
ArcRun wholeRun(const RecordedArc& arc) {
  ArcRun run;
  run.cx = arc.cx + 0.5, run.cy = arc.cy + 0.5, run.radius = arc.radius;
  run.from_deg = arc.from_deg, run.sweep_deg = arc.sweep_deg;
  run.kind = arc.radius > 0 ? ArcRun::Kind::solid : ArcRun::Kind::dot;
  run.colour = arc.colour, run.role = arc.role;
  if (run.kind == ArcRun::Kind::solid && arc.mask != 0xFFFF) {
    run.kind = ArcRun::Kind::dotted;
    const int ones = std::popcount(static_cast<unsigned>(arc.mask));
    run.pitch_px = ones > 0 ? 16.0 / ones : 16.0;
  }
  return run;
}

// The stretches of one arc along drawArc's pixels where `shows(index)`
// holds for the pixel's index; appended to `runs`.
template <class Shows>
void stretchesOf(const RecordedArc& arc, Shows&& shows, std::vector<Candidate>& candidates,
                 std::vector<ArcRun>& runs) {
  // The pixels in the order round the arc; drawArc's rule finds them in
  // two passes, so they are sorted here.
  candidates.clear();
  traceArc(arc.cx, arc.cy, arc.radius, arc.from_deg, arc.sweep_deg,
           [&](double offset_deg, std::int64_t x, std::int64_t y) {
             const double length_px = offset_deg * kPi / 180 * arc.radius;
             const auto bit = static_cast<std::int64_t>(std::floor(length_px)) & 15;
             const bool drawn = ((arc.mask >> (15 - bit)) & 1) != 0;
             candidates.push_back(
                 {offset_deg, drawn ? static_cast<std::int32_t>(y * kScreenWidth + x) : -1});
           });
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.offset_deg < b.offset_deg; });
  // The exact points of neighbouring pixels of the rule lie at most 2
  // pixels of arc length apart (at the 45-degree points, where the two
  // passes meet); a wider step is the screen's edge.
  const double gap_deg = arc.radius > 0 ? 3.0 / arc.radius * 180 / kPi : 360;
  ArcCollector collector(arc, runs);
  const std::size_t first_run = runs.size();
  bool first_shown = false, last_shown = false, any_hidden = false;
  double previous = -1e9;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const Candidate& c = candidates[k];
    if (c.offset_deg - previous > gap_deg) {
      collector.close();
      if (k > 0) any_hidden = true;
    }
    previous = c.offset_deg;
    if (c.index < 0) continue;  // left out by the style
    if (!shows(static_cast<std::size_t>(c.index))) {
      collector.close();
      any_hidden = true;
      if (k == candidates.size() - 1) last_shown = false;
      continue;
    }
    if (k == 0) first_shown = true;
    if (k == candidates.size() - 1) last_shown = true;
    collector.visible(c.offset_deg);
  }
  collector.close();
  if (arc.sweep_deg >= 360 && !candidates.empty() && runs.size() > first_run &&
      runs[first_run].kind != ArcRun::Kind::dot) {
    const bool wraps = 360 - candidates.back().offset_deg + candidates.front().offset_deg <= gap_deg;
    if (!any_hidden && wraps) {
      // The whole circle shows: one closed circle.
      runs.resize(first_run + 1);
      runs[first_run].from_deg = arc.from_deg;
      runs[first_run].sweep_deg = 360;
    } else if (first_shown && last_shown && wraps && runs.size() > first_run + 1) {
      // The stretch through the circle's start is one stretch.
      ArcRun& head = runs[first_run];
      const ArcRun tail = runs.back();
      runs.pop_back();
      head.sweep_deg = head.from_deg + head.sweep_deg + 360 - tail.from_deg;
      head.from_deg = tail.from_deg;
    }
  }
}

// The parts of an arc that lie on the screen (where its points round to a
// pixel of the screen), found from where the circle crosses the screen's
// edges: no pixel is traced.
void clippedRuns(const RecordedArc& arc, std::vector<ArcRun>& out) {
  const double r = arc.radius;
  std::vector<double> cuts = {0, 360};
  auto add = [&](double deg) {
    deg = std::fmod(deg, 360.0);
    if (deg < 0) deg += 360;
    cuts.push_back(deg);
  };
  for (const double x : {-0.5, kScreenWidth - 0.5}) {
    const double c = (x - arc.cx) / r;
    if (c > -1 && c < 1) {
      const double a = std::acos(c) * 180 / kPi;
      add(a), add(-a);
    }
  }
  for (const double y : {-0.5, kScreenHeight - 0.5}) {
    const double c = (arc.cy - y) / r;
    if (c > -1 && c < 1) {
      const double a = std::asin(c) * 180 / kPi;
      add(a), add(180 - a);
    }
  }
  // The arc's own ends cut too: then each piece lies wholly in or out.
  add(arc.from_deg);
  if (arc.sweep_deg < 360) add(arc.from_deg + arc.sweep_deg);
  std::sort(cuts.begin(), cuts.end());
  auto onScreen = [&](double deg) {
    const double x = arc.cx + r * std::cos(deg * kPi / 180);
    const double y = arc.cy - r * std::sin(deg * kPi / 180);
    return x >= -0.5 && x < kScreenWidth - 0.5 && y >= -0.5 && y < kScreenHeight - 0.5;
  };
  auto inArc = [&](double deg) {
    if (arc.sweep_deg >= 360) return true;
    double offset = std::fmod(deg - arc.from_deg, 360.0);
    if (offset < 0) offset += 360;
    return offset <= arc.sweep_deg;
  };
  // Pieces from the arc's start on, so a stretch through 0 degrees stays one.
  struct Piece {
    double from, to;
  };
  std::vector<Piece> pieces;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double a = cuts[k], b = cuts[k + 1];
    if (b - a < 1e-9) continue;
    const double middle = (a + b) / 2;
    if (!onScreen(middle) || !inArc(middle)) continue;
    double from = std::fmod(a - arc.from_deg, 360.0);
    if (from < 0) from += 360;
    pieces.push_back({from, from + (b - a)});
  }
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
  std::vector<Piece> joined;
  for (const Piece& piece : pieces) {
    if (!joined.empty() && piece.from - joined.back().to < 1e-9) {
      joined.back().to = piece.to;
    } else {
      joined.push_back(piece);
    }
  }
  // The last piece ends where a whole circle's first begins: one stretch.
  if (arc.sweep_deg >= 360 && joined.size() > 1 && joined.front().from < 1e-9 &&
      joined.back().to > 360 - 1e-9) {
    joined.front().from = joined.back().from - 360;
    joined.pop_back();
  }
  for (const Piece& piece : joined) {
    ArcRun run = wholeRun(arc);
    run.from_deg = arc.from_deg + piece.from;
    run.sweep_deg = piece.to - piece.from;
    if (run.sweep_deg >= 360 - 1e-9) run.from_deg = arc.from_deg, run.sweep_deg = 360;
    out.push_back(run);
  }
}

}  // namespace

std::vector<ArcRun> findArcRuns(const Frame& frame, PixelClaims& claims) {
  if (claims.directions.size() != frame.pixels.size()) {
    claims.directions.assign(frame.pixels.size(), 0);
    claims.roles.assign(frame.pixels.size(), LineRole::main);
  }
  std::vector<ArcRun> runs;
  std::vector<Candidate> candidates;
  for (auto it = frame.arcs.rbegin(); it != frame.arcs.rend(); ++it) {
    const RecordedArc& arc = *it;
    if (arc.pageOnly) {
      ArcRun run = wholeRun(arc);
      if (run.kind == ArcRun::Kind::dotted) run.kind = ArcRun::Kind::solid;
      runs.push_back(run);
      continue;
    }
    stretchesOf(
        arc,
        [&](std::size_t i) {
          if ((frame.marks[i] & pixel_mark::kSlanted) == 0 || frame.pixels[i] != arc.colour) {
            return false;
          }
          if (claims.directions[i] == 0) claims.roles[i] = arc.role;
          claims.directions[i] |= pixel_mark::kSlanted;
          return true;
        },
        candidates, runs);
  }
  return runs;
}

void wholeArcRuns(const RecordedArc& arc, std::uint32_t order, std::vector<ArcRun>& out) {
  const std::size_t first = out.size();
  // Every pixel of a circle whose square lies on the screen is drawn: the
  // arc prints whole, without tracing it.
  const bool inside = arc.cx - arc.radius >= 0 && arc.cx + arc.radius <= kScreenWidth - 1 &&
                      arc.cy - arc.radius >= 0 && arc.cy + arc.radius <= kScreenHeight - 1;
  if (arc.pageOnly || (inside && arc.radius >= 0.5)) {
    out.push_back(wholeRun(arc));
    if (arc.pageOnly && out.back().kind == ArcRun::Kind::dotted) out.back().kind = ArcRun::Kind::solid;
  } else if (arc.radius >= 0.5 && arc.radius < 1e6 && std::fabs(arc.cx) < 1e6 &&
             std::fabs(arc.cy) < 1e6) {
    clippedRuns(arc, out);
  } else {
    std::vector<Candidate> candidates;
    stretchesOf(arc, [](std::size_t) { return true; }, candidates, out);
  }
  for (std::size_t k = first; k < out.size(); ++k) out[k].order = order;
}

}  // namespace nb
