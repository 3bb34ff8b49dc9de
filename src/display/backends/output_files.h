// SPDX-License-Identifier: GPL-2.0-or-later
// Output files that are written whole or not at all.  Each output is
// written to a private temporary file in its target's folder (a short
// unique name, created exclusively, so a link planted there is never
// followed), and only once every output of a batch is complete are they
// renamed over their targets.  A failed batch leaves every old file as it
// was; an interrupted one (SIGINT, SIGTERM, SIGHUP) removes its temporary
// files before the program ends with the signal's usual status.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace nb {

class OutputFiles {
 public:
  // Where the next temporary name comes from: a file name without folder.
  // The default draws random names; tests hand in their own.
  using NameSource = std::function<std::string()>;
  OutputFiles();
  explicit OutputFiles(NameSource names);
  // Removes every temporary file not committed.
  ~OutputFiles();
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  // Makes the temporary file for `target` and returns it open for reading
  // and writing (the batch keeps it; write through it, never close it).
  // nullptr and `error` set to "cannot write TARGET: reason" when the
  // target is a folder, names the same file as an earlier target of the
  // batch, or its folder cannot take a new file.
  std::FILE* stage(const std::string& target, std::string& error);

  // Drops the file staged for `target`: its temporary file is removed and
  // the target is left alone.
  void discard(const std::string& target);

  // Completes every staged file (flushed and closed, given the old
  // target's permissions or those of a new file) and renames each over its
  // target, in the order staged.  False and `error` set to a one-line
  // message naming the target and the reason; when a rename fails after
  // others succeeded, the message says which targets were replaced
  // already.  Afterwards the batch is empty, committed or not.
  bool commit(std::string& error);

 private:
  struct Staged {
    std::string target;
    std::string temporary;
    std::FILE* file = nullptr;
    int slot = -1;  // in the signal handler's table
  };
  void drop(Staged& staged);
  NameSource names_;
  std::vector<Staged> staged_;
};

// Writes one file whole: `write` fills the open temporary file and returns
// false with `error` set to the reason on failure; then the file is
// committed over `target`.  False and `error` set to "cannot write TARGET:
// reason" (never a temporary name) on any failure, leaving the old target.
bool writeWholeFile(const std::string& target,
                    const std::function<bool(std::FILE*, std::string&)>& write,
                    std::string& error);

// Makes `folder` (and the folders above it) where it is missing, then
// checks that it is a folder new files can go into.  False and `error` set
// to a one-line message naming the folder and the reason otherwise.
bool makeOutputFolder(const std::string& folder, std::string& error);

// "cannot write TARGET: " followed by the reason for errno value `number`.
std::string cannotWrite(const std::string& target, int number);

}  // namespace nb
