// SPDX-License-Identifier: GPL-2.0-or-later
// The display list kept beside the pixels (display_list.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "display/display.h"

namespace nb {

// Keeps a replayable record of the drawing beside the pixels. Routines that paint do so first,
// push the geometry into the vector of its kind, then call listItem, which fixes its place in the
// order. When a bound is passed the list starts again from a copy of pixels and marks, which is
// why painting has to come before listing. Between beginFontText and endFontText, putPixel
// collects runs instead of listing points.
void Display::clearList() {
  DisplayList& list = frame_.list;
  list.items.clear();
  list.lines.clear();
  list.arcs.clear();
  list.fills.clear();
  list.floods.clear();
  list.points.clear();
  list.cells.clear();
  list.texts.clear();
  list.pageLabels.clear();
  list.runs.clear();
  list.basePixels.clear();
  list.baseMarks.clear();
}

void Display::restartList() {
  clearList();
  DisplayList& list = frame_.list;
  list.basePixels.assign(frame_.pixels.begin(), frame_.pixels.end());
  list.baseMarks.assign(frame_.marks.begin(), frame_.marks.end());
}

void Display::listItem(ListedKind kind, std::size_t index) {
  DisplayList& list = frame_.list;
  // Each kind's vector grows with the items, so the items' bound holds for
  // all of them; lines, arcs and runs have their own.
  if (list.items.size() >= kMaxListedItems || list.lines.size() > kMaxRecordedLines ||
      list.arcs.size() > kMaxRecordedArcs || list.runs.size() > kMaxListedRuns) {
    // A painted item is already in the pixels, so the new picture holds it and no entry is added:
    // a painted 4,097th line survives in basePixels, not in lines.
    restartList();
    return;
  }
  list.items.push_back(ListedItem{kind, static_cast<std::uint32_t>(index),
                                  kind == ListedKind::pageLabel ? PageSet::typeset : pageSet_});
}

void Display::setPageSet(PageSet set) { pageSet_ = set; }

void Display::addPageLabel(const PageLabel& label) {
  DisplayList& list = frame_.list;
  // The size tests are negated ranges so that NaN is refused too; a ground of 0 passes, a capital
  // height of 0 does not.
  if (list.pageLabels.size() >= kMaxPageLabels || !std::isfinite(label.x) ||
      !std::isfinite(label.y) || !std::isfinite(label.angle_deg) ||
      !(label.capHeight_mm > 0 && label.capHeight_mm < 100) ||
      !(label.ground_mm >= 0 && label.ground_mm < 100)) {
    return;
  }
  list.pageLabels.push_back(label);
  listItem(ListedKind::pageLabel, list.pageLabels.size() - 1);
}

void Display::beginFontText(int y, int x, int colour, int slot, int spacing,
                            std::string_view text, int baseline_row) {
  ListedFontText item;
  item.x = x;
  item.y = y;
  item.colour = static_cast<std::uint8_t>(colour & 15);
  item.slot = static_cast<std::int16_t>(std::clamp(slot, -32768, 32767));
  item.spacing = static_cast<std::int16_t>(std::clamp(spacing, -32768, 32767));
  item.text = text;
  item.baselineRow = baseline_row;
  // Taking the hint resets it to 0, so it applies to this text alone.
  item.hint = std::exchange(nextTextHint_, std::uint8_t{0});
  item.firstRun = static_cast<std::uint32_t>(frame_.list.runs.size());
  frame_.list.texts.push_back(std::move(item));
  inFontText_ = true;
}

void Display::endFontText(std::int64_t pen_x) {
  if (!inFontText_) return;
  inFontText_ = false;
  DisplayList& list = frame_.list;
  ListedFontText& text = list.texts.back();
  text.advanceRight = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(pen_x, INT32_MIN, INT32_MAX));
  text.runCount = static_cast<std::uint32_t>(list.runs.size() - text.firstRun);
  if (text.runCount > 0) {
    // The box starts inside out so that the first run sets all four edges: one run on row 20 from
    // 8 to 15 gives left 8, top 20, right 16, bottom 21.
    int left = kScreenWidth, top = kScreenHeight, right = 0, bottom = 0;
    for (std::size_t k = text.firstRun; k < list.runs.size(); ++k) {
      const PixelRun& run = list.runs[k];
      left = std::min<int>(left, run.xFrom);
      right = std::max<int>(right, run.xTo + 1);
      top = std::min<int>(top, run.y);
      bottom = std::max<int>(bottom, run.y + 1);
    }
    text.left = static_cast<std::int16_t>(left);
    text.top = static_cast<std::int16_t>(top);
    text.right = static_cast<std::int16_t>(right);
    text.bottom = static_cast<std::int16_t>(bottom);
  }
  // This comes last because listItem may clear texts and runs, leaving `text` dangling and
  // firstRun without its runs.
  listItem(ListedKind::fontText, list.texts.size() - 1);
}

}  // namespace nb
