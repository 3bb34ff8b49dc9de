// SPDX-License-Identifier: GPL-2.0-or-later
// Ctrl+P's print command: run without a shell and without waiting for it.
// Kept free of SDL so it is tested without a window.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace nb {

// The executable that execvp would run for `name`: a name with a '/' as it
// is, any other along the folders of `search_path` (PATH's form).  Empty
// when there is no such executable file.
std::string findProgram(const std::string& name, const std::string& search_path);

// Print commands that are running, each with the file it was given.
class PrintJobs {
 public:
  PrintJobs() = default;
  // Gives running commands a moment to finish, then leaves them to init
  // and removes their files.
  ~PrintJobs();
  PrintJobs(const PrintJobs&) = delete;
  PrintJobs& operator=(const PrintJobs&) = delete;

  // Starts `program` (a path from findProgram) with argv[0] `name` and
  // `file` as its one argument, standard input from /dev/null.  The file
  // is removed once the command has ended well; a failed command's file
  // stays.  False and `error` set when it cannot be started (then the file
  // is left to the caller).
  bool start(const std::string& program, const std::string& name, const std::string& file,
             std::string& error);

  // Collects the commands that have ended, without waiting.  Returns a
  // German line for each that failed, naming the file kept ("Drucken
  // fehlgeschlagen: lp endete mit Status 1; die Seite bleibt in FILE").
  std::vector<std::string> reap();

  bool running() const { return !jobs_.empty(); }

 private:
  struct Job {
    pid_t pid;
    std::string name;
    std::string file;
  };
  std::vector<Job> jobs_;
};

}  // namespace nb
