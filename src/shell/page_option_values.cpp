// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/page_option_values.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <optional>

#include "display/utf8.h"
#include "export/page_layout.h"

namespace nb {
namespace {

// Turns the text of a page option into a checked value in PageOptions, for the command line and
// sheet descriptions alike. The name picks a branch of setPageOption, small parsers read numbers
// and lists into local variables, and the page is written only once the value has passed. A
// refused value therefore leaves the page as it was and puts the reason in `why`. A new option
// needs its name in this table and a branch in setPageOption.
constexpr const char* kPageOptionNames[] = {
    "paper",      "portrait",      "margin",        "line-width",      "line-weights",    "unit-mm",
    "x-unit-mm",  "y-unit-mm",     "upper-unit-mm", "upper-x-unit-mm", "upper-y-unit-mm", "ruler",
    "correction", "print-colours", "ink-saver",     "page-text",
};
// These names must also be in kPageOptionNames, and each needs its own assignment in
// setPageOption; without one, yes and no would be accepted without effect.
constexpr std::string_view kFlags[] = {"portrait", "ruler", "ink-saver"};

// A size in millimetres: a plain decimal number ([-] digits [. digits], no
// exponent), finite.  Read with strtod once its form is known: the page's
// C++ library has no from_chars for doubles.
bool parseMillimetres(std::string_view text, double& value) {
  // Digits are counted on both sides of the point, so "5." and ".5" pass while "-" and "." do not.
  std::size_t i = text.starts_with('-') ? 1 : 0, digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // Whatever is left after the number refuses the text, as in "5mm" or "1e3". `value` is not
  // touched in that case.
  if (digits == 0 || i != text.size() || text.size() > 64) return false;
  // The copy supplies the terminating null that strtod needs and a string_view does not promise.
  value = std::strtod(std::string(text).c_str(), nullptr);
  return std::isfinite(value);
}

// `count` plain decimal numbers separated by commas ("0.45,0.25,0.1").
bool parseNumberList(std::string_view text, std::size_t count, double* values) {
  // On failure the first entries of `values` may already be filled, so callers pass a local array
  // and copy it after success.
  std::size_t start = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t comma = text.find(',', start);
    // A comma must follow each number but the last. With a count of 3, "0.45,0.25" fails at the
    // second number, which has no comma, and "1,2,3,4" at the third, which has one.
    if ((comma == std::string_view::npos) != (k + 1 == count)) return false;
    const std::string_view part = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (!parseMillimetres(part, values[k])) return false;
    // After the last number `comma` is npos and the sum wraps to 0, but the loop ends before it is
    // used.
    start = comma + 1;
  }
  return true;
}

// Matches the exact lower-case names; the message in setPageOption lists the same five and has to
// change with them.
std::optional<PrintColours> printColoursByName(std::string_view name) {
  if (name == "screen") return PrintColours::screen;
  if (name == "grey") return PrintColours::grey;
  if (name == "blue") return PrintColours::blue;
  if (name == "orange") return PrintColours::orange;
  if (name == "green") return PrintColours::green;
  return std::nullopt;
}

// "'VALUE' is not ...", built piece by piece; a long value cut.
std::string quoted(std::string_view value) {
  std::string text(1, '\'');
  text.append(shortenedForMessage(value));
  text += '\'';
  return text;
}

}  // namespace

std::span<const char* const> pageOptionNames() { return kPageOptionNames; }

bool isPageOption(std::string_view name) {
  return std::any_of(std::begin(kPageOptionNames), std::end(kPageOptionNames),
                     [name](const char* known) { return name == known; });
}

bool isPageFlag(std::string_view name) {
  return std::find(std::begin(kFlags), std::end(kFlags), name) != std::end(kFlags);
}

// `why` is written only on failure, so after a success it may still hold an older message.
bool setPageOption(std::string_view name, std::string_view value, PageOptions& page,
                   const std::string& shown_as, std::string& why) {
  if (isPageFlag(name)) {
    if (value != "yes" && value != "no") {
      why = quoted(value).append(" is not one of yes, no");
      return false;
    }
    const bool on = value == "yes";
    if (name == "portrait") page.portrait = on;
    if (name == "ruler") page.ruler = on;
    if (name == "ink-saver") page.inkSaver = on;
    return true;
  }
  if (name == "paper") {
    const std::optional<Paper> paper = paperByName(value);
    if (!paper) {
      why = quoted(value).append(" is not one of a3, a4, a5, letter, legal");
      return false;
    }
    page.paper = *paper;
    return true;
  }
  if (name == "margin") {
    double margin_mm = 0;
    // The parser lets a minus sign through, so negative margins are refused here; 0 is allowed.
    if (!parseMillimetres(value, margin_mm) || margin_mm < 0) {
      why = quoted(value).append(" is not a size in millimetres");
      return false;
    }
    page.margin_mm = margin_mm;
    return true;
  }
  if (name == "line-width") {
    double width_mm = 0;
    if (!parseMillimetres(value, width_mm) || !(width_mm > 0 && width_mm <= 2)) {
      why = quoted(value).append(" is not a width above 0 and up to 2 mm");
      return false;
    }
    page.lineWidth_mm = width_mm;
    return true;
  }
  if (name == "line-weights") {
    double weights[3] = {0, 0, 0};
    if (value == "standard") {
      // Copies the whole preset into three places, so the preset must not hold more than three
      // widths.
      std::copy(std::begin(kPresetLineWeights_mm), std::end(kPresetLineWeights_mm), weights);
    } else if (!parseNumberList(value, 3, weights) ||
               !std::all_of(std::begin(weights), std::end(weights),
                            [](double w) { return w > 0 && w <= 2; })) {
      why = quoted(value).append(
          " is not 'standard' nor three widths HEAVY,MAIN,THIN above 0 and up to 2 mm");
      return false;
    }
    std::copy(std::begin(weights), std::end(weights), page.lineWeights_mm);
    return true;
  }
  // Catches the six unit options at once, but also any other name with this ending; those are
  // refused further down, after the value has been checked.
  if (name.ends_with("unit-mm")) {
    double unit_mm = 0;
    if (!parseMillimetres(value, unit_mm) ||
        !(unit_mm >= kShortestUnit_mm && unit_mm <= kLongestUnit_mm)) {
      why = quoted(value).append(" is not a length from 0.01 up to 1000 mm");
      return false;
    }
    // A later value replaces an earlier one, axis by axis.
    const bool upper = name.starts_with("upper-");
    const std::string_view axis = name.substr(upper ? 6 : 0);
    // Without its axis letter the option sets both axes: "upper-x-unit-mm" becomes "x-unit-mm" and
    // sets x alone, "unit-mm" sets x and y.
    const bool x = axis != "y-unit-mm", y = axis != "x-unit-mm";
    if (axis != "unit-mm" && axis != "x-unit-mm" && axis != "y-unit-mm") {
      why = std::string("no page option ").append(name);
      return false;
    }
    // Each axis remembers the name that set it last. After unit-mm=10 and x-unit-mm=5, x is 5
    // under "x-unit-mm" and y stays 10 under "unit-mm".
    PageOptions::UnitOptionNames& names = page.unitOptions;
    if (x) {
      (upper ? page.upperXUnit_mm : page.xUnit_mm) = unit_mm;
      (upper ? names.upperX : names.x) = shown_as;
    }
    if (y) {
      (upper ? page.upperYUnit_mm : page.yUnit_mm) = unit_mm;
      (upper ? names.upperY : names.y) = shown_as;
    }
    return true;
  }
  if (name == "correction") {
    double factors[2] = {0, 0};
    // Both factors are needed and the limits are included: "1.1,0.9" passes, a single "1.0" does
    // not.
    if (!parseNumberList(value, 2, factors) ||
        !std::all_of(std::begin(factors), std::end(factors),
                     [](double f) { return f >= 0.9 && f <= 1.1; })) {
      why = quoted(value).append(" is not two factors FX,FY from 0.9 to 1.1");
      return false;
    }
    page.correctionX = factors[0];
    page.correctionY = factors[1];
    return true;
  }
  if (name == "print-colours") {
    const std::optional<PrintColours> colours = printColoursByName(value);
    if (!colours) {
      why = quoted(value).append(" is not one of screen, grey, blue, orange, green");
      return false;
    }
    page.printColours = *colours;
    return true;
  }
  if (name == "page-text") {
    const std::optional<PageTextForm> form = pageTextFormByName(value);
    if (!form) {
      why = quoted(value).append(" is not one of type, pixels");
      return false;
    }
    page.pageText = *form;
    return true;
  }
  // Reached when no branch above knew the name.
  why = std::string("no page option ").append(name);
  return false;
}

}  // namespace nb
