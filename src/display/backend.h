// SPDX-License-Identifier: GPL-2.0-or-later
// The small interface between the display model and a platform.
//
// The display model (display.h) holds every piece of program-visible state:
// the framebuffer, the key queue, the hot-key flags.  A back end only shows
// frames, delivers key presses, tells the time and sounds tones.  Program
// logic never sees which back end runs it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/display_list.h"

namespace nb {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Clock ticks per second of the PC timer the program's timing is based on.
constexpr double kTicksPerSecond = 18.20648193359375;

// A key is empty (no key), one code page 437 character, or code 0 followed
// by a PC scan code (function and cursor keys).
using Key = std::string;

// How each pixel was last set, for printing the screen as a page: pixels set
// by a line (drawLine, drawBox edges) can be stroked as fine lines there, and
// filled areas keep their colour when the page saves ink.  One byte a pixel,
// so the record stays the same size however long the program draws.
namespace pixel_mark {
inline constexpr std::uint8_t kHorizontal = 1;  // on a horizontal line
inline constexpr std::uint8_t kVertical = 2;    // on a vertical line
inline constexpr std::uint8_t kSlanted = 4;     // on a line of any other slope
inline constexpr std::uint8_t kLine = kHorizontal | kVertical | kSlanted;
inline constexpr std::uint8_t kFill = 8;        // set by fillBox or floodFill
// Bits 4..7 of a line pixel: the colour it had before the first line that
// covers it, which is what shows around a fine line.
inline constexpr int kUnderShift = 4;
}  // namespace pixel_mark

// What one unit of a sheet's axis is on the screen, for a page at a chosen
// scale and its ruler: a decade of a log axis, a division of a linear one.
struct AxisUnit {
  double length_px = 0;  // 0: the screen has no such unit
  std::string name;      // singular, German, code page 437 ("Dekade")
  // A kind whose unit is a physical length (millimetre paper) sets it here;
  // the page then uses it instead of fitting the picture to the paper.
  double fixed_mm = 0;
  // Both axes share this one unit (a circle's radius): a page keeps the
  // picture's pixels square, so X and Y cannot take two scales.
  bool oneScale = false;
};

// The 640 x 480 screen as colour numbers 0..15, plus the 6-bit background
// code that colour 0 is shown in.  `version` grows whenever the pixels or the
// background code change, so a back end can tell whether to repaint.
struct Frame {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  std::uint8_t backgroundCode = 0;
  std::uint64_t version = 0;
  // pixel_mark bits of each pixel; 0 for text, points and cleared pixels.
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> marks{};
  // The lines drawn since the screen was cleared, in the order drawn (at
  // most kMaxRecordedLines).
  std::vector<RecordedLine> lines;
  // The circles and arcs drawn since the screen was cleared, in the order
  // drawn (at most kMaxRecordedArcs).
  std::vector<RecordedArc> arcs;
  // Every drawing operation since the screen was cleared, in order: what a
  // fine page replays.
  DisplayList list;
  // The sheet's axis units (none on menus, help pages and questions); on a
  // sheet of two diagrams the lower one's.
  AxisUnit unitX, unitY;
  // The upper diagram's units on a sheet of two diagrams; none otherwise.
  AxisUnit upperUnitX, upperUnitY;
  // For a page at a fixed scale: the part of the screen (pixel edges, left
  // top right bottom) that must fit inside the margins and is centred on the
  // paper; the rest of the picture is cut at the margins.  All 0: the whole
  // picture.
  float pageArea[4] = {0, 0, 0, 0};
  // A sheet whose page area grows with the page: as many whole cells of
  // pageFillCell_mm as the room inside the margins holds less
  // pageFillReserve_mm, on each axis (millimetre paper's centimetres).
  // 0: the area is the sheet's own.
  double pageFillCell_mm = 0;
  double pageFillReserve_mm = 0;
  // The sheet's title in code page 437 (a printed page's title); empty when
  // the screen has none.  Cleared with the screen.
  std::string title;

  std::uint8_t at(int x, int y) const { return pixels[y * kScreenWidth + x]; }
  std::uint8_t markAt(int x, int y) const { return marks[y * kScreenWidth + x]; }
};

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// RGB of a 6-bit EGA palette code: bits 0, 1, 2 = blue, green, red at two
// thirds, bits 3, 4, 5 = blue, green, red at one third; 6-bit level v shows
// as v * 255 / 63.
Rgb egaColour(int code);

// The 16 entries a frame is shown with: entry 0 in the frame's background
// code, entries 1..15 the standard colours.
std::array<Rgb, 16> framePalette(const Frame& frame);

// What a back end hands key presses to (the display model's keyboard layer).
class KeySink {
 public:
  virtual ~KeySink() = default;
  // A key was pressed now.  Hot keys are caught here, all others queued.
  virtual void keyPressed(const Key& key) = 0;
  // True when no ordinary key waits in the queue (every pressed key taken).
  virtual bool keyQueueEmpty() const = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Binds the back end to the frame it shows and the sink it feeds.  Called
  // once, before any other call.
  virtual void attach(const Frame& frame, KeySink& sink) = 0;

  // Shows the frame now if it changed since it was last shown.
  virtual void present() = 0;

  // Lets time pass until `deadline_ticks` at the latest; returns earlier
  // when a key was delivered.  Never spins the CPU.  May end the run by
  // throwing RunEnded (window closed, headless script and idle time used up).
  virtual void waitUntil(std::uint64_t deadline_ticks) = 0;

  // Called at every step boundary while the program draws: delivers keys
  // that arrived meanwhile and repaints at a bounded rate.  Must be cheap;
  // takes no (virtual) time.
  virtual void pump() = 0;

  // Clock ticks since the run started (monotonic).
  virtual std::uint64_t nowTicks() = 0;

  // Appends a square-wave tone to the speaker queue; it sounds after the
  // tones queued before it.  A duration of 0 is silence.
  virtual void queueTone(int frequency_hz, std::uint32_t duration_ticks) = 0;

  // The tick at which every queued tone will have finished playing
  // (nowTicks() or earlier when the speaker is idle).
  virtual std::uint64_t tonesEndTick() = 0;
};

// Thrown by a back end (and by endProgram) to end the run; caught in main,
// so every frame of the call stack unwinds normally.
struct RunEnded {};

}  // namespace nb
