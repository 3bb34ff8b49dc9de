#include "display/backends/sdl_grab.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "display/backends/png_snapshot.h"

namespace nb {

std::string saveScreenGrab(const Frame& frame, const std::string& folder) {
  constexpr int kLastNumber = 9999;
  for (int number = 1; number <= kLastNumber; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "grab_%02d.png", number);
    const std::string path = (std::filesystem::path(folder) / name).string();
    // Creating the name exclusively claims it; the PNG then replaces only
    // this empty claim.
    std::FILE* claim = std::fopen(path.c_str(), "wbx");
    if (!claim) {
      if (errno == EEXIST) continue;
      return "netzbogen: cannot save a screen grab in " + folder + ": " +
             std::strerror(errno);
    }
    std::fclose(claim);
    std::string error;
    if (!writeSnapshotPng(frame, path, &error)) {
      std::remove(path.c_str());
      return "netzbogen: cannot save a screen grab: " + error;
    }
    return "netzbogen: screen saved to " + path;
  }
  return "netzbogen: cannot save a screen grab in " + folder +
         ": every grab number is taken";
}

}  // namespace nb
