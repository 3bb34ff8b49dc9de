// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/sdl_grab.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "display/backends/png_snapshot.h"
#include "display/translation.h"

namespace nb {
namespace {

// Number 7 with "pdf" gives grab_07.pdf in the folder; %02d only pads, so 100 gives grab_100.pdf.
// The longest name from the four known formats, grab_9999.png, fits the buffer easily.
std::string grabPath(const std::string& folder, int number, const std::string& format) {
  char name[32];
  std::snprintf(name, sizeof name, "grab_%02d.%s", number, format.c_str());
  return (std::filesystem::path(folder) / name).string();
}

// Leaves `saved` false and `paths` empty. Callers that can name the folder overwrite `log`
// afterwards.
GrabResult failed(const std::string& why) {
  GrabResult result;
  result.title = fillIn(trUtf8("Speichern fehlgeschlagen: %s"), {why});
  result.log = "cannot save a screen grab: " + why;
  return result;
}

}  // namespace

GrabResult saveScreenGrab(const Frame& frame, const std::string& folder,
                          const std::vector<std::string>& formats,
                          const decltype(WindowOptions::writePage)& write_page) {
  constexpr int kLastNumber = 9999;
  static const char* const kAllFormats[] = {"png", "pdf", "svg", "ps"};
  if (formats.empty()) return failed(trUtf8("keine Formate gewählt"));
  for (int number = 1; number <= kLastNumber; ++number) {
    // A number names one grab: skip it if any format of it exists.
    bool taken = false;
    // All four formats are checked, not just those asked for: with only grab_01.pdf present, a PNG
    // grab becomes grab_02.png.
    for (const char* format : kAllFormats) {
      std::error_code ignored;
      // With the error_code overload a folder that cannot be read counts as "not there" instead of
      // throwing; the fopen below then reports the cause.
      if (std::filesystem::exists(grabPath(folder, number, format), ignored)) taken = true;
    }
    if (taken) continue;
    // Creating the names exclusively claims them; the writers then replace
    // only these empty claims.
    std::vector<std::string> claimed;
    auto release = [&claimed] {
      for (const std::string& path : claimed) std::remove(path.c_str());
    };
    bool lost_race = false;
    for (const std::string& format : formats) {
      const std::string path = grabPath(folder, number, format);
      // The "x" makes fopen fail on an existing file, which covers one created since the check
      // above.
      std::FILE* claim = std::fopen(path.c_str(), "wbx");
      if (!claim) {
        // Kept before release(), whose remove calls may change errno.
        const int why = errno;
        release();
        if (why == EEXIST) {
          lost_race = true;
          break;
        }
        GrabResult result = failed(folder + ": " + std::strerror(why));
        result.log = "cannot save a screen grab in " + folder + ": " +
                     std::strerror(why);
        return result;
      }
      std::fclose(claim);
      claimed.push_back(path);
    }
    // The break above left only the format loop; this moves on to the next number, with the claims
    // already released.
    if (lost_race) continue;
    // Each format on its own: one that fails (its claim given back) costs
    // the others nothing.
    GrabResult result;
    std::string names, failures;
    for (std::size_t i = 0; i < formats.size(); ++i) {
      // Every format has its claim by now, in the same order, so one index serves both lists.
      const std::string& path = claimed[i];
      std::string error;
      bool written = false;
      if (formats[i] == "png") {
        written = writeSnapshotPng(frame, path, &error);
      } else if (write_page) {
        written = write_page(frame, formats[i], path, error);
      } else {
        error = "no page export for ." + formats[i];
      }
      if (!written) {
        std::remove(path.c_str());
        if (!failures.empty()) failures += "; ";
        failures += error;
        continue;
      }
      result.paths.push_back(path);
      if (!names.empty()) names += ", ";
      names += std::filesystem::path(path).filename().string();
    }
    // A writer's failure is not retried under another number, as the name was not the cause.
    if (result.paths.empty()) return failed(failures);
    result.saved = true;
    result.title = fillIn(trUtf8("%s gespeichert"), {names});
    result.log = fillIn(trUtf8("%s gespeichert in %s"), {names, folder});
    // A partial success still counts as saved: if the PNG works and the PDF fails, the title names
    // the PNG first and then the PDF's error.
    if (!failures.empty()) {
      result.title += "; " + fillIn(trUtf8("Speichern fehlgeschlagen: %s"), {failures});
      result.log += "; cannot save: " + failures;
    }
    return result;
  }
  GrabResult result = failed(trUtf8("jede Nummer ist vergeben"));
  result.log = "cannot save a screen grab in " + folder + ": every grab number is taken";
  return result;
}

}  // namespace nb
