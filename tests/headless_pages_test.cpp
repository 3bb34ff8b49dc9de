// SPDX-License-Identifier: GPL-2.0-or-later
// Pages from a headless run: --pdf, --svg, --ps, {shot FILE.pdf} and
// {page}, as a user runs them; errors, unwritable files, repeatable bytes,
// and a book of pages that rasterises back to the screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "support/test_display.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// Each script starts at the main menu: its first digit picks the item and the rest answers that
// item's dialog, so the script ends on a finished sheet. One more key has to leave that sheet
// before the next script can start.
const char kItem2[] = "2u1{Enter}2{Enter}Titel{Enter}Hz{Enter}";
const char kItem7[] = "74{Enter}ws{Enter}sw{Enter}";
const char kItem8[] = "8500{Enter}300{Enter}3{Enter}3{Enter}ws{Enter}sw{Enter}";

// Binary mode keeps the bytes exact for the comparisons. A file that can't be opened yields an
// empty string, so a search in it fails the test's expectation instead of throwing.
std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The files in `folder`, by name.
std::vector<std::string> filesIn(const fs::path& folder) {
  // The walk is recursive and lists folders as well as files, so a stray folder or a leftover in a
  // subfolder shows up too.
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  // Directory iteration has no defined order; sorting lets callers compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders. SetUp still clears the folder first, since process ids are reused.
    dir_ = fs::temp_directory_path() /
           ("netzbogen_pages_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int run(const std::string& arguments, std::string* output = nullptr) {
    // The shell changes into the test's folder first, so relative paths in the arguments land
    // there. SOURCE_DATE_EPOCH is unset so that the caller's environment can't influence the
    // output. Key scripts need single quotes in the arguments, because the shell parses the whole
    // line.
    return test::runCommand("cd '" + dir_.string() + "' && env -u SOURCE_DATE_EPOCH '" +
                                test::binaryPath() + "' --headless " + arguments,
                            output);
  }
  fs::path dir_;
};

TEST_F(PagesTest, BadOptionOrScriptExitsTwoWithOneLineAndWritesNothing) {
  struct Case {
    const char* arguments;
    const char* message_part;
  } cases[] = {
      {"--paper b5 --pdf out.pdf --png out.png", "--paper"},
      {"--margin 200 --pdf out.pdf --png out.png", "--margin"},
      {"--line-width 0 --pdf out.pdf --png out.png", "--line-width"},
      {"--line-width 3 --pdf out.pdf --png out.png", "--line-width"},
      {"--pdf out.txt --png out.png", "--pdf"},
      {"--svg out.pdf --png out.png", "--svg"},
      {"--ps out --png out.png", "--ps"},
      {"--keys '3{shot s.png}{shot out.jpg}' --pdf out.pdf --png out.png", "out.jpg"},
      {"--keys '3{shot s.png}{shot out}' --pdf out.pdf", "{shot out}"},
      {"--keys '3{shot s.png}{page}' --png out.png", "{page} needs --pdf"},
      {"--keys '{burst}3{page}{/burst}' --pdf out.pdf", "{page} inside {burst}"},
  };
  // Several cases put a valid {shot s.png} before the bad item, or a valid --png beside the bad
  // option. The folder must stay empty even so, which shows that everything is checked before the
  // first key is played.
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(run(c.arguments, &output), 2) << c.arguments;
    EXPECT_NE(output.find(c.message_part), std::string::npos) << c.arguments << ": " << output;
    // The first newline must be the last byte. Empty output would pass as well, as npos equals 0 -
    // 1, but the message check above rules that out.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{}) << c.arguments;
  }
}

TEST_F(PagesTest, UnwritablePageExitsOneAndLeavesNoFile) {
  // A missing folder fails at once; a folder in the file's place fails only
  // at the final rename, after the whole page was written beside it.
  for (const char* name : {"taken.pdf", "taken.svg", "taken.ps"}) fs::create_directory(dir_ / name);
  for (const std::string target : {"no/such/dir/p", "taken"}) {
    for (const std::string format : {"pdf", "svg", "ps"}) {
      const std::string path = target + "." + format;
      std::string output;
      EXPECT_EQ(run("--keys 3 --" + format + " " + path, &output), 1) << path;
      EXPECT_NE(output.find(path), std::string::npos) << output;
      EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
      // The same path must fail as a {shot} within the script just as it does as an option.
      EXPECT_EQ(run("--keys '3{shot " + path + "}'", &output), 1) << output;
    }
    std::string output;
    EXPECT_EQ(run("--keys '3{page}' --pdf " + target + ".pdf", &output), 1) << output;
  }
  // Only the three folders made above may remain: no partly written page beside them, and no newly
  // created "no" folder.
  EXPECT_EQ(filesIn(dir_), (std::vector<std::string>{"taken.pdf", "taken.ps", "taken.svg"}));
}

TEST_F(PagesTest, PageOptionsReachEveryWriter) {
  // A3 upright is 297 x 420 mm, and 297 / 25.4 * 72 gives the 841.89 points expected below. The
  // {shot} has no options of its own, so s.pdf shows that the page options reach that path too.
  ASSERT_EQ(run("--keys '3{shot s.pdf}' --paper a3 --portrait --margin 20 --line-width 0.3 "
                "--ink-saver --pdf p.pdf --svg p.svg --ps p.ps"),
            0);
  for (const char* pdf : {"p.pdf", "s.pdf"}) {
    std::string output;
    ASSERT_EQ(test::runCommand("pdfinfo '" + (dir_ / pdf).string() + "'", &output), 0);
    EXPECT_NE(output.find("841.89 x 1190.55 pts (A3)"), std::string::npos) << pdf << output;
    EXPECT_NE(output.find("netzbogen " NETZBOGEN_VERSION), std::string::npos) << output;
  }
  EXPECT_NE(contents(dir_ / "p.svg").find("width=\"297mm\" height=\"420mm\""), std::string::npos);
  EXPECT_NE(contents(dir_ / "p.ps").find("%%DocumentMedia: A3 842 1190 "), std::string::npos);
}

TEST_F(PagesTest, SameKeysGiveTheSameBytes) {
  const std::string keys = std::string("--keys '") + kItem2 + "{shot s.svg}' ";
  for (const char* round : {"1", "2"}) {
    ASSERT_EQ(run(keys + "--pdf " + round + ".pdf --svg " + round + ".svg --ps " + round + ".ps"),
              0);
  }
  EXPECT_EQ(contents(dir_ / "1.pdf"), contents(dir_ / "2.pdf"));
  EXPECT_EQ(contents(dir_ / "1.svg"), contents(dir_ / "2.svg"));
  // Both rounds write s.svg, so this compares the second round's shot with the first round's
  // --svg.
  EXPECT_EQ(contents(dir_ / "s.svg"), contents(dir_ / "1.svg"));  // the same final screen
  // PostScript: the same but for the creation date cairo always fills in.
  auto withoutDate = [](std::string text) {
    // Cuts up to the line's end but keeps the newline; without a newline, the count runs to the
    // end of the text.
    const std::size_t date = text.find("%%CreationDate:");
    if (date != std::string::npos) text.erase(date, text.find('\n', date) - date);
    return text;
  };
  const std::string ps = contents(dir_ / "1.ps");
  EXPECT_EQ(ps.rfind("%!PS", 0), 0u);
  EXPECT_EQ(withoutDate(ps), withoutDate(contents(dir_ / "2.ps")));
  EXPECT_EQ(contents(dir_ / "1.pdf").rfind("%PDF-", 0), 0u);
}

// The page count pdfinfo reports, or -1.
int pageCount(const fs::path& pdf) {
  std::string output;
  if (test::runCommand("pdfinfo '" + pdf.string() + "'", &output) != 0) return -1;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // The label "Pages:" is six characters long, and stoi skips the blanks before the number.
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  }
  return -1;
}

// Page `number` of `pdf` (A4 landscape, 10 mm margins) rasterised at one
// device pixel per screen pixel, the picture area only, as RGB rows.
std::string rasterisedPage(const fs::path& pdf, int number, const fs::path& out) {
  const std::string n = std::to_string(number);
  std::string output;
  // The height left between the margins is 210 - 20 = 190 mm, and 480 pixels on 190 mm make 480 *
  // 25.4 / 190 = 64.168 dpi, or 2.526 pixels per mm. The 10 mm top margin is then about 25 pixels.
  // The picture is 253.3 mm wide and centred, leaving 21.8 mm or 55 pixels at the left. Smoothing
  // is off because blended edges would not match the palette colours.
  const int status = test::runCommand(
      "pdftoppm -r 64.16842105263158 -x 55 -y 25 -W 640 -H 480 -aa no -aaVector no "
      "-singlefile -f " + n + " -l " + n + " '" + pdf.string() + "' '" + out.string() + "'",
      &output);
  EXPECT_EQ(status, 0) << output;
  const std::string ppm = contents(out.string() + ".ppm");
  const std::string header = "P6\n640 480\n255\n";
  EXPECT_EQ(ppm.substr(0, header.size()), header);
  // A result without pixels becomes an empty string, which mismatches() turns into -1.
  return ppm.size() > header.size() ? ppm.substr(header.size()) : std::string();
}

// Pixels where `rgb` differs from the snapshot `png`.
int mismatches(const std::string& rgb, const fs::path& png) {
  SnapshotImage image;
  std::string error;
  EXPECT_TRUE(readSnapshotPng(png.string(), image, &error)) << error;
  // -1 can't be mistaken for a match, as callers expect 0.
  if (rgb.size() != 640u * 480 * 3 || image.width != 640) return -1;
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgb want = image.palette[image.at(x, y)];
      // Three bytes per pixel, row by row: pixel (2, 1) starts at byte 3 * 642 = 1926.
      const char* got = rgb.data() + 3 * (y * 640 + x);
      if (Rgb{static_cast<std::uint8_t>(got[0]), static_cast<std::uint8_t>(got[1]),
              static_cast<std::uint8_t>(got[2])} != want) {
        ++wrong;
      }
    }
  }
  return wrong;
}

TEST_F(PagesTest, PageItemsMakeOneBookOfTheScreensInOrder) {
  // No key comes between a {shot} and its {page}, so both take the same screen. The last script
  // has no {page}: the final screen becomes page 3 by itself, and --png saves it as 3.png.
  const std::string keys = std::string(kItem2) + "{wait 5}{shot 1.png}{page}x" + kItem7 +
                           "{wait 5}{shot 2.png}{page}x" + kItem8;
  std::string output;
  ASSERT_EQ(run("--keys '" + keys + "' --png 3.png --pdf book.pdf", &output), 0) << output;
  EXPECT_EQ(pageCount(dir_ / "book.pdf"), 3);
  for (int page = 1; page <= 3; ++page) {
    const std::string rgb = rasterisedPage(dir_ / "book.pdf", page, dir_ / "page");
    EXPECT_EQ(mismatches(rgb, dir_ / (std::to_string(page) + ".png")), 0) << "page " << page;
  }
  // The screens differ, so the order is the one of the script.
  EXPECT_NE(contents(dir_ / "1.png"), contents(dir_ / "2.png"));
  EXPECT_NE(contents(dir_ / "2.png"), contents(dir_ / "3.png"));
  // Without {page} the document has the final screen only.
  ASSERT_EQ(run("--keys '" + std::string(kItem7) + "' --pdf one.pdf --png one.png"), 0);
  EXPECT_EQ(pageCount(dir_ / "one.pdf"), 1);
  EXPECT_EQ(mismatches(rasterisedPage(dir_ / "one.pdf", 1, dir_ / "one"), dir_ / "one.png"), 0);
}

}  // namespace
}  // namespace nb
