// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the web page's own texts in each of its languages, for the page to
// show before the program has loaded (its loading line, a failed load) and
// without asking the program afterwards: a script defining
//
//   const nbPageCatalogs = {"en": {"Drucken": "Print", ...}, ...};
//
// from compiled catalogs that hold just the page's messages (msgmerge of
// po/<language>.po with the page's template, then msgfmt; web/web.cmake).
//
// Usage: make_page_texts OUTPUT LANGUAGE=CATALOG.mo...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "display/catalog_file.h"

namespace {

// `text` (UTF-8) as a JSON string: quotes, backslashes and control
// characters escaped, everything else as it is.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (character == '"' || character == '\\') {
      out += '\\';
      out += character;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += character;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_page_texts OUTPUT LANGUAGE=CATALOG.mo...\n";
    return 2;
  }
  std::ostringstream script;
  script << "// Written by the build (tools/make_page_texts.cpp) from the message catalogs.\n"
            "'use strict';\n\n"
            "const nbPageCatalogs = {";
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0) {
      std::cerr << "make_page_texts: not LANGUAGE=CATALOG: " << argument << "\n";
      return 2;
    }
    const std::string language = argument.substr(0, equals), path = argument.substr(equals + 1);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::unordered_map<std::string, std::string> messages;
    if (!file.good() && !file.eof()) {
      std::cerr << "make_page_texts: cannot read " << path << "\n";
      return 1;
    }
    if (!nb::readCatalog(bytes, messages)) {
      std::cerr << "make_page_texts: " << path << " is no message catalog\n";
      return 1;
    }
    // Sorted, so the script changes only when a text does.
    const std::map<std::string, std::string> sorted(messages.begin(), messages.end());
    script << (i > 2 ? ",\n" : "\n") << "  " << jsonString(language) << ": {";
    bool first = true;
    for (const auto& [german, translation] : sorted) {
      script << (first ? "\n" : ",\n") << "    " << jsonString(german) << ": " << jsonString(translation);
      first = false;
    }
    script << "\n  }";
  }
  script << "\n};\n";
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << script.str();
  out.close();
  if (!out) {
    std::cerr << "make_page_texts: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
