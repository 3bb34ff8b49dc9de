// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/recorded_runs.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "display/display.h"
#include "display/line_trace.h"

namespace nb {
namespace {

// The exact place of step i of a line's trace of `steps` steps.
struct ExactTrace {
  double x1, y1, dx, dy;
  std::int64_t steps;
  // Shares the extent evenly over the steps and adds half a pixel: x1 = 10.25, dx = 4 and 4 steps
  // put step 2 at 12.75. With no steps it stays at the start rather than dividing by zero.
  double x(std::int64_t i) const { return x1 + (steps ? dx * i / steps : 0) + 0.5; }
  double y(std::int64_t i) const { return y1 + (steps ? dy * i / steps : 0) + 0.5; }
  double stepLength() const {
    return steps ? std::sqrt(dx * dx + dy * dy) / static_cast<double>(steps) : 0;
  }
};

// Collects the visible drawn steps of one line into runs of equal spacing.
class StretchCollector {
 public:
  // Keeps references to all three, so trace, line and output must outlive the collector.
  StretchCollector(const ExactTrace& trace, const RecordedLine& line,
                   std::vector<RecordedRun>& out)
      : trace_(trace), line_(line), out_(out) {}

  // Steps must come in rising order. Those the style mask leaves out are not reported and show up
  // here as a gap wider than 1.
  void visible(std::int64_t step) {
    if (count_ > 0) {
      const std::int64_t gap = step - last_;
      // The second step of a masked line may lie at any distance, as it sets the spacing; after
      // that a change of gap ends the run. Mask 0xAAAA gives steps 0, 2, 4 and one dotted run;
      // 0xF0F0 gives 0 to 3, then a gap of 5 and a new run from 8.
      if (count_ == 1 ? line_.mask == 0xFFFF && gap != 1 : gap != spacing_) close();
    }
    if (count_ == 0) {
      first_ = last_ = step;
      count_ = 1;
      return;
    }
    if (count_ == 1) spacing_ = step - last_;
    last_ = step;
    ++count_;
  }
  void hidden() { close(); }

  // Does nothing without an open run, so hidden steps may repeat. It must also follow the last
  // step, or the run still open is lost.
  void close() {
    if (count_ == 0) return;
    RecordedRun run;
    run.colour = line_.colour;
    run.role = line_.role;
    run.x1 = trace_.x(first_), run.y1 = trace_.y(first_);
    run.x2 = trace_.x(last_), run.y2 = trace_.y(last_);
    if (count_ == 1) {
      run.kind = RecordedRun::Kind::dot;
      // A solid line of one step still has a length: a lone pixel of a
      // solid line left by a text prints as a dot of its width.
    } else if (spacing_ == 1) {
      run.kind = RecordedRun::Kind::solid;
    } else {
      run.kind = RecordedRun::Kind::dotted;
      run.pitch_px = static_cast<double>(spacing_) * trace_.stepLength();
    }
    out_.push_back(run);
    count_ = 0;
  }

 private:
  const ExactTrace& trace_;
  const RecordedLine& line_;
  std::vector<RecordedRun>& out_;
  // A count of 0 means no run is open; the other three may then hold old values, which visible()
  // sets again before close() reads them.
  std::int64_t first_ = 0, last_ = 0, spacing_ = 1, count_ = 0;
};

std::uint8_t directionOf(std::int64_t sx, std::int64_t sy, std::int64_t ex, std::int64_t ey) {
  // A single pixel has no direction of its own, so it gets both bits and matches a mark of either.
  if (sx == ex && sy == ey) return pixel_mark::kHorizontal | pixel_mark::kVertical;
  if (sy == ey) return pixel_mark::kHorizontal;
  if (sx == ex) return pixel_mark::kVertical;
  return pixel_mark::kSlanted;
}

}  // namespace

void mergeDoubledLines(std::vector<RecordedRun>& runs) {
  // Tests the exact ends, not the rounded pixels: a run from y 10.1 to 10.3 is not horizontal
  // here, even if it fills one row.
  auto horizontal = [](const RecordedRun& r) { return r.y1 == r.y2 && r.x1 != r.x2; };
  auto vertical = [](const RecordedRun& r) { return r.x1 == r.x2 && r.y1 != r.y2; };
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].kind == RecordedRun::Kind::solid && (horizontal(runs[i]) || vertical(runs[i]))) {
      order.push_back(i);
    }
  }
  // Same direction and extent together, ordered across; equal runs in the
  // order found, so every standard library gives the same page.
  auto key = [&](std::size_t i) {
    // The place across sits behind all the parts that must match, so runs that may merge are
    // neighbours after the sort and one pass finds them.
    const RecordedRun& r = runs[i];
    const bool v = vertical(r);
    return std::make_tuple(v, v ? r.y1 : r.x1, v ? r.y2 : r.x2, r.colour, r.role,
                           v ? r.x1 : r.y1, i);
  };
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  std::vector<bool> gone(runs.size(), false);
  // A line drawn twice at one place prints once.
  for (std::size_t k = 1; k < order.size(); ++k) {
    const RecordedRun& a = runs[order[k - 1]];
    const RecordedRun& b = runs[order[k]];
    if (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.colour == b.colour &&
        a.role == b.role) {
      gone[order[k]] = true;
    }
  }
  // Repeats must go before the grouping: their distance of 0 from the run before would split a
  // doubled line.
  std::erase_if(order, [&](std::size_t i) { return gone[i]; });
  for (std::size_t k = 0; k < order.size();) {
    std::size_t end = k + 1;
    while (end < order.size()) {
      const auto a = key(order[end - 1]), b = key(order[end]);
      // Each run is compared with its neighbour, not with the group's first, so a group can grow:
      // vertical runs at x 100.5, 101.5 and 102.5 become one at 101.5 with lines = 3.
      const bool same = std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b) &&
                        std::get<2>(a) == std::get<2>(b) && std::get<3>(a) == std::get<3>(b) &&
                        std::get<4>(a) == std::get<4>(b) && std::get<5>(b) - std::get<5>(a) == 1;
      if (!same) break;
      ++end;
    }
    if (end - k > 1) {
      RecordedRun& first = runs[order[k]];
      const RecordedRun& last = runs[order[end - 1]];
      first.lines = static_cast<int>(end - k);
      if (vertical(first)) {
        first.x1 = first.x2 = (first.x1 + last.x1) / 2;
      } else {
        first.y1 = first.y2 = (first.y1 + last.y1) / 2;
      }
      for (std::size_t j = k + 1; j < end; ++j) gone[order[j]] = true;
    }
    k = end;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (!gone[i]) runs[kept++] = runs[i];
  }
  runs.resize(kept);
}

namespace {

// The exact place of a page-only line: whole, as a segment or a dot.
RecordedRun pageOnlyRun(const RecordedLine& line) {
  RecordedRun run;
  run.x1 = line.x1 + 0.5, run.y1 = line.y1 + 0.5;
  run.x2 = line.x2 + 0.5, run.y2 = line.y2 + 0.5;
  run.kind = run.x1 == run.x2 && run.y1 == run.y2 ? RecordedRun::Kind::dot
                                                  : RecordedRun::Kind::solid;
  run.colour = line.colour;
  run.role = line.role;
  return run;
}

}  // namespace

void wholeLineRuns(const RecordedLine& line, std::uint32_t order, std::vector<RecordedRun>& out) {
  // The output may already hold runs of other lines; only those added from here on get this order.
  const std::size_t first = out.size();
  if (line.pageOnly) {
    out.push_back(pageOnlyRun(line));
  } else {
    const std::int64_t sx = roundPixel(line.x1), sy = roundPixel(line.y1);
    const std::int64_t ex = roundPixel(line.x2), ey = roundPixel(line.y2);
    // The step count has to match the numbering traceLine passes on, or the exact places drift
    // along the line: pixels (10, 5) to (20, 9) take max(10, 4) = 10 steps.
    ExactTrace exact{line.x1, line.y1, static_cast<double>(line.x2) - line.x1,
                     static_cast<double>(line.y2) - line.y1,
                     std::max(ex - sx, sy > ey ? sy - ey : ey - sy)};
    StretchCollector collector(exact, line, out);
    traceLine(sx, sy, ex, ey, [&](std::int64_t step, std::int64_t x, std::int64_t y) {
      // Bit 15 belongs to step 0 and the pattern repeats every 16 steps, so step 17 tests bit 14.
      // A masked step returns without calling hidden(), which would cut a dotted line into single
      // dots.
      if (((line.mask >> (15 - (step & 15))) & 1) == 0) return;
      if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
        collector.hidden();
        return;
      }
      collector.visible(step);
    });
    collector.close();
  }
  for (std::size_t k = first; k < out.size(); ++k) out[k].order = order;
}

std::vector<RecordedRun> findRecordedRuns(const Frame& frame, PixelClaims& claims) {
  claims.directions.assign(frame.pixels.size(), 0);
  claims.roles.assign(frame.pixels.size(), LineRole::main);
  std::vector<RecordedRun> runs;
  // The newest line first, so each pixel's role is that of the last line
  // drawn over it.  Lines of one colour and direction that share pixels all
  // print: on the screen they are one, on the page each lies at its place.
  for (auto it = frame.lines.rbegin(); it != frame.lines.rend(); ++it) {
    const RecordedLine& line = *it;
    const ExactTrace trace{line.x1, line.y1, static_cast<double>(line.x2) - line.x1,
                           static_cast<double>(line.y2) - line.y1, 0};
    // A page-only line is not looked up on the screen and claims no pixels.
    if (line.pageOnly) {
      RecordedRun run;
      run.x1 = trace.x(0), run.y1 = trace.y(0);
      run.x2 = line.x2 + 0.5, run.y2 = line.y2 + 0.5;
      run.kind = run.x1 == run.x2 && run.y1 == run.y2 ? RecordedRun::Kind::dot
                                                      : RecordedRun::Kind::solid;
      run.colour = line.colour;
      run.role = line.role;
      runs.push_back(run);
      continue;
    }
    const std::int64_t sx = roundPixel(line.x1), sy = roundPixel(line.y1);
    const std::int64_t ex = roundPixel(line.x2), ey = roundPixel(line.y2);
    const std::uint8_t direction = directionOf(sx, sy, ex, ey);
    ExactTrace exact = trace;
    exact.steps = std::max(ex - sx, sy > ey ? sy - ey : ey - sy);
    StretchCollector collector(exact, line, runs);
    traceLine(sx, sy, ex, ey, [&](std::int64_t step, std::int64_t x, std::int64_t y) {
      if (((line.mask >> (15 - (step & 15))) & 1) == 0) return;
      if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
        collector.hidden();
        return;
      }
      const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
      // Both tests are needed: the direction bit alone may stem from a line of another colour, the
      // colour alone from something else drawn there.
      const bool shows = (frame.marks[i] & direction) != 0 && frame.pixels[i] == line.colour;
      if (!shows) {
        collector.hidden();
        return;
      }
      // Must come before the direction is added: zero bits mark the first claim, which is the
      // newest line's. Older lines still add their directions but leave the role as it is.
      if (claims.directions[i] == 0) claims.roles[i] = line.role;
      claims.directions[i] |= direction;
      collector.visible(step);
    });
    collector.close();
  }
  mergeDoubledLines(runs);
  return runs;
}

}  // namespace nb
