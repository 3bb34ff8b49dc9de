// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/line_runs.h"

#include "display/line_trace.h"


namespace nb {
namespace {

// One direction: `length` pixels along a line, `count` lines across.
struct Axis {
  bool vertical;
  int length, count;
  std::uint8_t bit;
  int index(int along, int across) const {
    return vertical ? along * kScreenWidth + across : across * kScreenWidth + along;
  }
};

// The marks of the pixels, less the directions recorded lines print.
struct Marks {
  const std::uint8_t* marks;
  const std::vector<std::uint8_t>* claimed;
  std::uint8_t operator[](int i) const {
    return claimed ? static_cast<std::uint8_t>(marks[i] & ~(*claimed)[i]) : marks[i];
  }
};

// The runs of one line (row or column) `across`, before merging.
void runsOfLine(const std::uint8_t* pixels, const Marks& marks, const Axis& axis, int across,
                std::vector<LineRun>& out) {
  auto on = [&](int along, int colour) {
    const int i = axis.index(along, across);
    return (marks[i] & axis.bit) != 0 && pixels[i] == colour;
  };
  int along = 0;
  while (along < axis.length) {
    const int i = axis.index(along, across);
    if ((marks[i] & axis.bit) == 0) {
      ++along;
      continue;
    }
    const int colour = pixels[i];
    int end = along;
    while (end + 1 < axis.length && on(end + 1, colour)) ++end;
    LineRun run;
    run.vertical = axis.vertical;
    run.across = across;
    run.from = along;
    run.to = end;
    run.colour = colour;
    if (end > along) {
      run.kind = LineRun::Kind::solid;
    } else {
      // Lone pixels two apart, each without a neighbour: a dotted run.
      while (end + 2 < axis.length && !on(end + 1, colour) && on(end + 2, colour) &&
             !(end + 3 < axis.length && on(end + 3, colour))) {
        end += 2;
      }
      run.to = end;
      run.kind = end > along ? LineRun::Kind::dotted : LineRun::Kind::dot;
    }
    out.push_back(run);
    along = end + 1;
  }
}

void findRuns(const std::uint8_t* pixels, const Marks& marks, const Axis& axis,
              std::vector<std::uint8_t>& covered, std::vector<LineRun>& runs) {
  // The previous line's runs that may grow (indices into `runs`, in the
  // order of `from`), and this line's.
  std::vector<std::size_t> open, next;
  std::vector<LineRun> line;
  for (int across = 0; across < axis.count; ++across) {
    line.clear();
    next.clear();
    runsOfLine(pixels, marks, axis, across, line);
    std::size_t o = 0;
    for (const LineRun& run : line) {
      if (run.kind == LineRun::Kind::dot) {
        // A pixel on both kinds of line is a dot only when neither direction
        // covers it: the horizontal pass leaves it to the vertical one.
        const std::uint8_t mark = marks[axis.index(run.from, across)];
        const bool both = (mark & pixel_mark::kHorizontal) && (mark & pixel_mark::kVertical);
        if (!axis.vertical && both) continue;
        if (axis.vertical && covered[axis.index(run.from, across)]) continue;
        runs.push_back(run);
        continue;
      }
      if (!axis.vertical) {
        for (int along = run.from; along <= run.to; ++along) covered[axis.index(along, across)] = 1;
      }
      // Both lists are in the order of `from`: one walk finds the match.
      while (o < open.size() && runs[open[o]].from < run.from) ++o;
      if (o < open.size()) {
        LineRun& previous = runs[open[o]];
        if (previous.from == run.from && previous.to == run.to && previous.kind == run.kind &&
            previous.colour == run.colour) {
          ++previous.lines;
          next.push_back(open[o]);
          continue;
        }
      }
      next.push_back(runs.size());
      runs.push_back(run);
    }
    open.swap(next);
  }
}

}  // namespace

std::vector<LineRun> findLineRuns(const Frame& frame, const std::vector<std::uint8_t>* claimed) {
  return findLineRuns(frame.pixels.data(), frame.marks.data(), claimed);
}

std::vector<LineRun> findLineRuns(const std::uint8_t* pixels, const std::uint8_t* pixel_marks,
                                  const std::vector<std::uint8_t>* claimed) {
  std::vector<LineRun> runs;
  std::vector<std::uint8_t> covered(kScreenWidth * kScreenHeight, 0);
  const Marks marks{pixel_marks, claimed};
  findRuns(pixels, marks, Axis{false, kScreenWidth, kScreenHeight, pixel_mark::kHorizontal},
           covered, runs);
  findRuns(pixels, marks, Axis{true, kScreenHeight, kScreenWidth, pixel_mark::kVertical}, covered,
           runs);
  return runs;
}

}  // namespace nb
