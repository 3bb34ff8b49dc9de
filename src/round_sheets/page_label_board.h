// SPDX-License-Identifier: GPL-2.0-or-later
// The typeset page's own labels of the round papers (display/page_label.h):
// placed in the page's millimetres, turned along their lines where that
// reads best, clear of each other and of every line that must stay whole.
//
// The screen's bitmap labels stay as they are; these replace them on
// typeset pages, where type at a constant size in millimetres finds room
// the screen's pixels have not.  A label's ground of paper covers the thin
// lines under it; main lines, frames and scale lines are marks on the
// board, which no label's ground comes near.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "display/display_list.h"
#include "display/page_label.h"
#include "export/type_text.h"
#include "round_sheets/round_labels.h"

namespace nb {

// A chart whose screen pixel is this long on the page or longer (A4
// landscape and larger papers) sets its labels at the sheets' sizes; a
// smaller chart (A5, a portrait page, wide margins) sets them smaller in
// proportion, as small bought charts do, down to kSmallestLabelCap_mm, so
// its numbers keep their places between the lines.
inline constexpr double kFullSizePixel_mm = 0.39;
inline constexpr double kSmallestLabelCap_mm = 1.2;

// The capitals' heights of the page labels on a chart whose screen pixel
// is `mm_per_px` long, by the sheets' rule for typeset texts
// (sheetCapHeight_mm): the numbers of a grid's lines as the small labels
// of the round papers, the numbers of scales (ticked rings and the radial
// scales), which stand closer together, a tenth smaller, and a title over
// its chart as titles (at one size on every paper).
inline double gridLabelCap_mm(double mm_per_px) {
  const double full = sheetCapHeight_mm(TextStyle::slot32, 0);
  return std::max(kSmallestLabelCap_mm, full * std::min(1.0, mm_per_px / kFullSizePixel_mm));
}
inline double scaleNumberCap_mm(double mm_per_px) { return 0.9 * gridLabelCap_mm(mm_per_px); }
inline double titleCap_mm() { return sheetCapHeight_mm(TextStyle::grid, text_hint::kTitle); }
// Between a label's ground and the ink of a line it keeps clear of.
inline constexpr double kLabelClearance_mm = 0.05;
// Between the grounds of two labels: numbers in a row along one line would
// otherwise read as one ("-0,6-1,8").  The radial scales' numbers, in one
// row by nature, keep as much ("20 30" a third of a millimetre apart reads
// as 2030).
inline constexpr double kLabelSpacing_mm = 0.6, kScaleNumberSpacing_mm = 0.6;

// The smallest screen pixel on the page a board measures on (A5 has 0.27
// mm; below this a sheet sets no page labels of its own).
inline constexpr double kSmallestPagePixel_mm = 0.01;

class PageLabelBoard {
 public:
  // `mm_per_px`: the length of one screen pixel on the page.
  explicit PageLabelBoard(double mm_per_px) : mm_per_px_(mm_per_px) {}

  // A line `width_mm` wide, from (x1, y1) to (x2, y2) in screen pixels.
  // `keep`: every label keeps clear of it; otherwise only the label it
  // belongs to (its number as `own`), which stands beside it, not on it.
  int addSegment(double x1, double y1, double x2, double y2, double width_mm, bool keep = true);
  // A circle or arc about (cx, cy), from `from_deg` counter-clockwise by
  // `sweep_deg` (screen angles).
  int addArc(double cx, double cy, double radius, double from_deg, double sweep_deg,
             double width_mm, bool keep = true);
  // The room between a label placed from now on and those placed before
  // (kLabelSpacing_mm unless set).
  void setSpacing(double mm) { spacing_mm_ = mm; }
  // A screen rectangle no label's ground may reach (a text every page
  // keeps, such as the title).
  void addKeepOut(const LabelBox& box);

  // True when the label's ground stays on the screen's picture, off every
  // placed label's ground and off every mark kept by all and mark `own`.
  bool fits(const PageLabel& label, int own = -1) const;
  bool place(const PageLabel& label, int own = -1);
  // Places the first of the candidates that fits; false when none does.
  bool placeFirst(const std::vector<PageLabel>& candidates, int own = -1);

  // True when a line `width_mm` wide from (x1, y1) to (x2, y2) keeps
  // clear of every placed label's ground (a leader to a label).
  bool segmentClear(double x1, double y1, double x2, double y2, double width_mm) const;

  const std::vector<PageLabel>& labels() const { return labels_; }
  double mmPerPx() const { return mm_per_px_; }
  // Half the label's ground across its reading direction, from the middle
  // of its text box, in screen pixels (the larger side).
  double halfHeight_px(const PageLabel& label) const;
  double halfWidth_px(const PageLabel& label) const;

 private:
  struct Mark {
    bool arc = false, keep = true;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double cx = 0, cy = 0, radius = 0, from = 0, sweep = 0;
    double width_mm = 0;
  };
  // A label's ground as a box in its own frame (pixels).
  struct Box {
    double cx = 0, cy = 0;   // the text box's middle
    double dx = 1, dy = 0;   // the reading direction, on the screen
    double left = 0, right = 0, bottom = 0, top = 0;  // along it and up from it
  };
  Box boxOf(const PageLabel& label) const;
  bool crosses(const Mark& mark, const Box& box) const;
  double mm_per_px_;
  double spacing_mm_ = kLabelSpacing_mm;
  std::vector<Mark> marks_;
  std::vector<Box> keepOut_;
  std::vector<Box> placed_;
  std::vector<PageLabel> labels_;
};

// A label of `utf8` in `colour`, `cap_mm` high, with the middle of its text
// box at (x, y) and reading at `angle_deg`.
PageLabel pageLabel(std::string_view utf8, int colour, double cap_mm, double x, double y,
                    double angle_deg = 0);

// The reading angle of a direction, turned by half a turn where it would
// read downwards or upside down: into (-90, 90].
double readingAngle_deg(double deg);

// Lists the placed labels for typeset pages.
void listPageLabels(Display& display, const PageLabelBoard& board);

}  // namespace nb
