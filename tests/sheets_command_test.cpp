// SPDX-License-Identifier: GPL-2.0-or-later
// --sheet, --sheets, --describe and --list-sheets as a user runs them:
// packs to one PDF and to numbered files, faults before any file, the
// round trip from a key script's sheets to their descriptions and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/sheet_description.h"
#include "support/temp_folder.h"
#include "support/test_display.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

class SheetsCommand : public ::testing::Test {
 protected:
  int run(const std::string& arguments, std::string* output = nullptr) {
    return test::runCommand(
        "cd '" + folder_.path() + "' && '" + test::binaryPath() + "' " + arguments + " 2>&1",
        output);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder_.file(name), std::ios::binary) << text;
  }
  std::string bytes(const std::string& name) const {
    std::ifstream in(folder_.file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  test::TempFolder folder_;
};

TEST_F(SheetsCommand, PackToOnePdfEachPageInItsOwnPaper) {
  write("pack.txt",
        "# three sheets\n"
        "log-log y=2 x=3 title=Frequenzgang x-dimension=Hz\n"
        "\n"
        "millimetre numbers=no paper=a3\n"
        "smith grid=both title=\"Anpassung am Eingang\" portrait=yes\n");
  ASSERT_EQ(run("--headless --sheets pack.txt --pdf pack.pdf --line-weights standard"), 0);
  std::string info;
  ASSERT_EQ(test::runCommand("pdfinfo -f 1 -l 3 '" + folder_.file("pack.pdf") + "'", &info), 0);
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    1 size:  841.89 x 595.276 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    3 size:  595.276 x 841.89 pts (A4)"), std::string::npos) << info;
}

TEST_F(SheetsCommand, NumberedPngsAreTheDialogsScreens) {
  ASSERT_EQ(run("--headless --sheet 'log-log y=2 x=3 title=Frequenzgang x-dimension=Hz' "
                "--sheet 'smith grid=both radial-scales=no title=Anpassung' --png 's-{page}.png'"),
            0);
  ASSERT_EQ(run("--headless --keys '2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}' --png k1.png"),
            0);
  ASSERT_EQ(run("--headless --more-sheets --keys 'w6b{Enter}nAnpassung{Enter}' --png k2.png"), 0);
  EXPECT_EQ(bytes("s-1.png"), bytes("k1.png"));
  EXPECT_EQ(bytes("s-2.png"), bytes("k2.png"));
  std::string output;
  EXPECT_EQ(run("--headless --sheet lin-lin --sheet scope --png same.png", &output), 2);
  EXPECT_NE(output.find("option --png: 2 sheets need {page} in the file name"), std::string::npos)
      << output;
}

TEST_F(SheetsCommand, DescribeThenSheetsGivesTheSameScreens) {
  std::string lines;
  ASSERT_EQ(
      run("--headless --more-sheets --describe --keys "
          "'1u5{Enter}3{Enter}T{Enter}D{Enter}{shot k-1.png}x72{Enter}n{Enter}ws{Enter}sw{Enter}"
          "{shot k-2.png}xw6y75{Enter}jA{Enter}{shot k-3.png}x'",
          &lines),
      0);
  EXPECT_EQ(lines,
            "log-lin placement=bottom y=5 x=3 title=T x-dimension=D\n"
            "scope screens=2 arrangement=side-by-side background=white grid=black\n"
            "smith grid=admittance reference-ohm=75 radial-scales=yes title=A\n");
  write("described.txt", lines);
  ASSERT_EQ(run("--headless --sheets - --png 's-{page}.png' < described.txt"), 0);
  for (const char* k : {"1", "2", "3"}) {
    EXPECT_EQ(bytes(std::string("s-") + k + ".png"), bytes(std::string("k-") + k + ".png")) << k;
  }
  // A run of sheets describes each line whole, its page options too, so the
  // lines make the same pages again.
  write("pack.txt",
        "smith paper=a3 unit-mm=0.5 title=Z\n"
        "millimetre paper=a5 portrait=yes margin=5\n"
        "lin-lin y=2.5 x=&H4 line-weights=standard ruler=yes\n");
  ASSERT_EQ(run("--headless --describe --sheets pack.txt --pdf p.pdf", &lines), 0);
  EXPECT_EQ(lines,
            "smith grid=impedance reference-ohm=50 radial-scales=no title=Z paper=a3 unit-mm=0.5\n"
            "millimetre numbers=yes paper=a5 portrait=yes margin=5\n"
            "lin-lin placement=bottom y=2.5 x=4 line-weights=standard ruler=yes\n");
  write("described.txt", lines);
  ASSERT_EQ(run("--headless --sheets described.txt --pdf again.pdf"), 0);
  EXPECT_EQ(bytes("again.pdf"), bytes("p.pdf"));
}

TEST_F(SheetsCommand, AFaultAnywhereEndsTheRunBeforeAnyFile) {
  std::string pack;
  for (int k = 0; k < 40; ++k) pack += "lin-lin x=" + std::to_string(k + 1) + "\n";
  pack += "lin-lin y=2 z=4\n";
  write("pack.txt", pack);
  std::string output;
  EXPECT_EQ(
      run("--headless --sheets pack.txt --pdf o.pdf --png 'o-{page}.png' --tones t.txt", &output),
      2);
  EXPECT_EQ(output,
            "netzbogen: pack.txt:41: lin-lin: unknown key 'z'; its keys: placement, y, x, title, "
            "x-dimension and the page options (see --list-sheets)\n");
  // A page that does not fit its own options, late in the pack.
  write("late.txt", "lin-lin\nlin-lin\nsmith x-unit-mm=5 y-unit-mm=9 line-weights=standard\n");
  EXPECT_EQ(run("--headless --sheets late.txt --pdf o.pdf", &output), 2);
  EXPECT_EQ(output.rfind("netzbogen: late.txt:3: ", 0), 0u) << output;
  EXPECT_EQ(files(), (std::vector<std::string>{"late.txt", "pack.txt"}));
}

TEST_F(SheetsCommand, BoundsAndContradictions) {
  std::string pack;
  for (std::size_t k = 0; k <= kMaxSheetsPerRequest; ++k) pack += "scope\n";
  write("big.txt", pack);
  std::string output;
  EXPECT_EQ(run("--headless --sheets big.txt --png 'o-{page}.png'", &output), 2);
  EXPECT_NE(output.find("big.txt:1001: more than 1000 sheets in one run"), std::string::npos)
      << output;
  EXPECT_EQ(run("--headless --sheet scope --keys 7", &output), 2);
  EXPECT_NE(output.find("option --keys: give it or --sheet, not both"), std::string::npos)
      << output;
  EXPECT_EQ(run("--headless --sheets missing.txt", &output), 2);
  EXPECT_NE(output.find("cannot read missing.txt"), std::string::npos) << output;
  // A pack of comments makes nothing: a fault, not a success nor a failed write.
  write("empty.txt", "# to do\n\n  \r\n");
  for (const char* outputs : {"--pdf o.pdf", "--png 'o-{page}.png'"}) {
    EXPECT_EQ(run(std::string("--headless --sheets empty.txt ") + outputs, &output), 2);
    EXPECT_EQ(output, "netzbogen: empty.txt: no sheet in it (only blank lines and # comments)\n");
  }
  EXPECT_EQ(files(), (std::vector<std::string>{"big.txt", "empty.txt"}));
}

TEST_F(SheetsCommand, ListsTheKindsAndKeys) {
  std::string all, help, smith;
  ASSERT_EQ(run("--list-sheets", &all), 0);
  EXPECT_EQ(all, sheetHelpText());
  ASSERT_EQ(run("--sheet help", &help), 0);
  EXPECT_EQ(help, all);
  ASSERT_EQ(run("--sheet 'help smith'", &smith), 0);
  EXPECT_EQ(smith, sheetHelpText("smith"));
  EXPECT_EQ(run("--sheet 'help smyth'", &smith), 2);
  // The unknown name echoed on one line, cut short.
  EXPECT_EQ(run("--sheet 'help sm\nith" + std::string(100, 'x') + "'", &smith), 2);
  EXPECT_EQ(smith, "netzbogen: option --sheet: no sheet kind 'sm?ith" + std::string(54, 'x') +
                       "...' (see --list-sheets)\n");
}

}  // namespace
}  // namespace nb
