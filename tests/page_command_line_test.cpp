// SPDX-License-Identifier: GPL-2.0-or-later
// The command line's page options: what they set, and what they refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/command_line.h"
#include "support/temp_folder.h"

namespace nb {
namespace {

// Splits at white space and knows no quoting, so an argument that is empty or holds a space has to
// be passed to the parser as a list instead.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

TEST(PageCommandLine, OptionsLandInThePageAndWindowSettings) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(parseCommandLine(words("--headless --pdf a.pdf --svg b.svg --ps c.ps --paper letter "
                                     "--portrait --margin 12.5 --line-width 0.25 --ink-saver "
                                     "--grab-formats ps,png,ps --print-command /bin/true"),
                               line, error))
      << error;
  EXPECT_EQ(line.pdfPath, "a.pdf");
  EXPECT_EQ(line.svgPath, "b.svg");
  EXPECT_EQ(line.psPath, "c.ps");
  EXPECT_EQ(line.page.paper, Paper::letter);
  EXPECT_TRUE(line.page.portrait);
  EXPECT_DOUBLE_EQ(line.page.margin_mm, 12.5);
  EXPECT_DOUBLE_EQ(line.page.lineWidth_mm, 0.25);
  EXPECT_TRUE(line.page.inkSaver);
  // The list was given as ps,png,ps: the repeated name is dropped and the order of first mention
  // is kept.
  EXPECT_EQ(line.grabFormats, (std::vector<std::string>{"ps", "png"}));
  EXPECT_EQ(line.printCommand, "/bin/true");
  // The version macro is a string literal, joined to the one before it when compiled.
  EXPECT_EQ(line.page.creator, "netzbogen " NETZBOGEN_VERSION);

  CommandLine defaults;
  // An empty argument list is a valid command line, and what it leaves in the settings are the
  // defaults.
  ASSERT_TRUE(parseCommandLine({}, defaults, error)) << error;
  EXPECT_EQ(defaults.page.paper, Paper::a4);
  EXPECT_FALSE(defaults.page.portrait);
  EXPECT_DOUBLE_EQ(defaults.page.margin_mm, 10);
  EXPECT_DOUBLE_EQ(defaults.page.lineWidth_mm, 0);  // exact mode
  EXPECT_EQ(defaults.grabFormats, (std::vector<std::string>{"png", "pdf"}));
  EXPECT_EQ(defaults.printCommand, "");  // the window then looks for lp
}

// Each case must fail with a one-line message holding the given part. The margin counts on both
// sides: A5 upright is 148 mm wide, so a margin of 74 leaves 148 - 2 * 74 = 0 mm and is refused.
TEST(PageCommandLine, BadValuesNameTheirOption) {
  struct Case {
    const char* arguments;
    const char* message_part;
  } cases[] = {
      {"--paper a6", "--paper"},
      {"--paper A4", "--paper"},
      {"--margin -1", "--margin"},
      {"--margin 1e3", "--margin"},
      {"--margin nan", "--margin"},
      {"--margin 150", "--margin"},  // A4 landscape is 210 mm high: no room
      {"--paper a5 --portrait --margin 74", "--margin"},
      {"--line-width 0", "--line-width"},
      {"--line-width 2.01", "--line-width"},
      {"--line-width -0.2", "--line-width"},
      {"--line-width x", "--line-width"},
      {"--headless --pdf out.txt", "--pdf"},
      {"--headless --pdf out.svg", "--pdf"},
      {"--headless --svg out", "--svg"},
      {"--headless --ps out.eps", "--ps"},
      {"--pdf out.pdf", "needs --headless"},
      {"--grab-formats png,jpg", "--grab-formats"},
      {"--grab-formats png,", "--grab-formats"},
      {"--print-command", "needs a value"},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(parseCommandLine(words(c.arguments), line, error)) << c.arguments;
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.arguments << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.arguments << ": " << error;
  }
  // A wide margin that still leaves a picture, and the widest line.
  CommandLine line;
  std::string error;
  // On the default A4 landscape a margin of 90 leaves 297 - 180 = 117 by 210 - 180 = 30 mm. A line
  // of 2 mm is still taken, while 2.01 is refused above.
  EXPECT_TRUE(parseCommandLine(words("--margin 90 --line-width 2"), line, error)) << error;
}

// Every field of the parsed command line, for comparing two parses.
std::string fields(const CommandLine& c) {
  // The tests for repeated options compare these strings, so a field added to CommandLine or
  // PageOptions has to be added here too, or a difference in it goes unnoticed. The bars keep a
  // value that landed in the neighbouring field from looking the same.
  std::ostringstream out;
  const PageOptions& p = c.page;
  out << c.showHelp << c.showVersion << c.headless << '|' << c.keys << '|' << c.pngPath << '|'
      << c.tonesPath << '|' << c.pdfPath << '|' << c.svgPath << '|' << c.psPath << '|'
      << c.idleTicks << '|' << c.maxTicks << '|' << c.scale << c.fullscreen << '|' << c.grabDir
      << '|' << c.printCommand << '|' << c.moreSheets << '|';
  // A comma after each name makes both the order and the number of formats part of the comparison.
  for (const std::string& format : c.grabFormats) out << format << ',';
  out << '|' << static_cast<int>(p.paper) << p.portrait << '|' << p.margin_mm << '|'
      << p.lineWidth_mm << '|' << p.lineWeights_mm[0] << ',' << p.lineWeights_mm[1] << ','
      << p.lineWeights_mm[2] << '|' << p.xUnit_mm << '|' << p.yUnit_mm << '|' << p.upperXUnit_mm
      << '|' << p.upperYUnit_mm << '|' << p.unitOptions.x << p.unitOptions.y
      << p.unitOptions.upperX << p.unitOptions.upperY << '|' << p.ruler << '|'
      << p.correctionX << ',' << p.correctionY << '|' << static_cast<int>(p.printColours)
      << p.inkSaver;
  return out.str();
}

// One rule for repeated options: the later value is in effect, whether
// either is written --name value or --name=value; a flag given twice is
// given once.
TEST(PageCommandLine, ALaterOptionReplacesAnEarlierOne) {
  // The two values of each pair differ, so a parser that kept the earlier one would be caught.
  // Where the option takes a list, the later list replaces the earlier: svg,ps and then png gives
  // png alone, not all three. The 0 after 100 for --max-ticks shows that a zero replaces a value
  // as well.
  struct Case {
    const char* option;
    const char* earlier;
    const char* later;
  } cases[] = {
      {"--keys", "A", "B"},           {"--png", "a.png", "b.PNG"},
      {"--pdf", "a.pdf", "b.pdf"},    {"--svg", "a.svg", "b.svg"},
      {"--ps", "a.ps", "b.ps"},       {"--tones", "a.txt", "b.txt"},
      {"--idle-ticks", "5", "7"},     {"--max-ticks", "100", "0"},
      {"--scale", "2", "3"},          {"--grab-dir", "a", "b"},
      {"--grab-formats", "svg,ps", "png"},
      {"--print-command", "lp", "/bin/true"},
      {"--paper", "a3", "letter"},    {"--margin", "5", "12.5"},
      {"--line-width", "0.2", "0.3"}, {"--line-weights", "standard", "0.5,0.3,0.2"},
      {"--x-unit-mm", "100", "40"},   {"--y-unit-mm", "30", "20"},
      {"--unit-mm", "60", "50"},      {"--upper-unit-mm", "60", "50"},
      {"--upper-x-unit-mm", "70", "45"}, {"--upper-y-unit-mm", "35", "25"},
      {"--correction", "1.01,1", "0.99,1.02"},
      {"--print-colours", "grey", "blue"},
  };
  for (const Case& c : cases) {
    const std::string opt = c.option;
    CommandLine expected;
    std::string error;
    // The yardstick is a parse that saw only the later value. --headless is there because output
    // options such as --pdf are refused without it.
    ASSERT_TRUE(parseCommandLine({"--headless", opt, c.later}, expected, error)) << opt << error;
    // The first two forms mix the two spellings in both orders. The third gives the earlier value
    // twice and puts --headless between them, so the rule must hold for three mentions and not
    // only for neighbours.
    const std::vector<std::vector<std::string>> forms = {
        {"--headless", opt, c.earlier, opt + "=" + c.later},
        {"--headless", opt + "=" + c.earlier, opt, c.later},
        {opt, c.earlier, "--headless", opt, c.earlier, opt, c.later}};
    for (const auto& arguments : forms) {
      CommandLine line;
      EXPECT_TRUE(parseCommandLine(arguments, line, error)) << opt << ": " << error;
      EXPECT_EQ(fields(line), fields(expected)) << opt << " " << c.earlier << " then " << c.later;
    }
  }
  // The list includes --headless itself, which is then given twice in the first parse and three
  // times in the second; the outcome must still be the same.
  for (const char* flag : {"--headless", "--fullscreen", "--more-sheets", "--portrait",
                           "--ruler", "--ink-saver", "--help", "--version"}) {
    CommandLine once, twice;
    std::string error;
    ASSERT_TRUE(parseCommandLine({"--headless", flag}, once, error)) << flag << error;
    EXPECT_TRUE(parseCommandLine({"--headless", flag, flag}, twice, error)) << flag << error;
    EXPECT_EQ(fields(once), fields(twice)) << flag;
  }
  // Only the last --keys-file is read: an earlier one may be missing.
  test::TempFolder folder;
  // Opening the stream creates the file, and nothing is written to it: an empty key file is valid
  // input.
  std::ofstream(folder.file("empty.keys")).flush();
  CommandLine line;
  std::string error;
  // The missing file comes first, so a parser that opened each key file as it met the option would
  // fail here; reading has to wait until the last one is known. The line is split by words(), so
  // the temporary folder's path must hold no space.
  EXPECT_TRUE(parseCommandLine(
      words("--headless --keys-file /no/such/keys --keys-file " + folder.file("empty.keys")), line,
      error))
      << error;
}

// What stays refused: options that contradict each other, in either order,
// a --png that is not a .png, and one file named for two outputs.  One
// line that names the option given later.
TEST(PageCommandLine, ContradictionsAndSharedFilesAreRefused) {
  // The first two pairs of cases give the same contradiction in both orders, and the message must
  // follow the order. Output paths are compared after tidying: ./o.png is o.png, and d/../d/o.svg
  // is d/o.svg, yet the message quotes the path as it was typed. The name .png.txt shows that .png
  // must stand at the end, not just somewhere.
  struct Case {
    const char* arguments;
    const char* message_part;
  } cases[] = {
      {"--headless --keys 0 --keys-file k.txt", "option --keys-file: give it or --keys"},
      {"--headless --keys-file k.txt --keys=0", "option --keys: give it or --keys-file"},
      {"--line-width 0.2 --line-weights standard", "option --line-weights:"},
      {"--line-weights=standard --line-width 0.2", "option --line-width:"},
      {"--headless --png x.pdf", "option --png: 'x.pdf' does not end in .png"},
      {"--headless --png x", "option --png:"},
      {"--headless --png .png.txt", "option --png:"},
      {"--headless --tones o.png --png ./o.png", "option --png: './o.png' is already the file of --tones"},
      {"--headless --svg d/o.svg --tones d/../d/o.svg", "option --tones:"},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(parseCommandLine(words(c.arguments), line, error)) << c.arguments;
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.arguments << ": " << error;
    // A message has to stay on one line whatever the arguments were.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.arguments << ": " << error;
  }
}

// Extensions in either case; values cut in messages; units too short to
// print refused.
TEST(PageCommandLine, ExtensionsInEitherCaseLongValuesCutShortUnitsRefused) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(parseCommandLine(words("--headless --pdf A.PDF --svg b.Svg --ps c.PS --png d.PNG"),
                               line, error))
      << error;
  // Case is ignored only when the extension is checked; the path itself keeps the spelling it was
  // given, which matters where file names differ by case.
  EXPECT_EQ(line.pdfPath + line.svgPath + line.psPath, "A.PDFb.Svgc.PS");
  // Far longer than any message should be, so a value or an option name quoted in full would be
  // obvious.
  const std::string long_value(100000, 'a');
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } refused[] = {
      {{"--paper", long_value},
       "option --paper: 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...' is not "
       "one of a3, a4, a5, letter, legal"},
      {{"--" + long_value},
       "unknown option --aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."},
      {{"--unit-mm", "0.004"}, "option --unit-mm: '0.004' is not a length from 0.01 up to 1000 mm"},
      {{"--x-unit-mm=0"}, "option --x-unit-mm: '0' is not a length from 0.01 up to 1000 mm"},
  };
  // The same line and error serve all the calls, and the whole message is compared, so each
  // failing parse must replace the old text and not add to it.
  for (const auto& c : refused) {
    EXPECT_FALSE(parseCommandLine(c.arguments, line, error));
    EXPECT_EQ(error, c.message);
  }
  // The lower limit itself is accepted: 0.01 passes where 0.004 was refused.
  EXPECT_TRUE(parseCommandLine({"--unit-mm", "0.01"}, line, error)) << error;
}

}  // namespace
}  // namespace nb
