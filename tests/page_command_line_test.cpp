// SPDX-License-Identifier: GPL-2.0-or-later
// The command line's page options: what they set, and what they refuse.
#include <gtest/gtest.h>

#include <sstream>

#include "shell/command_line.h"

namespace nb {
namespace {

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
  EXPECT_EQ(line.grabFormats, (std::vector<std::string>{"ps", "png"}));
  EXPECT_EQ(line.printCommand, "/bin/true");
  EXPECT_EQ(line.page.creator, "netzbogen " NETZBOGEN_VERSION);

  CommandLine defaults;
  ASSERT_TRUE(parseCommandLine({}, defaults, error)) << error;
  EXPECT_EQ(defaults.page.paper, Paper::a4);
  EXPECT_FALSE(defaults.page.portrait);
  EXPECT_DOUBLE_EQ(defaults.page.margin_mm, 10);
  EXPECT_DOUBLE_EQ(defaults.page.lineWidth_mm, 0);  // exact mode
  EXPECT_EQ(defaults.grabFormats, (std::vector<std::string>{"png", "pdf"}));
  EXPECT_EQ(defaults.printCommand, "");  // the window then looks for lp
}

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
  EXPECT_TRUE(parseCommandLine(words("--margin 90 --line-width 2"), line, error)) << error;
}

}  // namespace
}  // namespace nb
