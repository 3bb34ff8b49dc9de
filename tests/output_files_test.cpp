// SPDX-License-Identifier: GPL-2.0-or-later
// Output files written whole: temporary files that never follow a link,
// commits that keep old files, messages that name the target.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "display/backends/output_files.h"
#include "support/temp_folder.h"

namespace nb {
namespace {

// Reads in binary, so the bytes compare exactly. A file that cannot be opened gives an empty
// string, the same as an empty file, so the tests compare against text that is not empty.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is in the file before the next step looks at it.
void put(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The names in `folder`, sorted, as one line.
std::string names(const std::string& folder) {
  // A directory is listed in no set order, hence the sort. Names beginning with a dot are listed
  // too, so a temporary left behind shows up; each name is followed by a space, the last one
  // included.
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    found.push_back(entry.path().filename().string());
  }
  std::sort(found.begin(), found.end());
  std::string line;
  for (const std::string& name : found) line += name + " ";
  return line;
}

// True only when fwrite took every byte. They may still sit in the stream's buffer, so the file on
// disk is judged only after the batch has committed.
bool writeAll(std::FILE* file, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

TEST(OutputFiles, PlantedLinksAtTheTemporaryNamesAreNeverFollowed) {
  test::TempFolder folder;
  const std::string victim = folder.file("victim");
  put(victim, "keep");
  // Every name the source hands out but the last is taken by a link (one
  // dangling, one to the victim): the batch must skip them all.
  std::filesystem::create_directory(folder.file("shared"));
  ASSERT_EQ(::symlink(victim.c_str(), folder.file("shared/one").c_str()), 0);
  ASSERT_EQ(::symlink(folder.file("nowhere").c_str(), folder.file("shared/two").c_str()), 0);
  // "one" comes twice, so a name already refused is refused again, and the fourth, "three", is the
  // first free one. The source has no fifth: front() must not be called on an empty deque.
  std::deque<std::string> offered = {"one", "two", "one", "three"};
  OutputFiles batch([&offered] {
    std::string name = offered.front();
    offered.pop_front();
    return name;
  });
  std::string error;
  std::FILE* file = batch.stage(folder.file("shared/sheet.png"), error);
  ASSERT_NE(file, nullptr) << error;
  ASSERT_TRUE(writeAll(file, "new"));
  ASSERT_TRUE(batch.commit(error)) << error;
  EXPECT_EQ(contents(victim), "keep");
  // exists() follows links, so this asks for the dangling link's target: a write through "two"
  // would have created it.
  EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere")));
  EXPECT_EQ(contents(folder.file("shared/sheet.png")), "new");
  // Both links are still there, and "three" is gone because the commit turned it into sheet.png.
  EXPECT_EQ(names(folder.file("shared")), "one sheet.png two ");
}

TEST(OutputFiles, AFailedBatchKeepsEveryOldFileAndLeavesNoTemporary) {
  test::TempFolder folder;
  put(folder.file("a.png"), "old a");
  put(folder.file("b.txt"), "old b");
  std::filesystem::create_directory(folder.file("sub"));
  // The link leads back to its own folder, so link/a.png and a.png are one file under two paths.
  ASSERT_EQ(::symlink(".", folder.file("link").c_str()), 0);
  // The target staged after a.png, and the reason it is refused.
  const std::pair<std::string, std::string> cases[] = {
      {folder.file("sub"), "Is a directory"},
      {folder.file("link/a.png"), "it is the same file as " + folder.file("a.png")},
      {folder.file("missing/b.txt"), "No such file or directory"},
  };
  for (const auto& [second, reason] : cases) {
    // A new batch for each case, dropped uncommitted at the end of the round. Staging a.png
    // succeeds every time, so its temporary has to be removed by the batch's destructor for the
    // listing below to come out right.
    OutputFiles batch;
    std::string error;
    ASSERT_NE(batch.stage(folder.file("a.png"), error), nullptr) << error;
    EXPECT_EQ(batch.stage(second, error), nullptr) << second;
    EXPECT_EQ(error, "cannot write " + second + ": " + reason);
  }
  EXPECT_EQ(contents(folder.file("a.png")), "old a");
  EXPECT_EQ(names(folder.path()), "a.png b.txt link sub ");
}

TEST(OutputFiles, ARenameThatFailsLateSaysWhichTargetsWereReplaced) {
  test::TempFolder folder;
  put(folder.file("a.png"), "old a");
  ::chmod(folder.file("a.png").c_str(), 0640);
  OutputFiles batch;
  std::string error;
  std::FILE* a = batch.stage(folder.file("a.png"), error);
  std::FILE* b = batch.stage(folder.file("b.pdf"), error);
  ASSERT_TRUE(a && b) << error;
  writeAll(a, "new a");
  writeAll(b, "new b");
  // A folder appears where b.pdf goes after the batch was staged.
  std::filesystem::create_directories(folder.file("b.pdf/inside"));
  // Staging b.pdf succeeded because nothing stood there yet; only the commit meets the folder. By
  // then a.png has been renamed into place and is not put back, which is why the message must list
  // it.
  EXPECT_FALSE(batch.commit(error));
  EXPECT_EQ(error, "cannot write " + folder.file("b.pdf") + ": Is a directory; replaced already: " +
                       folder.file("a.png"));
  EXPECT_EQ(contents(folder.file("a.png")), "new a");
  struct stat info {};
  ASSERT_EQ(::stat(folder.file("a.png").c_str(), &info), 0);
  // The mask drops the file type and keeps the permission bits, which must come from the replaced
  // file and not from the temporary.
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "the old file's permissions";
  // The batch is still alive here, so the failed commit itself must have removed b.pdf's
  // temporary; b.pdf in the list is the folder.
  EXPECT_EQ(names(folder.path()), "a.png b.pdf ");
}

TEST(OutputFiles, AnUncommittedBatchRemovesItsTemporaries) {
  test::TempFolder folder;
  put(folder.file("a.png"), "old");
  {
    OutputFiles batch;
    std::string error;
    std::FILE* file = batch.stage(folder.file("a.png"), error);
    ASSERT_NE(file, nullptr);
    writeAll(file, "half");
    // Only the length of the listing is compared, so neither the ten characters in the middle of
    // the temporary's name nor its place in the sorting matters.
    EXPECT_EQ(names(folder.path()).size(), std::string("a.png .nb0123456789.tmp ").size());
  }
  EXPECT_EQ(names(folder.path()), "a.png ");
  EXPECT_EQ(contents(folder.file("a.png")), "old");
  // writeWholeFile: a writer's failure names the target and its reason.
  std::string error;
  // The writer gives only the reason, through its second parameter; the words "cannot write" and
  // the target are put in front by writeWholeFile.
  EXPECT_FALSE(writeWholeFile(
      folder.file("a.png"), [](std::FILE*, std::string& why) { why = "No space left on device";
                                                               return false; },
      error));
  EXPECT_EQ(error, "cannot write " + folder.file("a.png") + ": No space left on device");
  EXPECT_EQ(names(folder.path()), "a.png ");
}

}  // namespace
}  // namespace nb
