// SPDX-License-Identifier: GPL-2.0-or-later
// The screen, text-grid, keyboard, pause and tone model every other part of
// the program draws, writes and reads through.
//
// Every operation first serves a caught hot key (F1, F2): that is the step
// boundary at which a help page may open.  Inside readAnswerLine there is
// none; a hot key typed there takes effect right after Enter.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <deque>

#include "display/backend.h"

namespace nb {

constexpr int kTextRows = 30;
constexpr int kTextColumns = 80;

namespace keys {
// Code 0 followed by `scan_code`: the key string of a function or cursor key.
Key scanKey(int scan_code);
inline const Key kEnter = "\r";
inline const Key kEscape = "\x1b";
inline const Key kBackspace = "\b";
inline const Key kTab = "\t";
inline const Key kF1 = scanKey(59);
inline const Key kF2 = scanKey(60);
inline const Key kLeft = scanKey(75);
}  // namespace keys

// Rounds a coordinate to the nearest whole pixel, an exact half to the even
// neighbour.  Values far off the screen (and NaN) come back as a far-off
// pixel, so callers can clip without overflow.
std::int64_t roundPixel(double coordinate);

// Rounds to the nearest whole number, halves to even, as a double (for
// counts and frequencies; not clamped).
double roundHalfEven(double value);

// Text on screen is code page 437; the program's sources are UTF-8.
// Converts UTF-8 to code page 437; characters without a code, and bytes of
// no well-formed character (an overlong form, a surrogate), are dropped.
std::string cp437(std::string_view utf8);
// The text printNumber writes for `number`, blanks included.
std::string formatNumber(float number);

// The code page 437 code of one Unicode character, or -1.
int cp437Code(char32_t character);
// UTF-8 of a code page 437 string (for messages and tests).
std::string utf8FromCp437(std::string_view text);

// A block of text cells: rows top..bottom, columns left..right, counted
// from 1; blank while top is 0.
struct TextArea {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool blank() const { return top == 0; }
};

class Display : public KeySink {
 public:
  explicit Display(Backend& backend);
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // ---- Display ----------------------------------------------------------
  // Switches to the 640 x 480, 16-colour screen (all colour 0, shown black).
  void setGraphicsMode();
  // Every pixel colour 0; text cursor to row 1, column 1.
  void clearScreen();
  // Current colour := foreground (0..15); colour 0 shows background code
  // (0..63) from now on.  Out-of-range values are masked into range.
  void setColours(int foreground, int background_code);
  // Straight line, both ends included, clipped to the screen.  With a style
  // mask, bit 15 first, one bit per traced pixel: 1 draws, 0 leaves the
  // pixel.  Traced from the end with the smaller x; with equal x from the
  // second point to the first.  The line is recorded at its exact place
  // with its role, for the page.
  void drawLine(float x1, float y1, float x2, float y2, int colour,
                std::optional<std::uint16_t> style = std::nullopt,
                LineRole role = LineRole::main);
  // Outline of the rectangle with these opposite corners (four recorded
  // lines: a frame, heavy unless told).
  void drawBox(float x1, float y1, float x2, float y2);
  void drawBox(float x1, float y1, float x2, float y2, int colour,
               LineRole role = LineRole::heavy);
  // Circle or arc about the exact centre (cx, cy) with the exact radius,
  // from `from_deg` counter-clockwise to `to_deg` (degrees, 0 to the right,
  // 90 up; a sweep of 360 or more is the whole circle, to_deg below from_deg
  // goes on through 360).  Rasterised by the rule in arc_trace.h: each
  // column of the circle's flat parts and each row of its steep parts gets
  // the pixel nearest the exact circle; a pixel belongs to the arc when the
  // exact point it stands for lies in the angle range.  With a style mask,
  // bit 15 first, bit k of the 16 covers the k-th whole pixel of arc length
  // from the start.  Radius 0 is one pixel; a negative, infinite or NaN
  // radius or coordinate draws nothing.  Clipped to the screen; work is
  // bounded by the screen's size whatever the radius.  Recorded exactly.
  void drawArc(float cx, float cy, float radius, float from_deg, float to_deg, int colour,
               std::optional<std::uint16_t> style = std::nullopt,
               LineRole role = LineRole::main);
  // Records a circle or arc (as drawArc takes it) for the page only; the
  // screen is not touched.  Nothing for the arcs drawArc would not draw
  // anywhere (empty sweep, radius or centre not finite, negative radius).
  void recordPageArc(float cx, float cy, float radius, float from_deg, float to_deg, int colour,
                     LineRole role);
  // Records a line for the page only; the screen is not touched (lines
  // closer together than the screen's pixels can show).
  void recordPageLine(float x1, float y1, float x2, float y2, int colour, LineRole role);
  // The rectangle with these opposite corners, edges included, filled.
  void fillBox(float x1, float y1, float x2, float y2, int colour);
  // One pixel (not drawn when off the screen).
  void plotPoint(float x, float y);
  void plotPoint(float x, float y, int colour);
  // Fills the 4-connected area around (x, y) that is bounded by pixels of
  // the border colour.  Starting on a border pixel changes nothing.
  void floodFill(float x, float y, int fill_colour, int border_colour);

  // ---- Text grid (30 rows x 80 columns of 8 x 16 cells) ----------------
  // Moves the text cursor; row and column are held within 1..30, 1..80.
  void locate(int row, int column);
  // Writes code page 437 characters at the cursor with the fit rule; no
  // line end.  Each character repaints its whole cell.
  void printText(std::string_view text);
  // Tells the page what the next text is (text_hint bits): the next
  // printText's cells or the next font text carry them; the screen does not
  // change.
  void hintNextText(std::uint8_t hint) { nextTextHint_ = hint; }
  // " 3 " for 3, "-2.5 " for -2.5: sign or blank, at most 7 significant
  // digits, trailing blank.
  void printNumber(float number);
  // Cursor to column 1 of the next row (scrolling on row 30).
  void endLine();
  // Waits for one key behind a blinking "?"/"¿" at the cell; returns it.
  // With `giveUp`, asked after each pass that took no key: true ends the
  // wait with no key ("").
  Key askKeyAt(int row, int column, const std::function<bool()>& giveUp = {});
  // Writes the prompt (and "? " when asked), lets the user type one line of
  // at most 255 characters, optionally ends the line, returns the text.
  std::string readAnswerLine(std::string_view prompt, bool question_mark,
                             bool end_line);
  // The number at the start of an answer line; 0 when unreadable or out of
  // the single-precision range.
  static float readNumber(std::string_view line);
  // The text answer of a line: quoted, or up to the first comma.
  static std::string readText(std::string_view line);

  // ---- Keyboard, time and sound ------------------------------------------
  // Removes and returns the next waiting key, or "".  Never waits.
  Key pollKey();
  // True when a key waits; removes nothing.
  bool keyWaiting();
  // Waits round(seconds x 18.2065) clock ticks, serving hot keys each tick.
  void pause(float seconds);
  void pauseTicks(std::int64_t ticks);
  // Queues a tone at the nearest whole hertz; below 37 Hz it is refused.
  void playTone(float frequency_hz, std::int64_t duration_ticks);
  // Lets the tone queue play to its end, then ends the run (throws RunEnded).
  [[noreturn]] void endProgram();

  // One pass of a waiting loop: a step boundary, then time passes until the
  // next tick or key (shows the frame first).
  void waitPass();

  // ---- Hot keys -------------------------------------------------------------
  // Arms F1 and F2: from now on they are caught and never queued.
  void armHotKeys();
  // Binds hot key 1 (F1) or 2 (F2) to its handler (a help page).
  void bindHotKey(int number, std::function<void()> handler);
  // Serves a caught hot key, if any; called before every operation.
  void stepBoundary() {
    backend_.pump();
    if (hotPending_ != 0 && !inAnswerLine_) serveHotKeys();
  }

  // ---- Access for the text kit, back ends and tests ----------------------
  const Frame& frame() const { return frame_; }
  // Sets one pixel if it lies on the screen; no step boundary.  For the text
  // kit, which serves the boundary once per string.
  void putPixel(std::int64_t x, std::int64_t y, int colour);
  // Brackets the pixels of one drawFontText call (text kit): the putPixel
  // calls between the two are listed as one font text of these arguments,
  // not as points.  `baseline_row` is the screen row of the lowest row of
  // the font's capitals.
  void beginFontText(int y, int x, int colour, int slot, int spacing, std::string_view text,
                     int baseline_row);
  // `pen_x`: where the text's advance ends (the next text's x).
  void endFontText(std::int64_t pen_x);
  // Items listed from now on print only on the pages of `set` (see
  // PageSet); clearScreen goes back to every page.
  void setPageSet(PageSet set);
  // Lists a label for typeset pages (page_label.h); the screen is not
  // touched.  Listed for typeset pages whatever the label set; past
  // kMaxPageLabels, or with a position or size not finite, it is dropped.
  void addPageLabel(const PageLabel& label);
  // Names the sheet on screen (code page 437) for a printed page's title.
  // The first title that is not blank after a clear counts; clearScreen
  // forgets it.
  void setPageTitle(std::string_view title);
  // Names the sheet's axis units for a page at a chosen scale; clearScreen
  // forgets them.
  void setAxisUnits(const AxisUnit& x, const AxisUnit& y);
  // Names the units of the upper of two diagrams (the lower one's go
  // through setAxisUnits); clearScreen forgets them.
  void setUpperAxisUnits(const AxisUnit& x, const AxisUnit& y);
  // Names the part of the screen a page at a fixed scale centres on the
  // paper (Frame::pageArea); clearScreen forgets it.
  void setPageArea(float left, float top, float right, float bottom);
  // Says that the page area holds as many whole cells of `cell_mm` as the
  // page's room less `reserve_mm` (Frame::pageFillCell_mm); clearScreen
  // forgets it.
  void setPageFill(double cell_mm, double reserve_mm) {
    frame_.pageFillCell_mm = cell_mm;
    frame_.pageFillReserve_mm = reserve_mm;
  }
  void markChanged() { ++frame_.version; }
  int currentColour() const { return currentColour_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  std::uint64_t nowTicks() { return backend_.nowTicks(); }

  // ---- Keys offered on screen -----------------------------------------------
  // The letters (lower case) the question being asked takes besides digits,
  // Enter, Esc, Backspace, F1 and F2, for a page that offers keys to tap;
  // "" when none.  Only a hint: it changes nothing the program reads.
  // Question helpers set it through QuestionKeys.
  const std::string& questionKeys() const { return questionKeys_; }
  void setQuestionKeys(std::string_view letters);

  // ---- The question on screen, for a page that shows it as text ----------
  // The cells the question being asked stands in (its prompt, or the legend
  // of the keys it takes), blank when no question is being asked.  Only a
  // hint, like questionKeys: readAnswerLine names what stands left of its
  // line, other questions name theirs through QuestionArea.
  const TextArea& questionArea() const { return questionArea_; }
  // False while the question asked is one whose answer loses nothing when
  // the page is left (the exit question); true for a sheet's dialog.
  bool questionLosesWork() const { return questionLosesWork_; }
  void setQuestionArea(const TextArea& area, bool losesWork = true) {
    questionArea_ = area;
    questionLosesWork_ = losesWork;
  }
  // The answer typed so far in the answer line being edited (code page
  // 437); "" outside one.
  const std::string& typedAnswer() const { return typedAnswer_; }

  // ---- Where the program waits -------------------------------------------
  // What the program waits at, for a headless run's report of an
  // unfinished script: the text of the question row (code page 437) while
  // askKeyAt or readAnswerLine waits, a name a caller set (WaitingAt), or
  // "" at a finished sheet.  It stays as it was when the run ends inside
  // the wait.
  const std::string& waitingAt() const { return waitingAt_; }
  void setWaitingAt(std::string_view place) { waitingAt_ = place; }
  // A sheet is finished on screen (waitKeyThenMenu): from now on the
  // program ending itself is no unfinished script.
  void noteSheetFinished() { sheetFinished_ = true; }
  // The characters of text row `row` (1..30) printed through the grid
  // before column `before`, blanks at both ends left out.
  std::string rowText(int row, int before = kTextColumns + 1) const;

  // KeySink
  void keyPressed(const Key& key) override;
  bool keyQueueEmpty() const override { return keyQueue_.empty(); }

 private:
  void serveHotKeys();
  void writeCharacter(std::uint8_t code);
  void paintCell(int row, int column, std::uint8_t code);
  void newLine();
  void scrollUp();
  void setPixelUnchecked(int x, int y, int colour) {
    frame_.pixels[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
    frame_.marks[y * kScreenWidth + x] = 0;
  }
  // Every pixel colour 0, with nothing recorded of what was drawn.
  void blankFrame();
  // A pixel of a line going in `direction` (pixel_mark bits), on screen.
  void putLinePixel(std::int64_t x, std::int64_t y, int colour, std::uint8_t direction);
  void recordLine(const RecordedLine& line);
  void recordArc(const RecordedArc& arc);
  // Appends an item to the display list (the new entry of its kind is the
  // last one); past the list's bound the list starts again from the screen
  // as it now stands, which already shows the item.
  void listItem(ListedKind kind, std::size_t index);
  void restartList();
  // An empty list on the cleared screen.
  void clearList();

  Backend& backend_;
  Frame frame_;
  int currentColour_ = 15;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  std::uint64_t scrollCount_ = 0;
  bool inFontText_ = false;  // between beginFontText and endFontText
  PageSet pageSet_ = PageSet::every;  // of the items listed now
  std::uint8_t nextTextHint_ = 0;  // hintNextText, until a text takes it
  std::uint8_t cellHint_ = 0;      // the hint of the printText under way

  std::deque<Key> keyQueue_;
  bool hotKeysArmed_ = false;
  bool inAnswerLine_ = false;
  unsigned hotPending_ = 0;  // bit 0: F1 caught, bit 1: F2 caught
  unsigned hotActive_ = 0;   // pages being shown
  std::function<void()> hotHandlers_[2];
  std::string questionKeys_;
  TextArea questionArea_;
  bool questionLosesWork_ = true;
  std::string typedAnswer_;
  std::string waitingAt_;
  bool sheetFinished_ = false;
  // The code of every text cell as printed (0 where none was), for rowText.
  std::array<std::uint8_t, kTextRows * kTextColumns> cellCodes_{};
};

// A question as a place to wait at: "the question \"TEXT\"" for its row's
// text (code page 437), "a question" when the row shows none.
inline std::string questionPlace(const std::string& row) {
  return row.empty() ? std::string("a question") : "the question \"" + row + "\"";
}

// Names what the program waits at (Display::waitingAt) for as long as the
// scope lasts; the name before comes back when it ends normally, but not
// when the run ends inside it.  A question inside a named wait (the menu's
// key) keeps the name.
class WaitingAt {
 public:
  WaitingAt(Display& display, std::string_view place);
  ~WaitingAt();
  WaitingAt(const WaitingAt&) = delete;
  WaitingAt& operator=(const WaitingAt&) = delete;

 private:
  Display& display_;
  std::string previous_;
  int exceptions_;
};

// Names the letters a question takes (Display::questionKeys) for as long as
// it is asked; the letters named before come back when it ends, also when
// the run ends inside it.
class QuestionKeys {
 public:
  QuestionKeys(Display& display, std::string_view letters);
  ~QuestionKeys();
  QuestionKeys(const QuestionKeys&) = delete;
  QuestionKeys& operator=(const QuestionKeys&) = delete;

 private:
  Display& display_;
  std::string previous_;
};

// Names where a question stands (Display::questionArea) for as long as it
// is asked; the area named before comes back when it ends, also when the
// run ends inside it.
class QuestionArea {
 public:
  QuestionArea(Display& display, const TextArea& area, bool losesWork = true);
  ~QuestionArea();
  QuestionArea(const QuestionArea&) = delete;
  QuestionArea& operator=(const QuestionArea&) = delete;

 private:
  Display& display_;
  TextArea previous_;
  bool previousLosesWork_;
};

}  // namespace nb
