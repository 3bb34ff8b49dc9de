// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/line_runs.h"

#include "display/display.h"
#include "display/line_trace.h"


namespace nb {
namespace {

struct SlantedLine {
  std::int64_t sx, sy, ex, ey;
  std::uint16_t mask;
  std::uint8_t colour;
};

// The rounded trace of a recorded slanted line; mask 0 for any other line.
SlantedLine slantedLineOf(const RecordedLine& line) {
  SlantedLine out{roundPixel(line.x1), roundPixel(line.y1), roundPixel(line.x2),
                  roundPixel(line.y2), line.mask, line.colour};
  if (out.sx == out.ex || out.sy == out.ey) out.mask = 0;
  return out;
}

// One direction: `length` pixels along a line, `count` lines across.
struct Axis {
  bool vertical;
  int length, count;
  std::uint8_t bit;
  int index(int along, int across) const {
    return vertical ? along * kScreenWidth + across : across * kScreenWidth + along;
  }
};

// The runs of one line (row or column) `across`, before merging.
void runsOfLine(const Frame& frame, const Axis& axis, int across,
                std::vector<LineRun>& out) {
  auto on = [&](int along, int colour) {
    const int i = axis.index(along, across);
    return (frame.marks[i] & axis.bit) != 0 && frame.pixels[i] == colour;
  };
  int along = 0;
  while (along < axis.length) {
    const int i = axis.index(along, across);
    if ((frame.marks[i] & axis.bit) == 0) {
      ++along;
      continue;
    }
    const int colour = frame.pixels[i];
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

void findRuns(const Frame& frame, const Axis& axis, std::vector<std::uint8_t>& covered,
              std::vector<LineRun>& runs) {
  // The previous line's runs that may grow (indices into `runs`, in the
  // order of `from`), and this line's.
  std::vector<std::size_t> open, next;
  std::vector<LineRun> line;
  for (int across = 0; across < axis.count; ++across) {
    line.clear();
    next.clear();
    runsOfLine(frame, axis, across, line);
    std::size_t o = 0;
    for (const LineRun& run : line) {
      if (run.kind == LineRun::Kind::dot) {
        // A pixel on both kinds of line is a dot only when neither direction
        // covers it: the horizontal pass leaves it to the vertical one.
        const std::uint8_t mark = frame.marks[axis.index(run.from, across)];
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

std::vector<SlantedRun> findSlantedRuns(const Frame& frame, std::vector<std::uint8_t>& covered) {
  std::vector<SlantedRun> runs;
  for (const RecordedLine& recorded : frame.lines) {
    const SlantedLine line = slantedLineOf(recorded);
    if (line.mask == 0 || recorded.pageOnly) continue;
    const bool solid = line.mask == 0xFFFF;
    bool open = false;
    std::int64_t last_step = 0, first_x = 0, first_y = 0, last_x = 0, last_y = 0;
    auto close = [&] {
      if (!open) return;
      SlantedRun run;
      run.x1 = first_x + 0.5, run.y1 = first_y + 0.5;
      run.x2 = last_x + 0.5, run.y2 = last_y + 0.5;
      run.colour = line.colour;
      run.dot = first_x == last_x && first_y == last_y;
      runs.push_back(run);
      open = false;
    };
    traceLine(line.sx, line.sy, line.ex, line.ey,
              [&](std::int64_t step, std::int64_t x, std::int64_t y) {
                if (((line.mask >> (15 - (step & 15))) & 1) == 0) return;
                const bool shows = x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight &&
                                   (frame.marks[y * kScreenWidth + x] & pixel_mark::kSlanted) &&
                                   frame.pixels[y * kScreenWidth + x] == line.colour;
                if (!shows) {
                  close();
                  return;
                }
                covered[y * kScreenWidth + x] = 1;
                if (open && solid && step == last_step + 1) {
                  last_step = step, last_x = x, last_y = y;
                  return;
                }
                close();
                open = true;
                last_step = step, first_x = last_x = x, first_y = last_y = y;
              });
    close();
  }
  return runs;
}

std::vector<LineRun> findLineRuns(const Frame& frame) {
  std::vector<LineRun> runs;
  std::vector<std::uint8_t> covered(kScreenWidth * kScreenHeight, 0);
  findRuns(frame, Axis{false, kScreenWidth, kScreenHeight, pixel_mark::kHorizontal}, covered,
           runs);
  findRuns(frame, Axis{true, kScreenHeight, kScreenWidth, pixel_mark::kVertical}, covered, runs);
  return runs;
}

}  // namespace nb
