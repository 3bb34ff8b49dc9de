// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_replay.h"

#include <algorithm>

#include "display/cell_font.h"
#include "export/arc_runs.h"
#include "export/label_type.h"
#include "export/line_runs.h"
#include "export/recorded_runs.h"

namespace nb {
namespace {

// The roles count heavy 0, main 1, thin 2, so taking the step off moves towards the darker shade.
// A thin line with step 1 gets 2 - 1 = 1, main's shade; the result stops at 0, so heavy lines of
// several colours all share heavy's shade. Where chartPaperColour has no value, the line keeps its
// screen ink.
std::uint32_t lineRgb(const ReplayInks& inks, int colour, LineRole role) {
  const int step = inks.shadeStep[static_cast<int>(role)][colour & 15];
  const auto shade = static_cast<LineRole>(std::max(static_cast<int>(role) - step, 0));
  return chartPaperColour(inks.printColours, shade).value_or(inks.colours.ink[colour & 15]);
}

// The stroke's role is not set here; closeStrokes adds it for runs that come from the list.
PageStroke strokeOf(const RecordedRun& run, double width_pt, const ReplayInks& inks,
                    std::uint32_t rgb) {
  PageStroke stroke;
  stroke.x1 = run.x1, stroke.y1 = run.y1, stroke.x2 = run.x2, stroke.y2 = run.y2;
  const double dx = run.x2 - run.x1, dy = run.y2 - run.y1;
  // A pixel along the line and across it, on the page.
  const double pixel_pt = pixelAlong_pt(dx, dy, inks.pixel_pt, inks.pixelHeight_pt);
  // (-dy, dx) is the run's direction turned a quarter, so this measures the step from one doubled
  // line to the next. With a width of 0.3 pt, two lines and 0.5 pt across, the stroke is 0.3 + 1 *
  // 0.5 = 0.8 pt wide.
  const double across_pt = pixelAlong_pt(-dy, dx, inks.pixel_pt, inks.pixelHeight_pt);
  // n lines one pixel apart print as one of their joint width.
  stroke.width_pt = width_pt + (run.lines - 1) * across_pt;
  stroke.rgb = rgb;
  switch (run.kind) {
    case RecordedRun::Kind::solid:
      stroke.kind = PageStroke::Kind::solid;
      // Like a square cap of a one-line width, never past the end pixel.
      stroke.extend_pt = std::min(width_pt, pixel_pt) / 2;
      break;
    case RecordedRun::Kind::dotted:
      stroke.kind = PageStroke::Kind::dotted;
      stroke.pitch_px = run.pitch_px;
      break;
    case RecordedRun::Kind::dot:
      stroke.kind = PageStroke::Kind::dot;
      break;
  }
  return stroke;
}

// An arc run reduced to a dot carries its place in cx and cy, which become both ends of a stroke
// without length.
PageStroke strokeOf(const ArcRun& run, double width_pt, std::uint32_t rgb) {
  PageStroke stroke;
  stroke.width_pt = width_pt;
  stroke.rgb = rgb;
  if (run.kind == ArcRun::Kind::dot) {
    stroke.kind = PageStroke::Kind::dot;
    stroke.x1 = stroke.x2 = run.cx;
    stroke.y1 = stroke.y2 = run.cy;
    return stroke;
  }
  stroke.kind = PageStroke::Kind::arc;
  stroke.cx = run.cx, stroke.cy = run.cy, stroke.radius = run.radius;
  stroke.from_deg = run.from_deg, stroke.sweep_deg = run.sweep_deg;
  // Solid and dotted arcs share one stroke kind; a pitch of 0 is what marks the solid one.
  stroke.pitch_px = run.kind == ArcRun::Kind::dotted ? run.pitch_px : 0;
  return stroke;
}

// Heavy lines last, so they lie on top.
int weightRank(LineRole role) {
  // The ranks run against LineRole's own values, where heavy is 0, so sorting by the bare enum
  // value would put heavy lines underneath.
  switch (role) {
    case LineRole::thin: return 0;
    case LineRole::main: return 1;
    case LineRole::heavy: return 2;
  }
  return 1;
}

// Pixel runs as rectangles: runs of equal extent on neighbouring rows
// become one.  `runs` in the order of rows.
void rectsOfRuns(const PixelRun* runs, std::size_t count, std::vector<PixelRect>& out) {
  // Rectangles still open on the previous row, indices into `out`.
  std::vector<std::size_t> open, next;
  // With -1 a first run on row 0 counts as following on, but `next` is still empty then, so it
  // opens a new rectangle. Rectangles left in `out` by earlier calls are not in `open` and cannot
  // grow, which keeps separate glyphs apart.
  int row = -1;
  for (std::size_t k = 0; k < count; ++k) {
    const PixelRun& run = runs[k];
    if (run.y != row) {
      // Only rectangles touched on the row directly above stay open; a skipped row closes them
      // all. `next` gathers those that reach the current row.
      open = run.y == row + 1 ? next : std::vector<std::size_t>{};
      next.clear();
      row = run.y;
    }
    // xTo is the run's last pixel, not the one after it: 2 to 4 is 3 wide.
    const auto width = static_cast<std::int16_t>(run.xTo - run.xFrom + 1);
    bool grown = false;
    for (std::size_t o : open) {
      PixelRect& rect = out[o];
      // Runs 2..4 on rows 3 and 4 give one rectangle at (2, 3), 3 wide and 2 high; a run 2..5 on
      // row 4 would start its own. The test on the lower edge also keeps a rectangle from growing
      // twice in one row.
      if (rect.x == run.xFrom && rect.width == width && rect.y + rect.height == run.y) {
        ++rect.height;
        next.push_back(o);
        grown = true;
        break;
      }
    }
    if (!grown) {
      next.push_back(out.size());
      out.push_back(PixelRect{run.xFrom, run.y, width, 1});
    }
  }
}

// Collects lines and arcs until something else is drawn, then writes them as one strokes item.
// Whatever adds another kind of item must call closeStrokes first, or the waiting lines would land
// above it. Each item points into the vector of its kind, and a fill or text item at the end of
// `items` belongs to the last entry of `fills` or `texts`; the merging of neighbours relies on
// that.
class Replay {
 public:
  Replay(const ReplayInks& inks, PagePicture& picture) : inks_(inks), picture_(picture) {}

  // `order` is the item's place in the display list; it settles which of two runs of equal weight
  // lies on top.
  void line(const RecordedLine& line, std::uint32_t order) {
    openStrokes();
    wholeLineRuns(line, order, lineRuns_);
  }
  void arc(const RecordedArc& arc, std::uint32_t order) {
    openStrokes();
    wholeArcRuns(arc, order, arcRuns_);
  }
  // Runs found from a screen's pixels (the ground after a restart), at
  // their pixels' centres, at the main weight, before everything listed.
  void pixelLines(const std::vector<LineRun>& runs) {
    openStrokes();
    for (const LineRun& run : runs) {
      RecordedRun out;
      out.lines = run.lines;
      out.colour = run.colour;
      // One line at 10 has its middle at 10.5; two lines at 10 and 11 have it at 11.0, the edge
      // they share. Along the run, pixels 5 to 9 become 5.5 to 9.5, and strokeOf lengthens solid
      // runs at the ends.
      const double middle = run.across + run.lines / 2.0;
      const double from = run.from + 0.5, to = run.to + 0.5;
      out.x1 = run.vertical ? middle : from;
      out.x2 = run.vertical ? middle : to;
      out.y1 = run.vertical ? from : middle;
      out.y2 = run.vertical ? to : middle;
      out.kind = run.kind == LineRun::Kind::solid    ? RecordedRun::Kind::solid
                 : run.kind == LineRun::Kind::dotted ? RecordedRun::Kind::dotted
                                                     : RecordedRun::Kind::dot;
      out.pitch_px = 2;
      pixelRuns_.push_back(out);
    }
  }

  void fill(std::uint32_t rgb, const PixelRect& rect) {
    PageFill& fill = openFill(rgb);
    fill.rects.push_back(rect);
  }
  // `runs` must come sorted by row, as rectsOfRuns needs. The fill is opened as bounded, so it
  // does not join a plain fill of the same colour.
  void floodRuns(std::uint32_t rgb, const PixelRun* runs, std::size_t count) {
    PageFill& fill = openFill(rgb, true);
    rectsOfRuns(runs, count, fill.rects);
  }

  void cell(const ListedCell& cell) {
    // This has to come before the look at the last item: lines drawn since the previous cell must
    // end its text, or this cell would be joined to a text lying under them.
    closeStrokes();
    const std::uint32_t ink = inks_.colours.ink[cell.foreground & 15];
    const std::uint32_t ground = inks_.colours.ink[cell.background & 15];
    PageText* text = nullptr;
    if (!picture_.items.empty() && picture_.items.back().kind == PageItem::Kind::text) {
      PageText& last = picture_.texts.back();
      // A cell joins the last text only if colours and hint agree and it stands directly right of
      // that text's last cell. A gap, another row or a cell written over again starts a new text.
      if (last.grid && last.rgb == ink && last.groundRgb == ground && last.hint == cell.hint &&
          !last.cells.empty() &&
          last.cells.back().row == cell.row && last.cells.back().column + 1 == cell.column) {
        text = &last;
      }
    }
    if (text == nullptr) {
      PageText fresh;
      fresh.grid = true;
      fresh.rgb = ink;
      fresh.groundRgb = ground;
      fresh.hint = cell.hint;
      text = &pushText(std::move(fresh));
    }
    text->cells.push_back(cell);
    // The ground of neighbouring cells is one rectangle.
    if (!text->ground.empty() && text->ground.back().x + text->ground.back().width == cell.left) {
      // Cells at 16 and 24 give one ground from 16, 16 pixels wide.
      text->ground.back().width = static_cast<std::int16_t>(text->ground.back().width + 8);
    } else {
      text->ground.push_back(PixelRect{cell.left, cell.top, 8, 16});
    }
    // A row of 8 pixels holds at most 4 separate runs, as when every second pixel is set, so 16 *
    // 4 is enough for any glyph.
    PixelRun runs[16 * 4];
    std::size_t count = 0;
    for (int r = 0; r < 16; ++r) {
      // The highest bit is the leftmost pixel: a row of 0x3C sets columns 2 to 5 and gives one
      // run.
      const unsigned bits = kCellFont[cell.code][r];
      for (int c = 0; c < 8;) {
        if ((bits & (0x80u >> c)) == 0) {
          ++c;
          continue;
        }
        int end = c;
        while (end + 1 < 8 && (bits & (0x80u >> (end + 1))) != 0) ++end;
        if (count < std::size(runs)) {
          runs[count++] = PixelRun{static_cast<std::int16_t>(cell.top + r),
                                   static_cast<std::int16_t>(cell.left + c),
                                   static_cast<std::int16_t>(cell.left + end)};
        }
        c = end + 1;
      }
    }
    rectsOfRuns(runs, count, text->glyphs);
  }

  void fontText(const ListedFontText& listed, const PixelRun* runs) {
    closeStrokes();
    PageText text;
    text.font = listed;
    text.hint = listed.hint;
    text.rgb = inks_.colours.ink[listed.colour & 15];
    // Glyph by glyph, row by row: each glyph's runs are in the order of rows.
    std::size_t from = 0;
    // A row number that falls back marks the next glyph: rows 4, 5, 6, 4, 5 split after the third
    // run. Each part is then in row order, as rectsOfRuns requires. The step at k == runCount
    // hands over the last part; with no runs the loop does not start, and the text is added
    // without glyphs.
    for (std::size_t k = 1; k <= listed.runCount; ++k) {
      if (k == listed.runCount || runs[k].y < runs[k - 1].y) {
        rectsOfRuns(runs + from, k - from, text.glyphs);
        from = k;
      }
    }
    pushText(std::move(text));
  }

  void pageLabel(const PageLabel& label) {
    closeStrokes();
    PageLabelType out = pageLabelType(label, picture_.mapping, inks_.colours);
    // A label without glyphs adds no item, but the lines before it have already been closed into
    // theirs.
    if (out.type.glyphs.empty()) return;
    picture_.items.push_back(PageItem{PageItem::Kind::label,
                                      static_cast<std::uint32_t>(picture_.labels.size()), 1});
    picture_.labels.push_back(std::move(out));
  }

  // Needed after the last item: lines and arcs still waiting reach the picture only through
  // closeStrokes.
  void finish() { closeStrokes(); }

 private:
  void openStrokes() {
    // The buffers are emptied only when a new run starts, so lines, arcs and pixel runs drawn one
    // after another gather in them.
    if (!strokesOpen_) {
      strokesOpen_ = true;
      lineRuns_.clear();
      arcRuns_.clear();
      pixelRuns_.clear();
    }
  }

  // Ends the current run of lines and arcs: doubled lines merged, heavier
  // over lighter, otherwise in drawing order.
  void closeStrokes() {
    if (!strokesOpen_) return;
    strokesOpen_ = false;
    // Merging comes before the entries are made, since they hold indices into these vectors.
    mergeDoubledLines(lineRuns_);
    mergeDoubledLines(pixelRuns_);
    struct Entry {
      int rank;
      std::uint32_t order;
      bool arc;
      std::size_t index;
    };
    std::vector<Entry> entries;
    entries.reserve(lineRuns_.size() + arcRuns_.size());
    for (std::size_t k = 0; k < lineRuns_.size(); ++k) {
      entries.push_back({weightRank(lineRuns_[k].role), lineRuns_[k].order, false, k});
    }
    for (std::size_t k = 0; k < arcRuns_.size(); ++k) {
      entries.push_back({weightRank(arcRuns_[k].role), arcRuns_[k].order, true, k});
    }
    // A thin line of order 5, a main one of order 4 and a heavy one of order 3 are stroked in that
    // sequence. One listed line may give several runs of the same order; the stable sort leaves
    // them as they were found.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
    const auto first = static_cast<std::uint32_t>(picture_.strokes.size());
    const double main_pt = inks_.width_pt[static_cast<int>(LineRole::main)];
    // Pixel runs have no place in the list and come from the screen before it, so they are stroked
    // first and stay out of the sorting.
    for (const RecordedRun& run : pixelRuns_) {
      picture_.strokes.push_back(
          strokeOf(run, main_pt, inks_, lineRgb(inks_, run.colour, LineRole::main)));
    }
    for (const Entry& entry : entries) {
      if (entry.arc) {
        const ArcRun& run = arcRuns_[entry.index];
        picture_.strokes.push_back(strokeOf(run, inks_.width_pt[static_cast<int>(run.role)],
                                            lineRgb(inks_, run.colour, run.role)));
        // The typesetting step (page_type.cpp) reads the role to tell thin lines from those a
        // label must move off.
        picture_.strokes.back().role = run.role;
      } else {
        const RecordedRun& run = lineRuns_[entry.index];
        picture_.strokes.push_back(strokeOf(run, inks_.width_pt[static_cast<int>(run.role)],
                                            inks_, lineRgb(inks_, run.colour, run.role)));
        picture_.strokes.back().role = run.role;
      }
    }
    const auto count = static_cast<std::uint32_t>(picture_.strokes.size()) - first;
    // The item covers the strokes from `first` on, so nothing else may be added to `strokes` while
    // this run is written.
    if (count > 0) picture_.items.push_back(PageItem{PageItem::Kind::strokes, first, count});
  }

  // The reference returned points into `fills` and holds only until the next fill is added, so
  // callers use it at once.
  PageFill& openFill(std::uint32_t rgb, bool bounded = false) {
    closeStrokes();
    // Fills of one colour one after another paint as one.
    if (!picture_.items.empty() && picture_.items.back().kind == PageItem::Kind::fill &&
        picture_.fills.back().rgb == rgb && picture_.fills.back().bounded == bounded) {
      return picture_.fills.back();
    }
    picture_.items.push_back(PageItem{PageItem::Kind::fill,
                                      static_cast<std::uint32_t>(picture_.fills.size()), 1});
    picture_.fills.push_back(PageFill{rgb, {}, bounded});
    return picture_.fills.back();
  }

  PageText& pushText(PageText text) {
    // The index is taken before the text is added, so it is the new text's own. As with fills, the
    // returned reference lasts only until the next one is pushed.
    picture_.items.push_back(PageItem{PageItem::Kind::text,
                                      static_cast<std::uint32_t>(picture_.texts.size()), 1});
    picture_.texts.push_back(std::move(text));
    return picture_.texts.back();
  }

  // Both are references: the inks and the picture must outlive the replay.
  const ReplayInks& inks_;
  PagePicture& picture_;
  bool strokesOpen_ = false;
  std::vector<RecordedRun> lineRuns_, pixelRuns_;
  std::vector<ArcRun> arcRuns_;
};

}  // namespace

// With chart-paper colours the lines of one role share one shade, which
// would merge families the screen tells apart by colour (the reactance
// paper's inductance and capacitance diagonals among its grid's thin
// lines): the commonest colour of a role keeps the role's shade, each
// further colour (by count) prints one shade darker than the one before.
void stepShadesByColour(const DisplayList& list, ReplayInks& inks) {
  // Screen colours already tell the families apart, so the steps stay as they were given.
  if (inks.printColours == PrintColours::screen) return;
  long counts[kLineRoles][16] = {};
  for (const RecordedLine& line : list.lines) ++counts[static_cast<int>(line.role)][line.colour & 15];
  for (const RecordedArc& arc : list.arcs) ++counts[static_cast<int>(arc.role)][arc.colour & 15];
  for (int role = 0; role < kLineRoles; ++role) {
    int order[16];
    for (int c = 0; c < 16; ++c) order[c] = c;
    // Colours with equal counts stay in number order, so the same list gives the same shades each
    // time.
    std::stable_sort(std::begin(order), std::end(order),
                     [&](int a, int b) { return counts[role][a] > counts[role][b]; });
    // Thin lines with 40 in colour 2, 12 in colour 4 and 3 in colour 9 get steps 0, 1 and 2, which
    // lineRgb prints in the thin, main and heavy shades. Colours the role does not use are left
    // alone.
    for (int rank = 0; rank < 16 && counts[role][order[rank]] > 0; ++rank) {
      inks.shadeStep[role][order[rank]] = static_cast<std::uint8_t>(rank);
    }
  }
}

// Only the ground is reset; items are added to those the picture already holds. Its mapping must
// be set beforehand, since page labels are laid out with it.
void replayDisplayList(const Frame& frame, const ReplayInks& given, PagePicture& picture) {
  // A copy, because the shade steps are worked out for this frame and the caller's inks stay
  // unchanged.
  ReplayInks inks = given;
  stepShadesByColour(frame.list, inks);
  const DisplayList& list = frame.list;
  const PageColours& colours = inks.colours;
  picture.rgb.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, colours.ink[0]);
  Replay replay(inks, picture);
  if (list.fromSnapshot()) {
    // The screen when the list started again: its pixels, the line pixels
    // as what they cover, and those lines stroked from their pixels.
    for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
      const std::uint8_t mark = list.baseMarks[i];
      const std::uint8_t colour = list.basePixels[i] & 15;
      // A stroked pixel takes the colour its mark keeps in the upper bits, because the line itself
      // is drawn again as a stroke; left in the ground it would show twice, once as coarse pixels.
      picture.rgb[i] = strokedPixel(mark)            ? colours.area[mark >> pixel_mark::kUnderShift]
                       : (mark & pixel_mark::kFill) ? colours.area[colour]
                                                    : colours.ink[colour];
    }
    // This leaves the strokes open, so lines at the start of the list join the same run and lie
    // over these.
    replay.pixelLines(findLineRuns(list.basePixels.data(), list.baseMarks.data()));
  }
  std::uint32_t order = 0;
  const PageSet skipped = inks.typeset ? PageSet::screen : PageSet::typeset;
  for (const ListedItem& item : list.items) {
    // Skipped items count too; the gaps do no harm, since only the sequence matters.
    ++order;
    if (item.set == skipped) continue;
    switch (item.kind) {
      case ListedKind::line: replay.line(list.lines[item.index], order); break;
      case ListedKind::arc: replay.arc(list.arcs[item.index], order); break;
      case ListedKind::fill: {
        const ListedFill& fill = list.fills[item.index];
        replay.fill(colours.area[fill.colour & 15],
                    PixelRect{fill.left, fill.top, static_cast<std::int16_t>(fill.right - fill.left),
                              static_cast<std::int16_t>(fill.bottom - fill.top)});
        break;
      }
      case ListedKind::flood: {
        const ListedFlood& flood = list.floods[item.index];
        // The fill's runs, sorted into rows for the rectangles.
        std::vector<PixelRun> runs(list.runs.begin() + flood.firstRun,
                                   list.runs.begin() + flood.firstRun + flood.runCount);
        std::sort(runs.begin(), runs.end(), [](const PixelRun& a, const PixelRun& b) {
          return a.y != b.y ? a.y < b.y : a.xFrom < b.xFrom;
        });
        replay.floodRuns(colours.area[flood.colour & 15], runs.data(), runs.size());
        break;
      }
      case ListedKind::point: {
        const ListedPoint& point = list.points[item.index];
        replay.fill(colours.ink[point.colour & 15], PixelRect{point.x, point.y, 1, 1});
        break;
      }
      case ListedKind::cell: replay.cell(list.cells[item.index]); break;
      case ListedKind::fontText: {
        const ListedFontText& text = list.texts[item.index];
        replay.fontText(text, list.runs.data() + text.firstRun);
        break;
      }
      case ListedKind::pageLabel: replay.pageLabel(list.pageLabels[item.index]); break;
    }
  }
  replay.finish();
}

}  // namespace nb
