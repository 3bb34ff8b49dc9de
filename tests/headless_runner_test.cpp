// SPDX-License-Identifier: GPL-2.0-or-later
// The headless runner as outside checks use it: options, errors, files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "support/test_display.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// Starts the built program through the shell in a private scratch folder, then checks its exit
// status, its output and the files it leaves there. The tests hold it to three statuses: 0 for a
// finished run, 1 for an output file that cannot be written, 2 for a refused option or script.
// Pictures are checked by decoding them again or by comparing bytes between runs. The snapshot
// round trip is the exception: it draws its screens inside the test process and uses the scratch
// folder just for the encoded file.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time in separate processes
    // out of each other's folder.
    dir_ = fs::temp_directory_path() /
           ("netzbogen_runner_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by a killed run could carry this name; its old
    // files would upset the checks that a file must not exist.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Runs after a failed ASSERT too, since that merely returns from the test body.
  void TearDown() override { fs::remove_all(dir_); }

  // The arguments go to the shell unescaped, so a script with braces or spaces needs its own
  // single quotes. Because of the cd, relative names in the arguments land in dir_, and the &&
  // keeps the program from starting if the cd fails.
  int run(const std::string& arguments, std::string* output = nullptr) {
    return test::runCommand("cd '" + dir_.string() + "' && '" + test::binaryPath() + "' " +
                                arguments,
                            output);
  }
  // A file that is missing or cannot be opened reads as an empty string, so two missing files
  // would compare equal; check one side for content first.
  std::string bytes(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
};

TEST_F(RunnerTest, WritesShotAndFinalPngAsSixteenColourPalette) {
  ASSERT_EQ(run("--headless --keys '3{shot m.png}' --png end.png --tones t.txt"), 0);
  for (const char* name : {"m.png", "end.png"}) {
    SnapshotImage image;
    std::string error;
    // Fatal, because the checks below index the palette and pixels of a decoded image.
    ASSERT_TRUE(readSnapshotPng((dir_ / name).string(), image, &error)) << error;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(image.paletteSize, 16);
    EXPECT_EQ(image.palette[0], (Rgb{255, 255, 255}));  // background code 63 on the menu
    EXPECT_EQ(image.palette[8], (Rgb{85, 85, 85}));
    EXPECT_EQ(image.at(0, 0), 8);  // the menu frame
    EXPECT_EQ(image.at(320, 16), 8);
  }
  EXPECT_TRUE(fs::exists(dir_ / "t.txt"));
}

// Every kind of screen through the encoder and back: the same indices and
// palette, and a file no more than three times the size the encoder gave at
// zlib's default level (figures measured with libpng 1.6.39, zlib 1.2.13).
TEST_F(RunnerTest, SnapshotOfEveryScreenDecodesToItsFrameAtBoundedSize) {
  struct Case {
    const char* script;
    std::uintmax_t defaultLevelBytes;
  } cases[] = {
      {"", 5291},  // the main menu
      {"1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}", 3086},
      {"2u1{Enter}2{Enter}Titel{Enter}Hz{Enter}", 2629},
      {"3o5{Enter}10{Enter}Kennlinie{Enter}U/V{Enter}", 2090},
      {"4m3{Enter}7{Enter}{Enter}{Enter}", 2671},
      {"5Mm2{Enter}2{Enter}2{Enter}2{Enter}{Enter}{Enter}", 2022},
      {"6mM2{Enter}2{Enter}3{Enter}3{Enter}{Enter}{Enter}", 3107},
      {"74{Enter}ws{Enter}sw{Enter}", 3664},
      {"8400{Enter}300{Enter}5{Enter}3{Enter}ws{Enter}bl{Enter}", 2795},
      {"9600{Enter}400{Enter}12{Enter}8{Enter}2{Enter}3{Enter}ws{Enter}bl{Enter}", 1747},
      {"{F1}", 9119},
      {"{F2}", 11275},
      {"0{wait 10}", 5818},  // the exit question
  };
  const std::string path = (dir_ / "s.png").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // This local hides the fixture's run() and must outlive frame, which refers into its display.
    const test::HeadlessRun run = test::runScript(c.script, 4);
    const Frame& frame = run.display->frame();
    std::string error;
    ASSERT_TRUE(writeSnapshotPng(frame, path, &error)) << error;
    SnapshotImage image;
    ASSERT_TRUE(readSnapshotPng(path, image, &error)) << error;
    // The size checks are fatal because std::equal below gets no end for the decoded pixels and
    // would read past them if they were fewer than the frame's.
    ASSERT_EQ(image.width, kScreenWidth);
    ASSERT_EQ(image.height, kScreenHeight);
    EXPECT_EQ(image.paletteSize, 16);
    EXPECT_EQ(image.palette, framePalette(frame));
    EXPECT_TRUE(std::equal(frame.pixels.begin(), frame.pixels.end(), image.pixels.begin(),
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
    const std::uintmax_t bytes = fs::file_size(path);
    // For the main menu the limit is 3 * 5291 = 15873 bytes.
    EXPECT_LE(bytes, 3 * c.defaultLevelBytes);
    // No partial file may remain beside the finished one after a successful write.
    EXPECT_FALSE(fs::exists(path + ".part"));
  }
}

TEST_F(RunnerTest, MalformedScriptOrOptionExitsTwoAndWritesNothing) {
  struct Case {
    const char* arguments;
    const char* message_part;
  } cases[] = {
      {"--headless --keys 'ab{Foo}' --png out.png", "{Foo}"},
      {"--headless --bogus --png out.png", "unknown option --bogus"},
      {"--headless --idle-ticks x --png out.png", "--idle-ticks"},
      {"--headless --keys-file missing.txt --png out.png", "missing.txt"},
      {"--png out.png", "needs --headless"},
      {"--headless --keys", "needs a value"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(run(c.arguments, &output), 2) << c.arguments;
    EXPECT_NE(output.find(c.message_part), std::string::npos) << c.arguments << ": " << output;
    // The first newline must be the last character. Empty output would pass here as well, since 0
    // - 1 wraps round to npos; the message check above rules that out.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
    // The cases can share one file name because none of them may create it.
    EXPECT_FALSE(fs::exists(dir_ / "out.png")) << c.arguments;
  }
}

TEST_F(RunnerTest, UnwritableFileExitsOne) {
  std::string output;
  // The command lines in this test are well formed and fail just on the missing folder, hence 1
  // and not 2. Picture, shot and tone log are each tried.
  EXPECT_EQ(run("--headless --keys '0' --png no/such/dir/out.png", &output), 1);
  EXPECT_NE(output.find("no/such/dir/out.png"), std::string::npos) << output;
  EXPECT_EQ(run("--headless --keys '{shot no/such/dir/s.png}'", &output), 1);
  EXPECT_EQ(run("--headless --keys '0' --tones no/such/dir/t.txt", &output), 1);
  // A tone log that cannot take its place (a folder stands there) leaves
  // neither the folder changed nor a partial file beside it.
  fs::create_directory(dir_ / "taken");
  EXPECT_EQ(run("--headless --keys '0' --tones taken", &output), 1);
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_FALSE(fs::exists(dir_ / "taken.part"));
}

// The option rules as a run sees them: refused lines exit 2 with one line
// naming the option and write nothing; a repeated option runs its last value.
TEST_F(RunnerTest, OptionRulesRefuseOrTakeTheLaterValue) {
  // The temporary stream is closed at the end of this statement, so the text is on disk before a
  // run reads it.
  std::ofstream(dir_ / "keys.txt") << "{F1}";
  // Two outputs may not share a file even when spelled differently: out.png and ./out.png clash,
  // and so do a {shot} in the script and --png.
  struct Case {
    const char* arguments;
    const char* message_part;
  } refused[] = {
      {"--headless --keys 0 --png out.pdf --pdf out2.pdf", "--png"},
      {"--headless --keys 0 --png out.png --tones ./out.png", "--tones"},
      {"--headless --keys '{shot out.png}0' --png out.png", "{shot out.png}"},
      {"--headless --keys 0 --keys-file keys.txt --png out.png", "--keys-file"},
      {"--headless --keys 0 --pdf out.pdf --line-width 0.2 --line-weights standard",
       "--line-weights"},
  };
  for (const Case& c : refused) {
    std::string output;
    EXPECT_EQ(run(c.arguments, &output), 2) << c.arguments;
    EXPECT_NE(output.find(c.message_part), std::string::npos) << c.arguments << ": " << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
    for (const char* name : {"out.png", "out.pdf", "out2.pdf"}) {
      EXPECT_FALSE(fs::exists(dir_ / name)) << c.arguments << " wrote " << name;
    }
  }
  // --keys A --keys=B runs B (the help page, not the exit question), and
  // --png a.png --png b.png writes b.png only.
  ASSERT_EQ(run("--headless --keys '{F1}' --idle-ticks 20 --png help.png"), 0);
  ASSERT_EQ(run("--headless --keys 0 --keys='{F1}' --idle-ticks 20 --png a.png --png b.png"), 0);
  EXPECT_FALSE(fs::exists(dir_ / "a.png"));
  // Without this, two unreadable files would both read as empty and pass the comparison below.
  EXPECT_FALSE(bytes("help.png").empty());
  EXPECT_EQ(bytes("b.png"), bytes("help.png"));
  // Status 0 also shows that the overridden missing.txt does no harm, though as the sole keys file
  // it is refused with 2.
  ASSERT_EQ(run("--headless --keys-file missing.txt --keys-file=keys.txt --idle-ticks 20 --png c.png"), 0);
  EXPECT_EQ(bytes("c.png"), bytes("help.png"));
}

TEST_F(RunnerTest, KeysFileHelpAndVersion) {
  // The line ends are part of the test: a keys file may spread its script over several lines.
  std::ofstream(dir_ / "keys.txt") << "0\n{Enter}\n";
  EXPECT_EQ(run("--headless --keys-file keys.txt --png out.png"), 0);
  EXPECT_TRUE(fs::exists(dir_ / "out.png"));
  std::string output;
  EXPECT_EQ(run("--help", &output), 0);
  EXPECT_NE(output.find("--headless"), std::string::npos);
  EXPECT_EQ(run("--version", &output), 0);
  // rfind with position 0 can match at the very start alone, so this is a "starts with" test.
  // NETZBOGEN_VERSION has to be a string literal to join its neighbours.
  EXPECT_EQ(output.rfind("netzbogen " NETZBOGEN_VERSION "\nCopyright (C) ", 0), 0u);
  // The leading newline pins the licence text to the start of a line.
  EXPECT_NE(output.find("\nLicense GPLv2+: GNU GPL version 2 or later <"), std::string::npos);
}

}  // namespace
}  // namespace nb
