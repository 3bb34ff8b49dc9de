// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_options.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "export/page_layout.h"

namespace nb {

// The match is exact, case included, unlike pageFormatOfPath below: "A4" or an empty name gives
// nullopt.
std::optional<Paper> paperByName(std::string_view name) {
  if (name == "a3") return Paper::a3;
  if (name == "a4") return Paper::a4;
  if (name == "a5") return Paper::a5;
  if (name == "letter") return Paper::letter;
  if (name == "legal") return Paper::legal;
  return std::nullopt;
}

std::optional<PageTextForm> pageTextFormByName(std::string_view name) {
  if (name == "type") return PageTextForm::type;
  if (name == "pixels") return PageTextForm::pixels;
  return std::nullopt;
}

std::optional<PageFormat> pageFormatOfPath(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: "out.pdf/page" has its dot at 3 and its
  // slash at 7, so it has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::nullopt;
  }
  // In either case, as --png takes ".PNG".
  std::string extension(path.substr(dot));
  // Folds ASCII letters alone, whatever the locale; other bytes pass unchanged.
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  if (extension == ".pdf") return PageFormat::pdf;
  if (extension == ".svg") return PageFormat::svg;
  if (extension == ".ps") return PageFormat::postscript;
  return std::nullopt;
}

// Stops at the first fault, so `error` holds one message; on success it is left as it was.
bool checkPageOptions(const PageOptions& options, std::string& error, PageOptionNaming naming) {
  const bool options_named = naming == PageOptionNaming::commandLine;
  // "option --margin" or "margin" at a message's start, "--line-width" or
  // "line-width" within it.
  auto named = [options_named](const char* key) {
    return (options_named ? std::string("option --") : std::string()) + key;
  };
  auto mentioned = [options_named](const char* key) {
    return (options_named ? std::string("--") : std::string()) + key;
  };
  // Room enough for any double: "%g" keeps six significant digits, as in "-1.79769e+308".
  char number[64];
  // The order matters: the layout is worked out only for a finite margin of 0 or more.
  if (!std::isfinite(options.margin_mm) || options.margin_mm < 0 ||
      pageLayout(options).pictureWidth_mm() < kSmallestPictureWidth_mm) {
    std::snprintf(number, sizeof number, "%g", options.margin_mm);
    error = named("margin") + ": " + number +
            " mm leaves no room for the picture on the paper";
    return false;
  }
  const double width = options.lineWidth_mm;
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The
  // message spells out the limit, so it must change along with kWidestLine_mm.
  if (!(width == 0 || (width > 0 && width <= kWidestLine_mm))) {
    std::snprintf(number, sizeof number, "%g", width);
    error = named("line-width") + ": " + number +
            " is not a line width above 0 and up to 2 mm";
    return false;
  }
  const double* weights = options.lineWeights_mm;
  // Three zeros mean the weights were not given. Once one is set, the loop demands all three:
  // {0.45, 0, 0.1} fails at role 1 with "0".
  const bool no_weights = weights[0] == 0 && weights[1] == 0 && weights[2] == 0;
  for (int role = 0; role < 3 && !no_weights; ++role) {
    if (!(weights[role] > 0 && weights[role] <= kWidestLine_mm)) {
      std::snprintf(number, sizeof number, "%g", weights[role]);
      error = named("line-weights") + ": " + number +
              " is not a line width above 0 and up to 2 mm";
      return false;
    }
  }
  // makePagePicture takes lineWidth_mm first when it is above 0, so weights given beside it would
  // be silently ignored.
  if (!no_weights && width > 0) {
    error = named("line-weights") + ": give it or " + mentioned("line-width") + ", not both";
    return false;
  }
  for (const auto& [name, unit] : {std::pair{"x-unit-mm", options.xUnit_mm},
                                   std::pair{"y-unit-mm", options.yUnit_mm},
                                   std::pair{"upper-x-unit-mm", options.upperXUnit_mm},
                                   std::pair{"upper-y-unit-mm", options.upperYUnit_mm}}) {
    // 0 stands for a unit not asked for and passes; 0.005 lies below the shortest and is refused,
    // as is NaN.
    if (!(unit == 0 || (unit >= kShortestUnit_mm && unit <= kLongestUnit_mm))) {
      std::snprintf(number, sizeof number, "%g", unit);
      error = named(name) + ": " + number +
              " is not a length from 0.01 up to 1000 mm";
      return false;
    }
  }
  // Both factors share one setting name, so only the number tells which was wrong.
  for (const double factor : {options.correctionX, options.correctionY}) {
    if (!(factor >= 0.9 && factor <= 1.1)) {
      std::snprintf(number, sizeof number, "%g", factor);
      error = named("correction") + ": " + number +
              " is not a factor from 0.9 to 1.1";
      return false;
    }
  }
  return true;
}

// After checkPageOptions the weights are all zero or all positive. On unchecked options a partial
// set counts as no fine lines, and the page is made as an exact one.
bool fineLines(const PageOptions& options) {
  return options.lineWidth_mm > 0 ||
         (options.lineWeights_mm[0] > 0 && options.lineWeights_mm[1] > 0 &&
          options.lineWeights_mm[2] > 0);
}

}  // namespace nb
