// SPDX-License-Identifier: GPL-2.0-or-later
// How a screen is laid out as a printed page: paper, orientation, margin,
// line width and colours.  Pure values; nothing here touches cairo.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nb {

enum class PageFormat { pdf, svg, postscript };
enum class Paper { a3, a4, a5, letter, legal };
// The colours the lines print in: the screen's, or one family of three
// shades by role (heavy darkest), so a pencil curve stands out on them.
enum class PrintColours { screen, grey, blue, orange, green };

// How a fine page prints the screen's texts: set in outline type, or as
// the screen's glyphs enlarged (exact pages always show the glyphs).
enum class PageTextForm { type, pixels };

// The --line-weights preset (heavy, main, thin in mm): frame and decades
// stand out, and the thin lines stay above what office printers lose.
inline constexpr double kPresetLineWeights_mm[3] = {0.45, 0.25, 0.1};

struct PageOptions {
  Paper paper = Paper::a4;
  bool portrait = false;   // landscape unless asked
  double margin_mm = 10;   // on every side
  // 0: exact mode (every screen pixel a sharp square).  Otherwise the
  // width in millimetres that the program's lines are stroked with.
  double lineWidth_mm = 0;
  // All above 0: fine lines, each role (LineRole order: heavy, main, thin)
  // at its own width; they take the place of lineWidth_mm.
  double lineWeights_mm[3] = {0, 0, 0};
  // Above 0: one unit of the sheet's X (or Y) axis is this long on the
  // page (on a sheet of two diagrams the lower one's, and with it every
  // axis of the same unit).  One of the two: the picture keeps square
  // pixels and the other axis follows; both: each axis at its own scale
  // (fine lines only).  Neither: the picture fills the margins.
  double xUnit_mm = 0, yUnit_mm = 0;
  // The same for the upper of two diagrams.  The diagrams share the page's
  // two scales, so a request here must agree with xUnit_mm / yUnit_mm.
  double upperXUnit_mm = 0, upperYUnit_mm = 0;
  // The options that set the four units, as messages name them (the
  // command line's --unit-mm sets two).
  struct UnitOptionNames {
    std::string x = "--x-unit-mm", y = "--y-unit-mm";
    std::string upperX = "--upper-x-unit-mm", upperY = "--upper-y-unit-mm";
  } unitOptions;
  bool ruler = false;      // a 100 mm calibration bar and the scale
  // The printer's stretch made up for: everything on the page scaled by
  // these factors about the page's centre.
  double correctionX = 1, correctionY = 1;
  PrintColours printColours = PrintColours::screen;
  bool inkSaver = false;   // colour 0 as white paper, light colours darker
  PageTextForm pageText = PageTextForm::type;  // on fine pages
  std::string creator;     // "netzbogen VERSION"; filled in by the caller
};

// Whether `options` ask for fine lines (one width, or a width per role).
bool fineLines(const PageOptions& options);

// The paper of a --paper name ("a3", "a4", "a5", "letter", "legal").
std::optional<Paper> paperByName(std::string_view name);

// The form of a --page-text name ("type", "pixels").
std::optional<PageTextForm> pageTextFormByName(std::string_view name);

// The page format of a file name's extension (".pdf", ".svg", ".ps", in
// either case); none for any other name (".png" is a snapshot, not a page).
std::optional<PageFormat> pageFormatOfPath(std::string_view path);

// How a message names a page setting: as the command line's option
// ("option --margin"), or as the key of a sheet description ("margin").
enum class PageOptionNaming { commandLine, descriptionKey };

// Checks what the command line cannot: the margin leaves room for a picture
// on the paper, the line width is 0 or in (0, 2] mm, the units are 0 or in
// [0.01, 1000] mm.  On a fault returns false and sets `error` to a
// one-line message naming the setting as `naming` says.
bool checkPageOptions(const PageOptions& options, std::string& error,
                      PageOptionNaming naming = PageOptionNaming::commandLine);

}  // namespace nb
