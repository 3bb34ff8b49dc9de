// SPDX-License-Identifier: GPL-2.0-or-later
// The language of the texts: how a run chooses it, and the catalog it
// reads, in this process and in the program on a system whose only locales
// are C and C.UTF-8.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "display/backends/module_path.h"
#include "display/catalog_file.h"
#include "display/translation.h"
#include "support/temp_folder.h"
#include "support/test_display.h"

namespace nb {
namespace {

// German again after each test, whatever it chose.
class LanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { useLanguage("de", catalogFolder()); }
};

TEST_F(LanguageTest, OptionThenEnvironmentInItsOrderChoose) {
  struct Case {
    std::optional<std::string> option;
    std::map<std::string, std::string> environment;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, {}, "de"},
      {std::nullopt, {{"LANG", "C"}}, "de"},
      {std::nullopt, {{"LANG", "C.UTF-8"}}, "de"},
      {std::nullopt, {{"LANG", "POSIX"}}, "de"},
      {std::nullopt, {{"LANG", "de_DE.UTF-8"}}, "de"},
      {std::nullopt, {{"LANG", "fr_FR.UTF-8"}}, "de"},
      {std::nullopt, {{"LANG", "en_US.UTF-8"}}, "en"},
      {std::nullopt, {{"LANG", "en"}}, "en"},
      {std::nullopt, {{"LC_MESSAGES", "en_GB"}, {"LANG", "de_DE"}}, "en"},
      {std::nullopt, {{"LC_ALL", "de_AT.UTF-8"}, {"LC_MESSAGES", "en_GB"}}, "de"},
      {std::nullopt, {{"LANGUAGE", "en:de"}, {"LC_ALL", "de_DE.UTF-8"}}, "en"},
      {std::nullopt, {{"LANGUAGE", "de:en"}, {"LANG", "en_US"}}, "de"},
      // A list's first language with a catalog, as gettext takes it.
      {std::nullopt, {{"LANGUAGE", "fr:en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, "en"},
      {std::nullopt, {{"LANGUAGE", "fr:pt"}, {"LANG", "en_US.UTF-8"}}, "de"},
      {std::nullopt, {{"LANGUAGE", ":"}}, "de"},
      {std::nullopt, {{"LANG", "fr:en"}}, "de"},
      // Empty counts as unset.
      {std::nullopt, {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "en_IE.UTF-8"}}, "en"},
      {std::string("de"), {{"LANGUAGE", "en"}}, "de"},
      {std::string("en"), {{"LANG", "C"}}, "en"},
  };
  for (const Case& c : cases) {
    const auto lookup = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    std::string described = c.option ? "--lang " + *c.option : "";
    for (const auto& [name, value] : c.environment) described += " " + name + "=" + value;
    EXPECT_EQ(chooseLanguage(c.option, lookup, {"de", "en"}), c.expected) << described;
  }
  // A language without a catalog in this build is German.
  EXPECT_EQ(chooseLanguage(std::string("en"), [](const char*) { return nullptr; }, {"de"}), "de");
}

TEST_F(LanguageTest, EnglishCatalogGivesTextsLettersAndSeparator) {
  ASSERT_TRUE(useLanguage("en", catalogFolder()));
  EXPECT_EQ(currentLanguage(), "en");
  EXPECT_EQ(tr("Dekade"), "decade");
  EXPECT_EQ(trUtf8("%s gespeichert"), "%s saved");
  EXPECT_EQ(questionLetters("=>    Wollen Sie das Programm wirklich verlassen  j oder      / n  ? ", "jn"),
            "yn");
  EXPECT_EQ(decimalSeparator(), '.');
  EXPECT_EQ(withDecimalSeparator("0.5"), "0.5");
  // What the catalog lacks stays German, converted to code page 437.
  EXPECT_EQ(tr("Grüße"), cp437("Grüße"));
  EXPECT_EQ(questionLetters("keine solche Frage", "umo"), "umo");

  ASSERT_TRUE(useLanguage("de", catalogFolder()));
  EXPECT_EQ(tr("Dekade"), "Dekade");
  EXPECT_EQ(decimalSeparator(), ',');
  EXPECT_EQ(withDecimalSeparator("0.5"), "0,5");
}

// Texts printed one under another as columns keep their columns in
// English: the two-diagram dialog's axis letters and the colons after
// them, and the axis placement rows' '='.
TEST_F(LanguageTest, EnglishKeepsTheColumnsOfStackedQuestions) {
  const std::vector<std::vector<std::pair<std::string, char>>> stacks = {
      {{"1. Achse Y : Wieviele {unit} ? ", ':'}, {"         X : Wieviele {unit} ? ", ':'},
       {"2. Achse Y : Wieviele {unit} ? ", ':'}},
      {{"1. Achse : u/m/o", ':'}, {"2. Achse : u/m/o", ':'}},
      {{"    Untenachse  =  u  └────", '='},
       {"    Mittenachse =  m  ├────", '='},
       {"    Obenachse   =  o  ┌────", '='}},
  };
  ASSERT_TRUE(useLanguage("en", catalogFolder()));
  for (const auto& stack : stacks) {
    const std::size_t column = cp437(stack.front().first).find(stack.front().second);
    for (const auto& [german, mark] : stack) {
      const std::string english = tr(german);
      EXPECT_NE(english, cp437(german)) << german << " has no translation";
      EXPECT_EQ(english.find(mark), column) << english;
    }
  }
}

TEST_F(LanguageTest, MissingCatalogLeavesGerman) {
  EXPECT_FALSE(useLanguage("en", "/nonexistent/locale"));
  EXPECT_EQ(currentLanguage(), "de");
  EXPECT_EQ(tr("Teilung"), "Teilung");
}

// The page's own reading of a compiled catalog gives what glibc's gettext
// gives for every message; damaged files are refused whole.
TEST_F(LanguageTest, PageCatalogReaderAgreesWithGettext) {
  std::ifstream in(catalogFolder() + "/en/LC_MESSAGES/netzbogen.mo", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::unordered_map<std::string, std::string> messages;
  ASSERT_TRUE(readCatalog(bytes, messages));
  ASSERT_GT(messages.size(), 100u);
  ASSERT_TRUE(useLanguage("en", catalogFolder()));
  for (const auto& [original, translation] : messages) {
    const std::size_t context = original.find('\004');
    if (context == std::string::npos) {
      EXPECT_EQ(trUtf8(original), translation) << original;
    } else {
      EXPECT_EQ(utf8FromCp437(trIn(original.substr(0, context), original.substr(context + 1))), translation)
          << original;
    }
  }
  std::unordered_map<std::string, std::string> kept{{"a", "b"}};
  for (const std::string& bad : {std::string(), std::string("not a catalog at all"), bytes.substr(0, 40),
                                 bytes.substr(0, bytes.size() / 2)}) {
    EXPECT_FALSE(readCatalog(bad, kept)) << bad.size() << " bytes";
    EXPECT_EQ(kept.size(), 1u);
  }
}

TEST(FillIn, PutsValuesInOrderAndLeavesTheRest) {
  EXPECT_EQ(fillIn("%s saved in %s", {"grab_01.png", "/tmp"}), "grab_01.png saved in /tmp");
  EXPECT_EQ(fillIn("%s and %s", {"a%s"}), "a%s and %s");  // values are not read again
  EXPECT_EQ(fillIn("100%", {}), "100%");
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The program, as a user starts it: the environment alone chooses, also for
// a locale this system has not installed (the test machines have only C
// and C.UTF-8).
TEST(LanguageOfTheProgram, EnvironmentAndOptionGiveTheSameScreens) {
  test::TempFolder folder;
  const auto menu = [&](const std::string& environment, const std::string& options) {
    const std::string png = folder.path() + "/menu.png";
    std::remove(png.c_str());
    const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment +
                                " " + test::binaryPath() + " --headless --keys 0 --png " + png +
                                " " + options;
    EXPECT_EQ(test::runCommand(command), 0) << command;
    return fileBytes(png);
  };
  const std::string german = menu("", "--lang de");
  const std::string english = menu("", "--lang en");
  ASSERT_FALSE(german.empty());
  ASSERT_NE(german, english);
  struct Case {
    std::string environment, options;
    bool english;
  };
  const Case cases[] = {
      {"", "", false},
      {"LANG=C", "", false},
      {"LANG=C.UTF-8", "", false},
      {"LANG=de_DE.UTF-8", "", false},
      {"LANG=en_US.UTF-8", "", true},
      {"LC_ALL=en_GB.UTF-8", "", true},
      {"LANGUAGE=en LC_ALL=C", "", true},
      {"LC_MESSAGES=en_US.UTF-8 LANG=de_DE.UTF-8", "", true},
      {"LANG=en_US.UTF-8", "--lang de", false},
      {"LANG=C", "--lang en", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(menu(c.environment, c.options), c.english ? english : german)
        << c.environment << " " << c.options;
  }
}

TEST(LanguageOfTheProgram, UnknownLanguageIsRefused) {
  std::string output;
  EXPECT_EQ(test::runCommand(test::binaryPath() + " --headless --lang fr", &output), 2);
  EXPECT_NE(output.find("option --lang: 'fr' is not one of de, en"), std::string::npos) << output;
}

// --help offers every language the build has a catalog for, a language
// added by its catalog alone included.
TEST(LanguageOfTheProgram, UsageOffersEveryLanguageOfTheBuild) {
  std::string choices;
  for (const std::string& language : availableLanguages()) choices += (choices.empty() ? "" : "|") + language;
  std::string output;
  EXPECT_EQ(test::runCommand(test::binaryPath() + " --help", &output), 0);
  EXPECT_NE(output.find("[--lang " + choices + "]"), std::string::npos) << output;
}

}  // namespace
}  // namespace nb
