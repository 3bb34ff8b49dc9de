// SPDX-License-Identifier: GPL-2.0-or-later
// Small labels of the round chart papers, in font 32 (8 pixels high), and
// the board that keeps them clear of each other and of the lines they do
// not belong to.
//
// A label stands on a cleared ground: the fine lines under it (the thin,
// unlabelled ones of the page's grid) stop at its edge, on the screen and
// on the page, as on printed chart paper.  Lines that must stay whole (the
// labelled circles, main lines, frames, band circles) are marks on the
// board: a label they would cross is moved to the next place offered, or
// left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "item_common/program.h"

namespace nb {

// A rectangle on the screen in pixel units: the pixels from left to right
// and top to bottom, edges included as whole pixels (left 10, right 12 is
// three pixels wide).
struct LabelBox {
  double left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left || bottom < top; }
};

// A label as drawn: code page 437 text with its cell's top-left pixel at
// (x, y), and the box of its ink (the glyph pixels' bounds).
struct PlacedLabel {
  std::string text;
  int x = 0, y = 0;
  int colour = 0;
  LabelBox ink;
  // Typeset pages set a label of their own in its place (page_label_board.h).
  bool typesetOwn = false;
};

// The glyph pixels' box of `text` drawn with its cell's top-left at (x, y).
LabelBox labelInk(std::string_view text, int x, int y);

// A scale value as a label: at most three decimals, no trailing zeros, a
// decimal comma ("0,1", "1,2", "10", "-20").
std::string labelNumber(double value);

// The labels of one sheet and the marks they keep clear of.
class LabelBoard {
 public:
  // A straight mark from (x1, y1) to (x2, y2), `width_px` wide.
  void addSegment(double x1, double y1, double x2, double y2, double width_px = 1);
  // A circle or arc mark about (cx, cy), from `from_deg` counter-clockwise
  // by `sweep_deg` (screen angles, 0 right, 90 up).
  void addArc(double cx, double cy, double radius, double from_deg, double sweep_deg,
              double width_px = 1);
  // A rectangle no label may overlap (a title row, a legend).
  void addKeepOut(const LabelBox& box);

  // True when `ink`, widened by the cleared ground's margin, stays off
  // every placed label's ground and every mark except the ones numbered
  // `own` and `also_own` (a label may stand on its own lines; -1: none),
  // and lies on the screen.
  bool fits(const LabelBox& ink, int own = -1, int also_own = -1) const;
  // Places the label if it fits; true when placed.
  bool place(const PlacedLabel& label, int own = -1, int also_own = -1);
  // Tries the top-left positions in turn and places the label at the first
  // that fits; false when none does (the label is left out).
  bool placeFirst(std::string_view text, int colour, const std::vector<std::pair<int, int>>& at,
                  int own = -1, int also_own = -1);

  // Labels placed from now on are marked typesetOwn (or no longer).
  void markTypesetOwn(bool own) { typesetOwn_ = own; }

  // The number the next mark added will get.
  int nextMark() const { return static_cast<int>(marks_.size()); }
  const std::vector<PlacedLabel>& labels() const { return labels_; }
  // The cleared grounds of the placed labels.
  std::vector<LabelBox> grounds() const;

 private:
  struct Mark {
    bool arc = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;               // segment
    double cx = 0, cy = 0, radius = 0, from = 0, sweep = 0;  // arc
    double width = 1;
  };
  bool crosses(const Mark& mark, const LabelBox& box) const;
  std::vector<Mark> marks_;
  std::vector<LabelBox> keepOut_;
  std::vector<PlacedLabel> labels_;
  bool typesetOwn_ = false;
};

// The length of one screen pixel on the page the sheet will print on, for
// a sheet whose axis unit is `unit_px` screen pixels: the unit the user
// chose, else the fitted page's.
double pagePixel_mm(const Program& program, double unit_px);

// The sheet's title on the screen: row 1 from column 2, cut to that row so
// it never runs into the paper under it.
void printSheetTitle(Program& program, const std::string& title);
// The cells that title covers (empty for no title).
LabelBox sheetTitleBox(const std::string& title);

// The ground a label clears: its ink box and this many pixels round it.
inline constexpr int kLabelGround_px = 1;
LabelBox labelGround(const LabelBox& ink);

// Clears the label's ground on the screen, then draws it.
void drawPlacedLabel(Program& program, const PlacedLabel& label);

// The labels' top-left positions so that the ink's centre lies at (x, y),
// or its nearest edge `gap_px` outside the circle of `radius` about (cx,
// cy) in the direction `deg` (the support of the ink box in that
// direction).
std::pair<int, int> labelCentredAt(std::string_view text, double x, double y);
std::pair<int, int> labelOutside(std::string_view text, double cx, double cy, double radius,
                                 double deg, double gap_px);

// Records a circle or arc for the page only, leaving out the parts that
// pass through any of `grounds` (the labels' cleared grounds).
void recordPageArcClear(Display& display, const std::vector<LabelBox>& grounds, double cx,
                        double cy, double radius, double from_deg, double sweep_deg, int colour,
                        LineRole role);
// Draws a circle or arc on the screen (recorded for the page as drawArc
// does) or, when `page_only`, records it for the page around the grounds.
void drawFineArc(Display& display, const std::vector<LabelBox>& grounds, bool page_only,
                 double cx, double cy, double radius, double from_deg, double sweep_deg,
                 int colour, LineRole role);
// The same for a straight line.
void drawFineLine(Display& display, const std::vector<LabelBox>& grounds, bool page_only,
                  double x1, double y1, double x2, double y2, int colour, LineRole role);

// A line or arc of the sheet, kept until the labels are placed: a sheet
// collects its fine lines, places its labels, then draws the lines so the
// page-only ones leave the labels' grounds free.
struct FineMark {
  bool arc = false;
  double a = 0, b = 0, c = 0, d = 0, e = 0;  // x1 y1 x2 y2, or cx cy radius from sweep
  int colour = 0;
  LineRole role = LineRole::thin;
  bool pageOnly = false;
};
void drawFineMarks(Display& display, const std::vector<LabelBox>& grounds,
                   const std::vector<FineMark>& marks);

}  // namespace nb
