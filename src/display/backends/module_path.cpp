#include "display/backends/module_path.h"

#include <unistd.h>

namespace nb {
namespace {

std::string executableFolder() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string full(path, static_cast<std::size_t>(length));
  const std::size_t slash = full.rfind('/');
  return slash == std::string::npos ? "." : full.substr(0, slash);
}

}  // namespace

std::string modulePath(const std::string& file_name) {
  // In the build tree the modules sit next to the executable.
  return executableFolder() + "/" + file_name;
}

}  // namespace nb
