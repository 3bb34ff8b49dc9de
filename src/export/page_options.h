// How a screen is laid out as a printed page: paper, orientation, margin,
// line width and colours.  Pure values; nothing here touches cairo.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nb {

enum class PageFormat { pdf, svg, postscript };
enum class Paper { a3, a4, a5, letter, legal };

struct PageOptions {
  Paper paper = Paper::a4;
  bool portrait = false;   // landscape unless asked
  double margin_mm = 10;   // on every side
  // 0: exact mode (every screen pixel a sharp square).  Otherwise the
  // width in millimetres that the program's lines are stroked with.
  double lineWidth_mm = 0;
  bool inkSaver = false;   // colour 0 as white paper, light colours darker
  std::string creator;     // "netzbogen VERSION"; filled in by the caller
};

// The paper of a --paper name ("a3", "a4", "a5", "letter", "legal").
std::optional<Paper> paperByName(std::string_view name);

// The page format of a file name's extension (".pdf", ".svg", ".ps"); none
// for any other name (".png" is a snapshot, not a page).
std::optional<PageFormat> pageFormatOfPath(std::string_view path);

// Checks what the command line cannot: the margin leaves room for a picture
// on the paper, the line width is 0 or in (0, 2] mm.  On a fault returns
// false and sets `error` to a one-line message naming the option.
bool checkPageOptions(const PageOptions& options, std::string& error);

}  // namespace nb
