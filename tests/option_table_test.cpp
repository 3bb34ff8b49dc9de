// SPDX-License-Identifier: GPL-2.0-or-later
// The table of declared options against the parser and --help: an option
// the parser takes but the table lacks (or the other way round) would be
// missing from the shell completion, or offered there and then refused.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/option_table.h"

namespace nb {
namespace {

// A value of the kind the option takes, good enough to get past its name.
std::string sampleValue(const DeclaredOption& option) {
  const std::string values = option.values;
  switch (option.value) {
    case OptionValue::none: return {};
    case OptionValue::number: return std::string(option.name) == "--correction" ? "1,1" : "1";
    case OptionValue::choice:
    case OptionValue::choiceList: return values.substr(0, values.find(' '));
    case OptionValue::language: return "de";
    case OptionValue::file: return values.empty() ? "/no/such/file" : "out." + values;
    case OptionValue::sheetFile: return "/no/such/file";
    case OptionValue::sheet: return "log-log";
    case OptionValue::folder: return ".";
    case OptionValue::program: return "lp";
    case OptionValue::text: return "1";
  }
  return {};
}

TEST(OptionTable, EveryDeclaredOptionIsOneTheParserTakes) {
  for (const DeclaredOption& option : declaredOptions()) {
    std::vector<std::string> arguments = {"--headless", option.name};
    if (option.value != OptionValue::none) arguments.push_back(sampleValue(option));
    CommandLine line;
    std::string error;
    parseCommandLine(arguments, line, error);
    EXPECT_EQ(error.find("unknown option"), std::string::npos) << option.name << ": " << error;
    // Given a value it does not take, a flag says so.
    if (option.value == OptionValue::none) {
      CommandLine joined;
      EXPECT_FALSE(parseCommandLine({std::string(option.name) + "=1"}, joined, error))
          << option.name;
    }
  }
  CommandLine line;
  std::string error;
  EXPECT_FALSE(parseCommandLine({"--headless", "--no-such-option"}, line, error));
  EXPECT_EQ(error, "unknown option --no-such-option");
}

TEST(OptionTable, HelpNamesExactlyTheDeclaredOptions) {
  const std::string usage = usageText();
  std::set<std::string> in_help;
  const std::regex name("--[a-z][a-z-]*[a-z]");
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), name);
       it != std::sregex_iterator(); ++it) {
    in_help.insert(it->str());
  }
  std::set<std::string> declared;
  for (const DeclaredOption& option : declaredOptions()) declared.insert(option.name);
  // --name=value in the help's prose is no option of its own.
  in_help.erase("--name");
  EXPECT_EQ(in_help, declared);
}

}  // namespace
}  // namespace nb
