// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/print_jobs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <chrono>
#include <thread>

#include "display/translation.h"

extern char** environ;

namespace nb {
namespace {

// A regular file this process may execute (a folder has an x bit too).
bool isExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// How a command ended, in the program's language, or empty when it succeeded.
std::string failureOf(const std::string& name, int status) {
  if (WIFEXITED(status)) {
    if (WEXITSTATUS(status) == 0) return {};
    return fillIn(trUtf8("Drucken fehlgeschlagen: %s endete mit Status %s"),
                  {name, std::to_string(WEXITSTATUS(status))});
  }
  if (WIFSIGNALED(status)) {
    return fillIn(trUtf8("Drucken fehlgeschlagen: %s durch Signal %s beendet"),
                  {name, std::to_string(WTERMSIG(status))});
  }
  return fillIn(trUtf8("Drucken fehlgeschlagen: %s endete unerwartet"), {name});
}

}  // namespace

std::string findProgram(const std::string& name, const std::string& search_path) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return isExecutableFile(name) ? name : std::string();
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = search_path.find(':', start);
    const std::string_view folder = std::string_view(search_path).substr(
        start, colon == std::string::npos ? std::string::npos : colon - start);
    // An empty entry means the current folder.
    std::string candidate(folder.empty() ? std::string_view(".") : folder);
    candidate.append("/").append(name);
    if (isExecutableFile(candidate)) return candidate;
    if (colon == std::string::npos) return {};
    start = colon + 1;
  }
}

bool PrintJobs::start(const std::string& program, const std::string& name,
                      const std::string& file, std::string& error) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    error = fillIn(trUtf8("Drucken fehlgeschlagen: %s: %s"), {name, std::strerror(errno)});
    return false;
  }
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::string argument0 = name;
  std::string argument1 = file;
  char* argv[] = {argument0.data(), argument1.data(), nullptr};
  pid_t pid = 0;
  const int result = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    error = fillIn(trUtf8("Drucken fehlgeschlagen: %s: %s"), {name, std::strerror(result)});
    return false;
  }
  jobs_.push_back(Job{pid, name, file});
  return true;
}

std::vector<std::string> PrintJobs::reap() {
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < jobs_.size();) {
    int status = 0;
    const pid_t done = ::waitpid(jobs_[i].pid, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    // Ended (or, if done < 0, no longer ours to wait for).  A failed
    // command's PDF is kept for the user to print another way.
    std::string failure = done == jobs_[i].pid ? failureOf(jobs_[i].name, status) : "";
    if (failure.empty()) {
      std::remove(jobs_[i].file.c_str());
    } else {
      failures.push_back(fillIn(trUtf8("%s; die Seite bleibt in %s"), {failure, jobs_[i].file}));
    }
    jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return failures;
}

PrintJobs::~PrintJobs() {
  // A spooler command ends within moments (lp has copied the file to its
  // queue by then); one still running after a second is left to finish on
  // its own, its file removed (a command that has it open keeps reading).
  for (int round = 0; round < 20 && running(); ++round) {
    reap();
    if (running()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (const Job& job : jobs_) std::remove(job.file.c_str());
}

}  // namespace nb
