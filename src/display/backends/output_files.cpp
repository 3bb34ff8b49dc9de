// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/output_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

namespace nb {
namespace {

// The temporary files alive in this process, for the signal handler: a
// fixed table of owned C strings, read without locks.  A batch that finds
// the table full still works; only a signal would then leave its file.
constexpr int kSlots = 64;
std::atomic<char*> g_temporaries[kSlots];
static_assert(std::atomic<char*>::is_always_lock_free);

extern "C" void removeTemporariesAndEnd(int number) {
  for (std::atomic<char*>& slot : g_temporaries) {
    if (const char* path = slot.load()) ::unlink(path);
  }
  // Ends the program as the signal would have without us.
  ::signal(number, SIG_DFL);
  ::raise(number);
}

// Installed on the first staged file, for the signals nobody else took:
// a window library's own handler, or an ignored SIGHUP (nohup), stays.
void installSignalCleanup() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction old {};
      if (::sigaction(number, nullptr, &old) != 0) continue;
      if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) continue;
      struct sigaction action {};
      action.sa_handler = removeTemporariesAndEnd;
      sigfillset(&action.sa_mask);
      ::sigaction(number, &action, nullptr);
    }
  });
}

int registerTemporary(const std::string& path) {
  for (int k = 0; k < kSlots; ++k) {
    if (g_temporaries[k].load() != nullptr) continue;
    char* copy = ::strdup(path.c_str());
    if (!copy) return -1;
    char* expected = nullptr;
    if (g_temporaries[k].compare_exchange_strong(expected, copy)) return k;
    std::free(copy);
  }
  return -1;
}

void unregisterTemporary(int slot) {
  if (slot < 0) return;
  std::free(g_temporaries[slot].exchange(nullptr));
}

// The signals the handler serves, held off while a temporary file is made
// and entered in the table, so none is left between the two.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_{};
};

// The permissions of a new file: 0666 less the umask (read once).
mode_t newFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// ".nb" and ten random letters and digits: short, so a temporary name fits
// wherever its target's name (up to 255 bytes) does.
std::string randomName() {
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), static_cast<unsigned>(::getpid()),
                       static_cast<unsigned>(
                           std::chrono::steady_clock::now().time_since_epoch().count())};
    return std::mt19937_64(seed);
  }();
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".nb";
  std::uniform_int_distribution<int> pick(0, 35);
  for (int k = 0; k < 10; ++k) name += kLetters[pick(generator)];
  return name + ".tmp";
}

struct Place {
  std::string folder;  // as given, "." for none
  std::string name;    // the last part of the path
};

Place placeOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return {".", target};
  return {slash == 0 ? "/" : target.substr(0, slash), target.substr(slash + 1)};
}

std::string inFolder(const Place& place, const std::string& name) {
  if (place.folder == ".") return name;
  return place.folder == "/" ? "/" + name : place.folder + "/" + name;
}

}  // namespace

std::string cannotWrite(const std::string& target, int number) {
  return "cannot write " + target + ": " + std::strerror(number);
}

OutputFiles::OutputFiles() : names_(randomName) {}
OutputFiles::OutputFiles(NameSource names) : names_(std::move(names)) {}

OutputFiles::~OutputFiles() {
  for (Staged& staged : staged_) drop(staged);
}

void OutputFiles::drop(Staged& staged) {
  if (staged.file) std::fclose(staged.file);
  staged.file = nullptr;
  if (!staged.temporary.empty()) ::unlink(staged.temporary.c_str());
  staged.temporary.clear();
  unregisterTemporary(staged.slot);
  staged.slot = -1;
}

std::FILE* OutputFiles::stage(const std::string& target, std::string& error) {
  const Place place = placeOf(target);
  struct stat old {};
  if (place.name.empty() || place.name == "." || place.name == ".." ||
      (::lstat(target.c_str(), &old) == 0 && S_ISDIR(old.st_mode))) {
    error = cannotWrite(target, EISDIR);
    return nullptr;
  }
  struct stat folder {};
  if (::stat(place.folder.c_str(), &folder) != 0) {
    error = cannotWrite(target, errno);
    return nullptr;
  }
  // One file under two names would be written twice, the later replacing
  // the earlier: refused before anything is written.
  for (const Staged& earlier : staged_) {
    const Place other = placeOf(earlier.target);
    struct stat other_folder {};
    struct stat other_file {};
    const bool same_place = other.name == place.name &&
                            ::stat(other.folder.c_str(), &other_folder) == 0 &&
                            other_folder.st_dev == folder.st_dev &&
                            other_folder.st_ino == folder.st_ino;
    const bool same_file = ::lstat(target.c_str(), &old) == 0 &&
                           ::lstat(earlier.target.c_str(), &other_file) == 0 &&
                           old.st_dev == other_file.st_dev && old.st_ino == other_file.st_ino;
    if (same_place || same_file) {
      error = "cannot write " + target + ": it is the same file as " + earlier.target;
      return nullptr;
    }
  }
  installSignalCleanup();
  SignalsHeld held;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = inFolder(place, names_());
    // O_EXCL: a name that exists, a link among them, is never opened.
    const int fd = ::open(temporary.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = cannotWrite(target, errno);
      return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "w+b");
    if (!file) {
      error = cannotWrite(target, errno);
      ::close(fd);
      ::unlink(temporary.c_str());
      return nullptr;
    }
    staged_.push_back({target, temporary, file, registerTemporary(temporary)});
    return file;
  }
  error = cannotWrite(target, EEXIST);
  return nullptr;
}

void OutputFiles::discard(const std::string& target) {
  for (auto it = staged_.begin(); it != staged_.end(); ++it) {
    if (it->target != target) continue;
    drop(*it);
    staged_.erase(it);
    return;
  }
}

bool OutputFiles::commit(std::string& error) {
  std::vector<Staged> staged = std::move(staged_);
  staged_.clear();
  auto drop_all = [this, &staged] {
    for (Staged& file : staged) drop(file);
  };
  // Every file complete first: a full disk shows at the latest here.
  for (Staged& file : staged) {
    struct stat old {};
    const mode_t mode = ::lstat(file.target.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                            ? static_cast<mode_t>(old.st_mode & 07777)
                            : newFileMode();
    const bool flushed = std::fflush(file.file) == 0 && !std::ferror(file.file);
    const int flush_error = errno;
    ::fchmod(::fileno(file.file), mode);
    const bool closed = std::fclose(file.file) == 0;
    file.file = nullptr;
    if (!flushed || !closed) {
      error = cannotWrite(file.target, !flushed ? flush_error : errno);
      drop_all();
      return false;
    }
  }
  std::string replaced;
  for (Staged& file : staged) {
    if (std::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
      error = cannotWrite(file.target, errno);
      if (!replaced.empty()) error += "; replaced already: " + replaced;
      drop_all();
      return false;
    }
    file.temporary.clear();
    unregisterTemporary(file.slot);
    file.slot = -1;
    replaced += (replaced.empty() ? "" : ", ") + file.target;
  }
  return true;
}

bool makeOutputFolder(const std::string& folder, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    error = "cannot make the folder " + folder + ": " +
            (made ? made.message() : std::string(std::strerror(errno)));
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = "cannot use " + folder + " as a folder: " + std::strerror(ENOTDIR);
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write into the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool writeWholeFile(const std::string& target,
                    const std::function<bool(std::FILE*, std::string&)>& write,
                    std::string& error) {
  OutputFiles batch;
  std::FILE* file = batch.stage(target, error);
  if (!file) return false;
  std::string why;
  if (!write(file, why)) {
    error = "cannot write " + target + (why.empty() ? std::string() : ": " + why);
    return false;
  }
  return batch.commit(error);
}

}  // namespace nb
