// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>

#include "display/backends/key_script.h"
#include "display/backends/module_path.h"
#include "display/translation.h"
#include "display/utf8.h"
#include "export/page_layout.h"
#include "item_common/program.h"
#include "shell/keys_file.h"
#include "shell/option_table.h"
#include "shell/page_area.h"
#include "shell/page_option_values.h"
#include "shell/sheet_description.h"

namespace nb {
namespace {

// Accepts plain decimal digits only: from_chars takes no leading space or sign for an unsigned
// type, reports overflow through ec, and `end` must reach the end of the text, so "12x" fails. The
// value may already be overwritten when the limit refuses it, so callers must use it only after a
// true result.
bool parseCount(const std::string& text, std::uint64_t limit, std::uint64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() &&
         value <= limit;
}

// --grab-formats: a comma-separated list of png, pdf, svg, ps.
bool parseGrabFormats(const std::string& text, std::vector<std::string>& formats,
                      std::string& error) {
  // Starting from an empty list makes a repeated --grab-formats replace the earlier list instead
  // of adding to it.
  formats.clear();
  std::size_t start = 0;
  // Each pass takes the text up to the next comma. An empty piece is a name like any other and is
  // refused, so "", "png,,pdf" and "png," all fail; for "png," the last start equals the length,
  // which substr still allows.
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string name =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (name != "png" && name != "pdf" && name != "svg" && name != "ps") {
      error = "option --grab-formats: " + quotedValue(name) + " is not one of png, pdf, svg, ps";
      return false;
    }
    // A repeated name is kept once, at its first place: "pdf,png,pdf" gives pdf, png.
    if (std::find(formats.begin(), formats.end(), name) == formats.end()) {
      formats.push_back(name);
    }
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Options that say contradicting things: given together they are refused,
// whatever their order.  Every other option may be repeated; the last one
// given is in effect.
constexpr std::pair<const char*, const char*> kContradictingOptions[] = {
    {"--keys", "--keys-file"},
    {"--line-width", "--line-weights"},
    {"--keys", "--sheet"},
    {"--keys", "--sheets"},
    {"--keys-file", "--sheet"},
    {"--keys-file", "--sheets"},
};

// The one-line message for the first contradicting pair among `given`
// (option names in the order given); empty when there is none.
std::string contradiction(const std::vector<std::string>& given) {
  // Searching backwards finds the last occurrence, and the distance to rend() is its place counted
  // from 1: in --keys, --sheet, --keys the last --keys is 3. An absent option gives -1, which no
  // present one can have.
  auto last = [&given](const char* name) {
    const auto found = std::find(given.rbegin(), given.rend(), name);
    return found == given.rend() ? -1 : static_cast<int>(given.rend() - found);
  };
  // The table order, not the command line, decides which pair is reported when several contradict
  // each other.
  for (const auto& [first, second] : kContradictingOptions) {
    const int a = last(first), b = last(second);
    if (a < 0 || b < 0) continue;
    // Two different names cannot share a place, so a and b are never equal here; the message
    // blames the option whose last use comes later.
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
  // The same count from the end as in contradiction(): the last use of an option is the one whose
  // path is in effect, so that is the place to compare.
  auto position = [&given](const std::string& name) {
    return given.rend() - std::find(given.rbegin(), given.rend(), name);
  };
  const auto outputs = finalOutputs(line);
  // Each pair is compared once. finalOutputs lists the paths in a fixed order, not in the order
  // given, so the places have to be looked up to tell the later option from the earlier.
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t k = i + 1; k < outputs.size(); ++k) {
      if (!namesOneFile(outputs[i].second, outputs[k].second)) continue;
      const bool i_later = position(outputs[i].first) > position(outputs[k].first);
      const auto& later = i_later ? outputs[i] : outputs[k];
      const auto& earlier = i_later ? outputs[k] : outputs[i];
      return "option " + later.first + ": " + quotedValue(later.second) +
             " is already the file of " +
             earlier.first;
    }
  }
  return {};
}

}  // namespace

std::string quotedValue(std::string_view value) {
  std::string quoted(1, '\'');
  quoted.append(shortenedForMessage(value)).append(1, '\'');
  return quoted;
}

// The comparison works on the path text, made absolute and normalised, so neither file has to
// exist yet: "out.png" and "./sub/../out.png" are the same file.
bool namesOneFile(const std::string& a, const std::string& b) {
  std::error_code error;
  const auto full_a = std::filesystem::absolute(a, error).lexically_normal();
  const auto full_b = std::filesystem::absolute(b, error).lexically_normal();
  return full_a == full_b;
}

std::vector<std::pair<std::string, std::string>> finalOutputs(const CommandLine& line) {
  std::vector<std::pair<std::string, std::string>> outputs;
  // The list holds pointers, so only the paths that are set get copied. A new option that writes a
  // file at the end of a run has to be added here, or sharedOutputFile will not notice a clash
  // with it.
  for (const auto& [name, path] : {std::pair{"--png", &line.pngPath}, std::pair{"--pdf", &line.pdfPath},
                                   std::pair{"--svg", &line.svgPath}, std::pair{"--ps", &line.psPath},
                                   std::pair{"--tones", &line.tonesPath}}) {
    if (!path->empty()) outputs.emplace_back(name, *path);
  }
  return outputs;
}

std::string manualPageCommand() {
  // A build's executable has its page beside it, in packaging/ (not yet
  // installed, so `man netzbogen` would not find it).
  const std::string built = executableFolder() + "/packaging/netzbogen.1";
  // The overload with an error code does not throw; a path that cannot be examined simply counts
  // as no page there, and the installed command is named.
  std::error_code error;
  if (std::filesystem::is_regular_file(built, error)) return "man -l " + built;
  return "man netzbogen";
}

namespace {

// One line a kind: its name and its keys.
std::string sheetKindsSummary() {
  std::string text;
  // The kinds and their keys come from sheetKinds(), so the help follows that table without a
  // change here.
  for (const SheetKind* kind : sheetKinds()) {
    std::string keys;
    for (const SheetAnswer& answer : kind->answers) {
      if (!keys.empty()) keys += ' ';
      keys += answer.key;
    }
    text += helpLines(std::string("  ") + kind->name, keys, 19);
  }
  return text;
}

}  // namespace

std::string usageText() {
  // The languages this build has catalogs for, as --lang takes them.
  std::string languages;
  // Joins the names with "|" for the usage line, with no bar before the first.
  for (const std::string& language : availableLanguages()) languages += (languages.empty() ? "" : "|") + language;
  // Short on purpose: the manual page holds the details.
  return "Usage: netzbogen [--scale N] [--fullscreen] [--grab-dir DIR]\n"
         "                 [--grab-formats png,pdf,svg,ps] [--print-command CMD]\n"
         "                 [--more-sheets] [--lang " + languages + "] [--sheet DESCRIPTION]...\n"
         "                 [--sheets FILE|-]... [page options]\n"
         "       netzbogen --headless [--keys SCRIPT | --keys-file FILE] [--png FILE]\n"
         "                 [--pdf FILE] [--svg FILE] [--ps FILE] [--tones FILE]\n"
         "                 [--idle-ticks N] [--max-ticks N] [--more-sheets] [--lang " + languages + "]\n"
         "                 [--describe] [page options]\n"
         "       netzbogen --headless [--sheet DESCRIPTION]... [--sheets FILE|-]...\n"
         "                 [--png FILE] [--pdf FILE] [--svg FILE] [--ps FILE] [--describe]\n"
         "                 [--lang " + languages + "] [page options]\n"
         "       netzbogen --list-sheets | --sheet help | --sheet 'help KIND'\n"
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
         "later value is in effect; only --keys and --keys-file (and either with --sheet\n"
         "or --sheets), and --line-width and --line-weights exclude each other.  Each\n"
         "--sheet and --sheets adds its sheets, in order.\n"
         "\n"
         "A sheet by name is KIND KEY=VALUE ..., as 'log-log y=2 x=3 title=Frequenzgang';\n"
         "page options may stand in it too (paper=a3).  The kinds and their keys\n"
         "(values and defaults: --list-sheets):\n" +
         sheetKindsSummary() +
         "Options, key scripts, window keys and exit status: see " +
         manualPageCommand() + "\n";
}

std::string versionText() {
  // The version is joined to its neighbours as adjacent string literals, so NETZBOGEN_VERSION has
  // to be a quoted literal; a variable would not compile here.
  return "netzbogen " NETZBOGEN_VERSION "\n"
         "Copyright (C) 2026 The netzbogen developers\n"
         "License GPLv2+: GNU GPL version 2 or later "
         "<https://www.gnu.org/licenses/old-licenses/gpl-2.0.html>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Works in stages: the loop stores each option's value, then the checks between options run, then
// the named files are read, and last the page options are checked together. On false, `error`
// holds the message and command_line may be partly filled, so it should not be used.
bool parseCommandLine(const std::vector<std::string>& arguments,
                      CommandLine& command_line, std::string& error) {
  command_line.page.creator = "netzbogen " NETZBOGEN_VERSION;
  // --headless may follow the options that need it, so the loop only notes that one was given, and
  // the last such name for the message.
  bool headless_only = false;
  std::string headless_option;
  std::optional<std::string> keys_file;  // given, maybe empty
  // Every option known, in the order given.  Each one below stores its value
  // over what an earlier one stored (a flag given twice is given once), so a
  // later option replaces an earlier one; the pairs that contradict each
  // other are refused after the loop, in one place.
  std::vector<std::string> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // --name=value is --name value (GNU style).
    std::string option = arguments[i];
    std::optional<std::string> joined;
    // The split is at the first "=", so a value may hold more of them: "--sheet=log-log y=2" gives
    // option "--sheet" and value "log-log y=2". Arguments without the leading "--" are left whole.
    if (option.rfind("--", 0) == 0) {
      const std::size_t equals = option.find('=');
      if (equals != std::string::npos) {
        joined = option.substr(equals + 1);
        option.resize(equals);
      }
    }
    // Only declared options: the table is what the shell completion offers.
    if (option != "-h" && !findDeclaredOption(option)) {
      error = "unknown option " + shortenedForMessage(option);
      return false;
    }
    // Set when a branch takes the joined value. If it is still false after the branches, the value
    // was given to a flag.
    bool joined_taken = false;
    // Fetches the value of the current option: the joined one if there is one, even if empty,
    // otherwise the next argument, which `++i` takes out of the loop. That argument is taken as it
    // stands, even if it begins with "--". A branch must call this at most once, or it would
    // consume a further argument.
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
      // Help and version only set a flag; parsing goes on, so a mistake elsewhere on the line is
      // still reported.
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
        keys_file.reset();
      } else {
        // The optional keeps "given but empty" apart from "not given", so an empty name still
        // reaches readKeysFile.
        keys_file = text;
      }
    } else if (option == "--sheet") {
      if (!value(text)) return false;
      // "help" and "help KIND" list the kinds and keys instead.
      if (text == "help" || text.rfind("help ", 0) == 0) {
        // "help " is five characters, so "help log-log" leaves "log-log" as the kind, while plain
        // "help" leaves it empty.
        command_line.listSheets = true;
        command_line.listKind = text.size() > 5 ? text.substr(5) : "";
      } else {
        // The text is complete at once; `pack` is false, so the reading step after the loop passes
        // over this entry. Both kinds of source share one vector, which keeps the sheets in the
        // order given.
        command_line.sheetSources.push_back({false, "--sheet", text});
      }
    } else if (option == "--sheets") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = "option --sheets needs a file name (- for standard input)";
        return false;
      }
      // Here `name` is the file and the text stays empty until the file is read after the loop.
      command_line.sheetSources.push_back({true, text, {}});
    } else if (option == "--list-sheets") {
      command_line.listSheets = true;
    } else if (option == "--describe") {
      command_line.describe = true;
      headless_only = true;
      headless_option = option;
    } else if (option == "--png" || option == "--tones") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = "option " + option + " needs a file name";
        return false;
      }
      // Only --png is held to an ending; --tones takes any name that is not empty.
      if (option == "--png" && !isPngShotPath(text)) {
        error = "option --png: " + quotedValue(text) + " does not end in .png";
        return false;
      }
      (option == "--png" ? command_line.pngPath : command_line.tonesPath) = text;
      headless_only = true;
      headless_option = option;
    } else if (option == "--idle-ticks" || option == "--max-ticks") {
      if (!value(text)) return false;
      std::uint64_t ticks = 0;
      // Zero ticks pass; the upper limit is one thousand million.
      if (!parseCount(text, 1000000000, ticks)) {
        error = "option " + option + ": " + quotedValue(text) + " is not a whole number of ticks";
        return false;
      }
      (option == "--idle-ticks" ? command_line.idleTicks : command_line.maxTicks) = ticks;
      headless_only = true;
      headless_option = option;
    } else if (option == "--scale") {
      if (!value(text)) return false;
      std::uint64_t scale = 0;
      // parseCount has no lower limit, so zero is refused here. The limit of 64 also keeps the
      // cast to int below exact.
      if (!parseCount(text, 64, scale) || scale == 0) {
        error = "option --scale: " + quotedValue(text) + " is not a whole factor from 1 to 64";
        return false;
      }
      command_line.scale = static_cast<int>(scale);
    } else if (option == "--more-sheets") {
      command_line.moreSheets = true;
    } else if (option == "--lang") {
      if (!value(text)) return false;
      const std::vector<std::string>& languages = availableLanguages();
      // The name must match a listed language exactly. Whether its catalog can be loaded shows
      // only later, in applyLanguage.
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
      // The ending has to agree with the option, so "--pdf sheet.svg" is refused rather than
      // written as a PDF under a misleading name.
      if (pageFormatOfPath(text) != format) {
        // Dropping the two dashes turns the option into its ending: "--ps" gives "ps".
        error = "option " + option + ": " + quotedValue(text) + " does not end in ." +
                option.substr(2);
        return false;
      }
      (format == PageFormat::pdf   ? command_line.pdfPath
       : format == PageFormat::svg ? command_line.svgPath
                                   : command_line.psPath) = text;
      headless_only = true;
      headless_option = option;
    } else if (option == "--portrait") {
      command_line.page.portrait = true;
    } else if (option == "--ink-saver") {
      command_line.page.inkSaver = true;
    } else if (option == "--ruler") {
      command_line.page.ruler = true;
    } else if (option.rfind("--", 0) == 0 && isPageOption(option.substr(2))) {
      // Whatever reaches this branch must have a value, which is why the page flags --portrait,
      // --ink-saver and --ruler have branches of their own before it.
      if (!value(text)) return false;
      std::string why;
      if (!setPageOption(option.substr(2), text, command_line.page, option, why)) {
        error = "option " + option + ": " + why;
        return false;
      }
    } else if (option == "--grab-formats") {
      if (!value(text)) return false;
      // parseGrabFormats writes the whole message itself, option name included, so nothing is
      // added here.
      if (!parseGrabFormats(text, command_line.grabFormats, error)) return false;
    } else if (option == "--print-command") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = "option --print-command needs a program";
        return false;
      }
      command_line.printCommand = text;
    } else {
      // Reached by an option that the table declares but no branch above handles.
      error = "unknown option " + shortenedForMessage(option);
      return false;
    }
    // Refuses a value joined to a flag, as in "--headless=yes" or even "--headless=", where the
    // value is present but empty.
    if (joined && !joined_taken) {
      error = "option " + option + " takes no value";
      return false;
    }
    // Recorded only once the option has been accepted, and -h under its long name, so `given`
    // holds one spelling per option.
    given.push_back(option == "-h" ? "--help" : option);
  }
  // Both functions return an empty text when nothing is wrong, so `error` doubles as the result;
  // the second check runs only if the first found nothing.
  error = contradiction(given);
  if (error.empty()) error = sharedOutputFile(command_line, given);
  if (!error.empty()) return false;
  // Has to wait until the loop is over, since --headless may stand last on the line.
  if (headless_only && !command_line.headless) {
    error = "option " + headless_option + " needs --headless";
    return false;
  }
  // No file is read before the checks above have passed, so a refused command line never touches
  // the files or standard input.
  if (keys_file && !readKeysFile(*keys_file, command_line.keys, error)) return false;
  // Fills in the text of the --sheets entries in the order given, each with kMaxSheetsFileBytes as
  // the size limit; the first failure ends the parse with the reader's message.
  for (CommandLine::SheetSource& source : command_line.sheetSources) {
    if (source.pack &&
        !readInputFile("--sheets", source.name, kMaxSheetsFileBytes, source.text, error)) {
      return false;
    }
  }
  // The margin against the paper: only known once both are read.
  return checkPageOptions(command_line.page, error);
}

void applyToProgram(const CommandLine& command_line, Program& program) {
  // Only these settings pass to the program here; the other fields of command_line are left for
  // the caller to use.
  program.moreSheets = command_line.moreSheets;
  applyPageArea(command_line.page, program);
}

}  // namespace nb

namespace nb {

bool applyLanguage(const CommandLine& command_line, std::string& error) {
  // The environment is passed in as a lookup function, so chooseLanguage can ask for variables by
  // name without calling getenv itself.
  const std::string language = chooseLanguage(
      command_line.language, [](const char* name) { return std::getenv(name); }, availableLanguages());
  if (useLanguage(language, catalogFolder())) return true;
  // Only an explicit --lang is an error; a language from the environment
  // without its catalog leaves the texts German.
  if (!command_line.language) return true;
  // The value of --lang was matched against availableLanguages() while parsing, so this reports a
  // catalog that then could not be put to use.
  error = "option --lang: no message catalog for '" + language + "' in " + catalogFolder();
  return false;
}

}  // namespace nb
