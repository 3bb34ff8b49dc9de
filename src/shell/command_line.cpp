#include "shell/command_line.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace nb {
namespace {

bool parseCount(const std::string& text, std::uint64_t limit, std::uint64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() &&
         value <= limit;
}

}  // namespace

std::string usageText() {
  // Short on purpose: the manual page holds the details.
  return "Usage: netzbogen [--scale N] [--fullscreen] [--grab-dir DIR]\n"
         "       netzbogen --headless [--keys SCRIPT | --keys-file FILE] [--png FILE]\n"
         "                 [--tones FILE] [--idle-ticks N] [--max-ticks N]\n"
         "       netzbogen --help | --version\n"
         "\n"
         "Draws blank chart sheets (graph paper) on a 640 x 480 screen; --headless\n"
         "runs without a window and presses the keys of a key script.\n"
         "Options, key scripts, window keys and exit status: see man netzbogen\n";
}

bool parseCommandLine(const std::vector<std::string>& arguments,
                      CommandLine& command_line, std::string& error) {
  bool have_keys = false;
  bool headless_only = false;
  std::string headless_option;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        error = "option " + option + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (option == "--help" || option == "-h") {
      command_line.showHelp = true;
    } else if (option == "--version") {
      command_line.showVersion = true;
    } else if (option == "--headless") {
      command_line.headless = true;
    } else if (option == "--keys" || option == "--keys-file") {
      if (have_keys) {
        error = "option " + option + ": only one of --keys and --keys-file";
        return false;
      }
      if (!value(text)) return false;
      have_keys = true;
      headless_only = true;
      headless_option = option;
      if (option == "--keys") {
        command_line.keys = text;
      } else {
        std::ifstream file(text, std::ios::binary);
        if (!file) {
          error = "option --keys-file: cannot read " + text;
          return false;
        }
        std::ostringstream contents;
        contents << file.rdbuf();
        command_line.keys = contents.str();
      }
    } else if (option == "--png" || option == "--tones") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = "option " + option + " needs a file name";
        return false;
      }
      (option == "--png" ? command_line.pngPath : command_line.tonesPath) = text;
      headless_only = true;
      headless_option = option;
    } else if (option == "--idle-ticks" || option == "--max-ticks") {
      if (!value(text)) return false;
      std::uint64_t ticks = 0;
      if (!parseCount(text, 1000000000, ticks)) {
        error = "option " + option + ": '" + text + "' is not a whole number of ticks";
        return false;
      }
      (option == "--idle-ticks" ? command_line.idleTicks : command_line.maxTicks) = ticks;
      headless_only = true;
      headless_option = option;
    } else if (option == "--scale") {
      if (!value(text)) return false;
      std::uint64_t scale = 0;
      if (!parseCount(text, 64, scale) || scale == 0) {
        error = "option --scale: '" + text + "' is not a whole factor from 1 to 64";
        return false;
      }
      command_line.scale = static_cast<int>(scale);
    } else if (option == "--fullscreen") {
      command_line.fullscreen = true;
    } else if (option == "--grab-dir") {
      if (!value(text)) return false;
      command_line.grabDir = text;
    } else {
      error = "unknown option " + option;
      return false;
    }
  }
  if (headless_only && !command_line.headless) {
    error = "option " + headless_option + " needs --headless";
    return false;
  }
  return true;
}

}  // namespace nb
