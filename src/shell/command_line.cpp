// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "display/backends/key_script.h"
#include "display/backends/module_path.h"
#include "display/translation.h"
#include "export/page_layout.h"
#include "item_common/program.h"
#include "shell/option_table.h"

namespace nb {
namespace {

bool parseCount(const std::string& text, std::uint64_t limit, std::uint64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() &&
         value <= limit;
}

// A size in millimetres: a plain decimal number, finite.
bool parseMillimetres(const std::string& text, double& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::fixed);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() &&
         std::isfinite(value);
}

// --grab-formats: a comma-separated list of png, pdf, svg, ps.
bool parseGrabFormats(const std::string& text, std::vector<std::string>& formats,
                      std::string& error) {
  formats.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string name =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (name != "png" && name != "pdf" && name != "svg" && name != "ps") {
      error = "option --grab-formats: '" + name + "' is not one of png, pdf, svg, ps";
      return false;
    }
    if (std::find(formats.begin(), formats.end(), name) == formats.end()) {
      formats.push_back(name);
    }
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// `count` plain decimal numbers separated by commas ("0.45,0.25,0.1").
bool parseNumberList(const std::string& text, std::size_t count, double* values) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t comma = text.find(',', start);
    if ((comma == std::string::npos) != (k + 1 == count)) return false;
    const std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!parseMillimetres(part, values[k])) return false;
    start = comma + 1;
  }
  return true;
}

std::optional<PrintColours> printColoursByName(const std::string& name) {
  if (name == "screen") return PrintColours::screen;
  if (name == "grey") return PrintColours::grey;
  if (name == "blue") return PrintColours::blue;
  if (name == "orange") return PrintColours::orange;
  if (name == "green") return PrintColours::green;
  return std::nullopt;
}

// Options that say contradicting things: given together they are refused,
// whatever their order.  Every other option may be repeated; the last one
// given is in effect.
constexpr std::pair<const char*, const char*> kContradictingOptions[] = {
    {"--keys", "--keys-file"},
    {"--line-width", "--line-weights"},
};

// The one-line message for the first contradicting pair among `given`
// (option names in the order given); empty when there is none.
std::string contradiction(const std::vector<std::string>& given) {
  auto last = [&given](const char* name) {
    const auto found = std::find(given.rbegin(), given.rend(), name);
    return found == given.rend() ? -1 : static_cast<int>(given.rend() - found);
  };
  for (const auto& [first, second] : kContradictingOptions) {
    const int a = last(first), b = last(second);
    if (a < 0 || b < 0) continue;
    const char* later = a > b ? first : second;
    const char* earlier = a > b ? second : first;
    return std::string("option ") + later + ": give it or " + earlier + ", not both";
  }
  return {};
}

// The files a run writes at its end: no two options may name one file
// (they would overwrite each other).  The message names the option given
// later.
std::string sharedOutputFile(const CommandLine& line, const std::vector<std::string>& given) {
  auto position = [&given](const std::string& name) {
    return given.rend() - std::find(given.rbegin(), given.rend(), name);
  };
  const auto outputs = finalOutputs(line);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t k = i + 1; k < outputs.size(); ++k) {
      if (!namesOneFile(outputs[i].second, outputs[k].second)) continue;
      const bool i_later = position(outputs[i].first) > position(outputs[k].first);
      const auto& later = i_later ? outputs[i] : outputs[k];
      const auto& earlier = i_later ? outputs[k] : outputs[i];
      return "option " + later.first + ": '" + later.second + "' is already the file of " +
             earlier.first;
    }
  }
  return {};
}

// The options that set axis units: which units of the page each sets
// (--unit-mm both axes at once, --upper-... the upper of two diagrams).
// Each with the field that keeps the option's name for messages.
struct UnitOption {
  const char* name;
  double PageOptions::*x;
  double PageOptions::*y;
  std::string PageOptions::UnitOptionNames::*xName;
  std::string PageOptions::UnitOptionNames::*yName;
};
using Names = PageOptions::UnitOptionNames;
const UnitOption kUnitOptions[] = {
    {"--x-unit-mm", &PageOptions::xUnit_mm, nullptr, &Names::x, nullptr},
    {"--y-unit-mm", nullptr, &PageOptions::yUnit_mm, nullptr, &Names::y},
    {"--unit-mm", &PageOptions::xUnit_mm, &PageOptions::yUnit_mm, &Names::x, &Names::y},
    {"--upper-x-unit-mm", &PageOptions::upperXUnit_mm, nullptr, &Names::upperX, nullptr},
    {"--upper-y-unit-mm", nullptr, &PageOptions::upperYUnit_mm, nullptr, &Names::upperY},
    {"--upper-unit-mm", &PageOptions::upperXUnit_mm, &PageOptions::upperYUnit_mm,
     &Names::upperX, &Names::upperY},
};

const UnitOption* unitOption(const std::string& name) {
  for (const UnitOption& option : kUnitOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

}  // namespace

bool namesOneFile(const std::string& a, const std::string& b) {
  std::error_code error;
  const auto full_a = std::filesystem::absolute(a, error).lexically_normal();
  const auto full_b = std::filesystem::absolute(b, error).lexically_normal();
  return full_a == full_b;
}

std::vector<std::pair<std::string, std::string>> finalOutputs(const CommandLine& line) {
  std::vector<std::pair<std::string, std::string>> outputs;
  for (const auto& [name, path] : {std::pair{"--png", &line.pngPath}, std::pair{"--pdf", &line.pdfPath},
                                   std::pair{"--svg", &line.svgPath}, std::pair{"--ps", &line.psPath},
                                   std::pair{"--tones", &line.tonesPath}}) {
    if (!path->empty()) outputs.emplace_back(name, *path);
  }
  return outputs;
}

std::string usageText() {
  // Short on purpose: the manual page holds the details.
  return "Usage: netzbogen [--scale N] [--fullscreen] [--grab-dir DIR]\n"
         "                 [--grab-formats png,pdf,svg,ps] [--print-command CMD]\n"
         "                 [--more-sheets] [--lang de|en] [page options]\n"
         "       netzbogen --headless [--keys SCRIPT | --keys-file FILE] [--png FILE]\n"
         "                 [--pdf FILE] [--svg FILE] [--ps FILE] [--tones FILE]\n"
         "                 [--idle-ticks N] [--max-ticks N] [--more-sheets] [--lang de|en]\n"
         "                 [page options]\n"
         "       page options: [--paper a3|a4|a5|letter|legal] [--portrait] [--margin MM]\n"
         "              [--line-width MM | --line-weights HEAVY,MAIN,THIN|standard]\n"
         "              [--unit-mm MM] [--x-unit-mm MM] [--y-unit-mm MM]\n"
         "              [--upper-unit-mm MM] [--upper-x-unit-mm MM] [--upper-y-unit-mm MM]\n"
         "              [--ruler] [--correction FX,FY]\n"
         "              [--print-colours screen|grey|blue|orange|green] [--ink-saver]\n"
         "              [--page-text type|pixels]\n"
         "       netzbogen --help | --version\n"
         "\n"
         "Draws blank chart sheets (graph paper) on a 640 x 480 screen; --headless\n"
         "runs without a window and presses the keys of a key script.\n"
         "Every option with a value also takes the form --name=value.  Given twice, the\n"
         "later value is in effect; only --keys and --keys-file, and --line-width and\n"
         "--line-weights exclude each other.\n"
         "Options, key scripts, window keys and exit status: see man netzbogen\n";
}

std::string versionText() {
  return "netzbogen " NETZBOGEN_VERSION "\n"
         "Copyright (C) 2026 The netzbogen developers\n"
         "License GPLv2+: GNU GPL version 2 or later "
         "<https://www.gnu.org/licenses/old-licenses/gpl-2.0.html>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

bool parseCommandLine(const std::vector<std::string>& arguments,
                      CommandLine& command_line, std::string& error) {
  command_line.page.creator = "netzbogen " NETZBOGEN_VERSION;
  bool headless_only = false;
  std::string headless_option;
  std::string keys_file;
  // Every option known, in the order given.  Each one below stores its value
  // over what an earlier one stored (a flag given twice is given once), so a
  // later option replaces an earlier one; the pairs that contradict each
  // other are refused after the loop, in one place.
  std::vector<std::string> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // --name=value is --name value (GNU style).
    std::string option = arguments[i];
    std::optional<std::string> joined;
    if (option.rfind("--", 0) == 0) {
      const std::size_t equals = option.find('=');
      if (equals != std::string::npos) {
        joined = option.substr(equals + 1);
        option.resize(equals);
      }
    }
    // Only declared options: the table is what the shell completion offers.
    if (option != "-h" && !findDeclaredOption(option)) {
      error = "unknown option " + option;
      return false;
    }
    bool joined_taken = false;
    auto value = [&](std::string& out) {
      if (joined) {
        out = *joined;
        joined_taken = true;
        return true;
      }
      if (i + 1 >= arguments.size()) {
        error = "option " + option + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (option == "--help" || option == "-h") {
      command_line.showHelp = true;
    } else if (option == "--version") {
      command_line.showVersion = true;
    } else if (option == "--headless") {
      command_line.headless = true;
    } else if (option == "--keys" || option == "--keys-file") {
      if (!value(text)) return false;
      headless_only = true;
      headless_option = option;
      // The file is read once the command line is known: only the last
      // --keys-file counts.
      if (option == "--keys") {
        command_line.keys = text;
        keys_file.clear();
      } else {
        keys_file = text;
      }
    } else if (option == "--png" || option == "--tones") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = "option " + option + " needs a file name";
        return false;
      }
      if (option == "--png" && !isPngShotPath(text)) {
        error = "option --png: '" + text + "' does not end in .png";
        return false;
      }
      (option == "--png" ? command_line.pngPath : command_line.tonesPath) = text;
      headless_only = true;
      headless_option = option;
    } else if (option == "--idle-ticks" || option == "--max-ticks") {
      if (!value(text)) return false;
      std::uint64_t ticks = 0;
      if (!parseCount(text, 1000000000, ticks)) {
        error = "option " + option + ": '" + text + "' is not a whole number of ticks";
        return false;
      }
      (option == "--idle-ticks" ? command_line.idleTicks : command_line.maxTicks) = ticks;
      headless_only = true;
      headless_option = option;
    } else if (option == "--scale") {
      if (!value(text)) return false;
      std::uint64_t scale = 0;
      if (!parseCount(text, 64, scale) || scale == 0) {
        error = "option --scale: '" + text + "' is not a whole factor from 1 to 64";
        return false;
      }
      command_line.scale = static_cast<int>(scale);
    } else if (option == "--more-sheets") {
      command_line.moreSheets = true;
    } else if (option == "--lang") {
      if (!value(text)) return false;
      const std::vector<std::string>& languages = availableLanguages();
      if (std::find(languages.begin(), languages.end(), text) == languages.end()) {
        std::string names;
        for (const std::string& language : languages) names += (names.empty() ? "" : ", ") + language;
        error = "option --lang: '" + text + "' is not one of " + names;
        return false;
      }
      command_line.language = text;
    } else if (option == "--fullscreen") {
      command_line.fullscreen = true;
    } else if (option == "--grab-dir") {
      if (!value(text)) return false;
      command_line.grabDir = text;
    } else if (option == "--pdf" || option == "--svg" || option == "--ps") {
      if (!value(text)) return false;
      const PageFormat format = option == "--pdf"   ? PageFormat::pdf
                                : option == "--svg" ? PageFormat::svg
                                                    : PageFormat::postscript;
      if (pageFormatOfPath(text) != format) {
        error = "option " + option + ": '" + text + "' does not end in ." + option.substr(2);
        return false;
      }
      (format == PageFormat::pdf   ? command_line.pdfPath
       : format == PageFormat::svg ? command_line.svgPath
                                   : command_line.psPath) = text;
      headless_only = true;
      headless_option = option;
    } else if (option == "--paper") {
      if (!value(text)) return false;
      const std::optional<Paper> paper = paperByName(text);
      if (!paper) {
        error = "option --paper: '" + text + "' is not one of a3, a4, a5, letter, legal";
        return false;
      }
      command_line.page.paper = *paper;
    } else if (option == "--portrait") {
      command_line.page.portrait = true;
    } else if (option == "--ink-saver") {
      command_line.page.inkSaver = true;
    } else if (option == "--margin") {
      if (!value(text)) return false;
      double margin_mm = 0;
      if (!parseMillimetres(text, margin_mm) || margin_mm < 0) {
        error = "option --margin: '" + text + "' is not a size in millimetres";
        return false;
      }
      command_line.page.margin_mm = margin_mm;
    } else if (option == "--line-width") {
      if (!value(text)) return false;
      double width_mm = 0;
      if (!parseMillimetres(text, width_mm) || !(width_mm > 0 && width_mm <= 2)) {
        error = "option --line-width: '" + text + "' is not a width above 0 and up to 2 mm";
        return false;
      }
      command_line.page.lineWidth_mm = width_mm;
    } else if (option == "--line-weights") {
      if (!value(text)) return false;
      double weights[3] = {0, 0, 0};
      if (text == "standard") {
        std::copy(std::begin(kPresetLineWeights_mm), std::end(kPresetLineWeights_mm), weights);
      } else if (!parseNumberList(text, 3, weights) ||
                 !std::all_of(std::begin(weights), std::end(weights),
                              [](double w) { return w > 0 && w <= 2; })) {
        error = "option --line-weights: '" + text +
                "' is not 'standard' nor three widths HEAVY,MAIN,THIN above 0 and up to 2 mm";
        return false;
      }
      std::copy(std::begin(weights), std::end(weights), command_line.page.lineWeights_mm);
    } else if (const UnitOption* unit = unitOption(option)) {
      if (!value(text)) return false;
      double unit_mm = 0;
      if (!parseMillimetres(text, unit_mm) || !(unit_mm > 0 && unit_mm <= 1000)) {
        error = "option " + option + ": '" + text + "' is not a length above 0 and up to 1000 mm";
        return false;
      }
      // A later value replaces an earlier one, axis by axis.
      if (unit->x) {
        command_line.page.*(unit->x) = unit_mm;
        command_line.page.unitOptions.*(unit->xName) = unit->name;
      }
      if (unit->y) {
        command_line.page.*(unit->y) = unit_mm;
        command_line.page.unitOptions.*(unit->yName) = unit->name;
      }
    } else if (option == "--ruler") {
      command_line.page.ruler = true;
    } else if (option == "--correction") {
      if (!value(text)) return false;
      double factors[2] = {0, 0};
      if (!parseNumberList(text, 2, factors) ||
          !std::all_of(std::begin(factors), std::end(factors),
                       [](double f) { return f >= 0.9 && f <= 1.1; })) {
        error = "option --correction: '" + text + "' is not two factors FX,FY from 0.9 to 1.1";
        return false;
      }
      command_line.page.correctionX = factors[0];
      command_line.page.correctionY = factors[1];
    } else if (option == "--print-colours") {
      if (!value(text)) return false;
      const std::optional<PrintColours> colours = printColoursByName(text);
      if (!colours) {
        error = "option --print-colours: '" + text +
                "' is not one of screen, grey, blue, orange, green";
        return false;
      }
      command_line.page.printColours = *colours;
    } else if (option == "--page-text") {
      if (!value(text)) return false;
      const std::optional<PageTextForm> form = pageTextFormByName(text);
      if (!form) {
        error = "option --page-text: '" + text + "' is not one of type, pixels";
        return false;
      }
      command_line.page.pageText = *form;
    } else if (option == "--grab-formats") {
      if (!value(text)) return false;
      if (!parseGrabFormats(text, command_line.grabFormats, error)) return false;
    } else if (option == "--print-command") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = "option --print-command needs a program";
        return false;
      }
      command_line.printCommand = text;
    } else {
      error = "unknown option " + option;
      return false;
    }
    if (joined && !joined_taken) {
      error = "option " + option + " takes no value";
      return false;
    }
    given.push_back(option == "-h" ? "--help" : option);
  }
  error = contradiction(given);
  if (error.empty()) error = sharedOutputFile(command_line, given);
  if (!error.empty()) return false;
  if (headless_only && !command_line.headless) {
    error = "option " + headless_option + " needs --headless";
    return false;
  }
  if (!keys_file.empty()) {
    std::ifstream file(keys_file, std::ios::binary);
    if (!file) {
      error = "option --keys-file: cannot read " + keys_file;
      return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    command_line.keys = contents.str();
  }
  // The margin against the paper: only known once both are read.
  return checkPageOptions(command_line.page, error);
}

void applyToProgram(const CommandLine& command_line, Program& program) {
  program.moreSheets = command_line.moreSheets;
  const PageLayout layout = pageLayout(command_line.page);
  const double margins_mm = 2 * command_line.page.margin_mm;
  program.pageWidth_mm = layout.width_pt / kPointsPerMm - margins_mm;
  program.pageHeight_mm = layout.height_pt / kPointsPerMm - margins_mm;
  program.pageUnitX_mm = command_line.page.xUnit_mm;
  program.pageUnitY_mm = command_line.page.yUnit_mm;
  // The ruler's band goes under the sheet, inside the margins.
  if (command_line.page.ruler) program.pageHeight_mm -= kRulerGap_mm + kRulerHeight_mm;
  // A printer correction above 1 enlarges the page's picture by that much.
  program.pageWidth_mm /= std::max(1.0, command_line.page.correctionX);
  program.pageHeight_mm /= std::max(1.0, command_line.page.correctionY);
}

}  // namespace nb

namespace nb {

bool applyLanguage(const CommandLine& command_line, std::string& error) {
  const std::string language = chooseLanguage(
      command_line.language, [](const char* name) { return std::getenv(name); }, availableLanguages());
  if (useLanguage(language, catalogFolder())) return true;
  // Only an explicit --lang is an error; a language from the environment
  // without its catalog leaves the texts German.
  if (!command_line.language) return true;
  error = "option --lang: no message catalog for '" + language + "' in " + catalogFolder();
  return false;
}

}  // namespace nb
