// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/module_path.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace nb {

std::string executableFolder() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string full(path, static_cast<std::size_t>(length));
  const std::size_t slash = full.rfind('/');
  return slash == std::string::npos ? "." : full.substr(0, slash);
}

std::string modulePath(const std::string& file_name) {
  const std::filesystem::path folder = executableFolder();
  // In the build tree the modules sit next to the executable.
  const std::filesystem::path beside = folder / file_name;
  std::error_code error;
  if (std::filesystem::exists(beside, error)) return beside.string();
  // Installed, they sit in the private folder that the install rules put at
  // this path from the executable's folder (../lib/x86_64-linux-gnu/netzbogen
  // on Debian), so any prefix and a DESTDIR staging work alike.
  return (folder / NETZBOGEN_MODULE_DIR_FROM_BIN / file_name).lexically_normal().string();
}

std::string catalogFolder() {
  const std::filesystem::path folder = executableFolder();
  const std::filesystem::path beside = folder / "locale";
  std::error_code error;
  if (std::filesystem::is_directory(beside, error)) return beside.string();
  return (folder / NETZBOGEN_LOCALE_DIR_FROM_BIN).lexically_normal().string();
}

void* loadModuleEntry(const std::string& file_name, const char* symbol,
                      const std::string& what, std::string& error) {
  const std::string module = modulePath(file_name);
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    error = "cannot load the " + what + " module " + module + ": " +
            (why ? why : "unknown error");
    return nullptr;
  }
  void* entry = ::dlsym(handle, symbol);
  if (!entry) error = "the " + what + " module " + module + " has no entry point";
  return entry;
}

}  // namespace nb
