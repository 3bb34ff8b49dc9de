// SPDX-License-Identifier: GPL-2.0-or-later
// The display list: every drawing operation that reached the screen since it
// was cleared, in the order made, with its exact geometry and what it paints.
// The screen's pixels stay what they are; the list is what a fine page
// replays (a later item covers an earlier one only where it paints).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/page_label.h"

namespace nb {

// How heavily a line prints on a fine-line page; the screen shows every
// line alike.  heavy: frames and axes; main: decade boundaries, division
// lines, main graticule lines; thin: lines inside a decade, sub-divisions.
enum class LineRole : std::uint8_t { heavy, main, thin };
inline constexpr int kLineRoles = 3;

// A line as the drawing routine gave it, before rounding: the page strokes
// it at this exact place wherever its pixels still show.  Kept in the order
// drawLine traces it (from the end with the smaller rounded x; with equal x
// from the second point), so step i of its trace is i / steps of the way.
struct RecordedLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::uint16_t mask = 0xFFFF;  // drawLine's style mask, bit 15 first
  std::uint8_t colour = 0;
  LineRole role = LineRole::main;
  // A line for the page alone (no pixels on the screen, so nothing hides
  // it): lines too close together for the screen's pixels.
  bool pageOnly = false;
};
// Sheets record tens of lines, and at most about 2,300 (a line on every
// pixel row and column of two diagrams); lines past the bound print as
// their pixels, centred on them.
inline constexpr std::size_t kMaxRecordedLines = 4096;

// A circle or arc as the drawing routine gave it: centre and radius in
// screen coordinates, angles in degrees counter-clockwise on the screen from
// the right (0 right, 90 up), swept from `from_deg` by `sweep_deg` (0 < sweep
// <= 360; 360 is the whole circle).  The page strokes it as a true arc
// wherever its pixels still show.
struct RecordedArc {
  float cx = 0, cy = 0, radius = 0;
  float from_deg = 0, sweep_deg = 360;
  std::uint16_t mask = 0xFFFF;  // drawArc's style mask, bit 15 first
  std::uint8_t colour = 0;
  LineRole role = LineRole::main;
  // An arc for the page alone (no pixels on the screen): circles too close
  // together for the screen's pixels.
  bool pageOnly = false;
};
// A Smith chart with both grids and the radial scales records 1,033 arcs.
inline constexpr std::size_t kMaxRecordedArcs = 2048;

// What one listed item is; its `index` points into DisplayList's vector of
// its kind.
enum class ListedKind : std::uint8_t {
  line,      // drawLine, a drawBox edge, recordPageLine
  arc,       // drawArc, recordPageArc
  fill,      // fillBox
  flood,     // floodFill: the pixel runs it set (it has no other form)
  point,     // plotPoint, or putPixel outside a font text
  cell,      // one text-grid character (its whole 8 x 16 cell)
  fontText,  // one drawFontText call
  pageLabel, // a label for typeset pages alone (page_label.h)
};

// The pages an item prints on.  A sheet whose typeset pages carry labels of
// their own (turned, at sizes in millimetres, where the screen has no
// room) lists its screen labels for the other pages only, and the page's
// labels, with the lines drawn whole under them, for the typeset ones.
enum class PageSet : std::uint8_t {
  every,   // every page
  screen,  // pages that show the screen's texts: exact ones, --page-text pixels
  typeset, // fine pages that set their texts in type
};

struct ListedItem {
  ListedKind kind = ListedKind::line;
  std::uint32_t index = 0;
  PageSet set = PageSet::every;
};

// A horizontal run of pixels on one row, both ends included, on the screen.
struct PixelRun {
  std::int16_t y = 0, xFrom = 0, xTo = 0;
};

// A filled rectangle as it reached the screen: pixel edges (right and bottom
// one past the last pixel), clipped to the screen.
struct ListedFill {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  std::uint8_t colour = 0;
};

// The pixels one flood fill set, as runs DisplayList::runs[firstRun ...].
struct ListedFlood {
  std::uint8_t colour = 0;
  std::uint32_t firstRun = 0, runCount = 0;
};

struct ListedPoint {
  std::int16_t x = 0, y = 0;
  std::uint8_t colour = 0;
};

// What a drawing says of a text for the page that sets it in type (bits;
// the screen shows every text alike): a title is set larger than labels and
// centred where the screen's stands, a number written with the letter O
// for a zero reads 0 there, a right-aligned column keeps its right edges in
// line, and a Greek letter reads as one.
namespace text_hint {
inline constexpr std::uint8_t kTitle = 1;
inline constexpr std::uint8_t kDigits = 2;
inline constexpr std::uint8_t kAlignRight = 4;
// Code 0xE1, which code page 437 gives the sharp s and beta alike, is beta.
inline constexpr std::uint8_t kBeta = 8;
}  // namespace text_hint

// One character of the text grid: the glyph in `foreground`, every other
// pixel of the cell in `background` (colour number 0).
struct ListedCell {
  std::uint8_t row = 1, column = 1;  // counted from 1
  std::uint8_t code = 0;             // code page 437
  std::uint8_t foreground = 0, background = 0;
  // The cell in pixel edges: left = 8 (column - 1), top = 16 (row - 1),
  // right = left + 8, bottom = top + 16.
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  std::uint8_t hint = 0;  // text_hint bits of the printText that wrote it
};

// One drawFontText call.  Only the glyph pixels were set; they are the runs
// DisplayList::runs[firstRun ...] (those that reached the screen).
struct ListedFontText {
  std::int32_t x = 0, y = 0;  // the position as given (top left of the first cell)
  std::uint8_t colour = 0;
  std::int16_t slot = 0;      // 31, 32, 34 or 35
  std::int16_t spacing = 0;   // extra pixels after every character
  std::string text;           // code page 437, as given
  // The box of the glyph pixels set on the screen, pixel edges (right and
  // bottom one past the last pixel); left == right when none reached it.
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  // The screen row of the lowest row of the font's capitals ("H"): the
  // baseline a typeset text sits on.
  std::int32_t baselineRow = 0;
  std::uint32_t firstRun = 0, runCount = 0;
  std::uint8_t hint = 0;  // text_hint bits
  // Where its advance ends: x and the glyphs' widths and spacing.
  std::int32_t advanceRight = 0;
};

// Past the bound the list starts again from a picture of the screen as it
// stands (pixels and their line marks), and the items after it are listed
// on that picture; a scroll of the text grid does the same.  The busiest
// screens list a few thousand items (docs/printing.md).
inline constexpr std::size_t kMaxListedItems = 32768;
inline constexpr std::size_t kMaxListedRuns = 65536;

struct DisplayList {
  std::vector<ListedItem> items;
  std::vector<RecordedLine> lines;
  std::vector<RecordedArc> arcs;
  std::vector<ListedFill> fills;
  std::vector<ListedFlood> floods;
  std::vector<ListedPoint> points;
  std::vector<ListedCell> cells;
  std::vector<ListedFontText> texts;
  std::vector<PageLabel> pageLabels;
  std::vector<PixelRun> runs;
  // The picture the items are drawn on: empty for a cleared screen (every
  // pixel colour 0), otherwise 640 x 480 colour numbers and pixel_mark
  // bytes of the screen when the list last started again.
  std::vector<std::uint8_t> basePixels, baseMarks;

  bool fromSnapshot() const { return !basePixels.empty(); }
};

}  // namespace nb
