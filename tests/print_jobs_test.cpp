// SPDX-License-Identifier: GPL-2.0-or-later
// Ctrl+P's print command, without a window: finding the program, running
// it without a shell, and reporting how it ended.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "display/backends/print_jobs.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

class PrintJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("netzbogen_print_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A script in dir_/bin; `body` runs with the file as $1.
  std::string script(const std::string& name, const std::string& body, bool executable = true) {
    const fs::path path = dir_ / "bin" / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read);
    return path.string();
  }
  std::string file(const std::string& name) {
    const fs::path path = dir_ / name;
    std::ofstream(path) << "%PDF-1.5 stand-in\n";
    return path.string();
  }
  // Reaps until every job has ended (at most 5 s); the failure lines.
  static std::vector<std::string> finish(PrintJobs& jobs) {
    std::vector<std::string> failures;
    for (int i = 0; i < 500 && jobs.running(); ++i) {
      for (std::string& line : jobs.reap()) failures.push_back(std::move(line));
      if (jobs.running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(jobs.running());
    return failures;
  }
  fs::path dir_;
};

TEST_F(PrintJobsTest, FindsProgramsLikeExecvp) {
  const std::string bin = (dir_ / "bin").string();
  const std::string spool = script("spool", "exit 0");
  script("plain", "exit 0", false);
  fs::create_directories(dir_ / "bin" / "folder");
  EXPECT_EQ(findProgram("spool", "/nonexistent:" + bin), spool);
  EXPECT_EQ(findProgram(spool, ""), spool);  // a path is taken as it is
  EXPECT_EQ(findProgram("plain", bin), "");   // not executable
  EXPECT_EQ(findProgram("folder", bin), "");  // a folder is no program
  EXPECT_EQ(findProgram("missing", bin), "");
  EXPECT_EQ(findProgram(bin + "/missing", bin), "");
  EXPECT_EQ(findProgram("", bin), "");
}

TEST_F(PrintJobsTest, RunsTheCommandWithTheFileAndTellsHowItEnded) {
  const std::string record = (dir_ / "args").string();
  // Records its arguments and a copy of the file, and reads no input.
  const std::string good = script("good", "printf '%s|' \"$#\" \"$@\" > " + record +
                                              "; cp \"$1\" " + record + ".pdf; cat");
  const std::string bad = script("bad", "exit 3");
  const std::string killed = script("killed", "kill -9 $$");
  PrintJobs jobs;
  std::string error;
  const std::string printed = file("a.pdf");
  ASSERT_TRUE(jobs.start(good, "good", printed, error)) << error;
  const std::string failing = file("b.pdf");
  ASSERT_TRUE(jobs.start(bad, "bad", failing, error)) << error;
  const std::string dying = file("c.pdf");
  ASSERT_TRUE(jobs.start(killed, "killed", dying, error)) << error;
  std::vector<std::string> failures = finish(jobs);
  std::sort(failures.begin(), failures.end());
  EXPECT_EQ(failures, (std::vector<std::string>{
                          "Drucken fehlgeschlagen: bad endete mit Status 3; die Seite bleibt in " +
                              failing,
                          "Drucken fehlgeschlagen: killed durch Signal 9 beendet; die Seite "
                          "bleibt in " + dying}));
  std::ifstream args(record);
  std::string line;
  std::getline(args, line);
  EXPECT_EQ(line, "1|" + printed + "|");  // the file, the one argument
  std::ifstream copy(record + ".pdf");
  std::getline(copy, line);
  EXPECT_EQ(line, "%PDF-1.5 stand-in");
  // A file is gone once its command has ended well; a failed one's stays.
  EXPECT_FALSE(fs::exists(printed));
  for (const std::string& path : {failing, dying}) EXPECT_TRUE(fs::exists(path)) << path;

  // A file that cannot be run: said at once, and the file is the caller's.
  const std::string plain = script("plain", "exit 0", false);
  const std::string kept = file("d.pdf");
  EXPECT_FALSE(jobs.start(plain, "plain", kept, error));
  EXPECT_EQ(error.rfind("Drucken fehlgeschlagen: plain: ", 0), 0u) << error;
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_FALSE(jobs.running());
}

TEST_F(PrintJobsTest, ACommandStillRunningAtTheEndLeavesNoFile) {
  const std::string slow = script("slow", "sleep 3");
  const std::string pending = file("e.pdf");
  {
    PrintJobs jobs;
    std::string error;
    ASSERT_TRUE(jobs.start(slow, "slow", pending, error)) << error;
  }
  EXPECT_FALSE(fs::exists(pending));
}

}  // namespace
}  // namespace nb
