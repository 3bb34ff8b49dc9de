// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/keys_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace nb {
namespace {

// Up to `limit` + 1 bytes of `fd` into `keys`: one more than allowed is
// enough to know a script is too long.  False with errno set on a failed
// read.
bool readBounded(int fd, std::size_t limit, std::string& keys) {
  keys.clear();
  char buffer[65536];
  while (keys.size() <= limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit + 1 - keys.size());
    const ssize_t got = ::read(fd, buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    keys.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace

bool readKeysFile(const std::string& name, std::string& keys, std::string& error) {
  return readInputFile("--keys-file", name, kLongestKeysFile_bytes, keys, error);
}

bool readInputFile(const std::string& option, const std::string& name, std::size_t limit,
                   std::string& keys, std::string& error) {
  auto tooLong = [&option, limit](const std::string& shown) {
    return "option " + option + ": " + shown + " is longer than " + std::to_string(limit) +
           " bytes";
  };
  if (name.empty()) {
    error = "option " + option + " needs a file name (or - for standard input)";
    return false;
  }
  if (name == "-") {
    if (!readBounded(STDIN_FILENO, limit, keys)) {
      error = "option " + option + ": cannot read standard input: " + std::strerror(errno);
      return false;
    }
    if (keys.size() > limit) {
      error = tooLong("standard input");
      return false;
    }
    return true;
  }
  // O_NONBLOCK: opening a named pipe without a writer must not wait; such
  // a file is refused below anyway.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "option " + option + ": cannot read " + name + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) {
    error = "option " + option + ": cannot read " + name + ": " + std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    error = "option " + option + ": " + name + " is a folder, not a file";
    ok = false;
  } else if (!S_ISREG(info.st_mode)) {
    error = "option " + option + ": " + name + " is not a regular file (give - for standard input)";
    ok = false;
  } else if (static_cast<std::uint64_t>(info.st_size) > limit) {
    error = tooLong(name);
    ok = false;
  } else if (::fcntl(fd, F_SETFL, 0) != 0 || !readBounded(fd, limit, keys)) {
    error = "option " + option + ": cannot read " + name + ": " + std::strerror(errno);
    ok = false;
  } else if (keys.size() > limit) {
    error = tooLong(name);  // it grew while it was read
    ok = false;
  }
  ::close(fd);
  return ok;
}

}  // namespace nb
