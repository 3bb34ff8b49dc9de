// SPDX-License-Identifier: GPL-2.0-or-later
// The command line: window options, or a headless run with a key script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/page_options.h"

namespace nb {

struct CommandLine {
  bool showHelp = false;
  bool showVersion = false;
  bool headless = false;
  std::string keys;         // --keys, or the contents of --keys-file
  std::string pngPath;      // --png
  std::string tonesPath;    // --tones
  // --pdf, --svg, --ps: the final screen as a page; {page} adds pages to
  // the PDF.
  std::string pdfPath;
  std::string svgPath;
  std::string psPath;
  std::uint64_t idleTicks = 182;
  std::uint64_t maxTicks = 0;  // --max-ticks: end the run after this many ticks
  // Window back end.
  int scale = 0;  // 0 = largest whole factor that fits
  bool fullscreen = false;
  std::string grabDir = ".";
  // What a grab writes: "png", "pdf", "svg", "ps", each once, in the order
  // given.
  std::vector<std::string> grabFormats = {"png", "pdf"};
  // Ctrl+P hands the PDF to this program; empty: `lp` when it is on PATH.
  std::string printCommand;
  // --more-sheets: the main menu offers the further chart papers (key W).
  bool moreSheets = false;
  // --lang: the language of the texts ("de", "en"); unset, the environment
  // chooses (chooseLanguage).
  std::optional<std::string> language;
  // Pages: --paper, --portrait, --margin, --line-width, --ink-saver.
  PageOptions page;
  // Sheets by name, in the order given: each --sheet's description, and
  // each --sheets FILE's contents (name "-" for standard input).
  struct SheetSource {
    bool pack = false;  // a --sheets file
    std::string name;   // the file's name
    std::string text;   // the description, or the file's contents
  };
  std::vector<SheetSource> sheetSources;
  // --describe: print the description of every sheet the run finishes.
  bool describe = false;
  // --list-sheets, --sheet help [KIND]: print the kinds (or one kind's keys).
  bool listSheets = false;
  std::string listKind;
};

// Parses argv[1..].  On a bad option returns false and sets `error` to a
// one-line message naming the option.
bool parseCommandLine(const std::vector<std::string>& arguments,
                      CommandLine& command_line, std::string& error);

// `value` in single quotes for a message; a long one cut
// (shortenedForMessage).
std::string quotedValue(std::string_view value);

// Whether two file names name one file: the same path once made absolute
// and normalised ("o.png", "./o.png", "d/../o.png").  Links are not followed.
bool namesOneFile(const std::string& a, const std::string& b);

// The files a headless run writes at its end, as (option, file name) pairs
// in the order --png, --pdf, --svg, --ps, --tones; those not asked for are
// left out.
std::vector<std::pair<std::string, std::string>> finalOutputs(const CommandLine& command_line);

// The most a --sheets file may hold: every sheet's line at its longest.
inline constexpr std::size_t kMaxSheetsFileBytes = 4u << 20;

// The text of --help: the usage lines and a pointer to the manual page.
std::string usageText();

// How to read the manual page: "man -l FOLDER/packaging/netzbogen.1" for
// an executable in its build folder, else "man netzbogen".
std::string manualPageCommand();

struct Program;
// What the command line sets in the program before it starts: the
// further chart papers, and the area inside the page's margins in mm.
void applyToProgram(const CommandLine& command_line, Program& program);
// Puts the language of the texts into effect: --lang, else the
// environment's (chooseLanguage).  False with `error` set when --lang names
// a language whose catalog is not installed.
bool applyLanguage(const CommandLine& command_line, std::string& error);

// The text of --version: "netzbogen VERSION", then the copyright and the
// licence lines in the form GNU programs print them.
std::string versionText();

}  // namespace nb
