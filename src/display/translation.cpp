// SPDX-License-Identifier: GPL-2.0-or-later
// Texts from GNU gettext's message catalogs: through glibc's gettext, and
// in the page from the same compiled catalog read whole (catalog_file.h).
#include "display/translation.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "display/display.h"

#ifdef __EMSCRIPTEN__
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "display/catalog_file.h"
#else
#include <libintl.h>
#endif

#ifndef NETZBOGEN_LANGUAGES
#define NETZBOGEN_LANGUAGES ""
#endif

namespace nb {
namespace {

constexpr const char* kDomain = "netzbogen";

// The language in effect for the whole run, like the C library's own
// locale state that gettext reads; only useLanguage changes it.
std::string& languageInEffect() {
  static std::string language(kSourceLanguage);
  return language;
}

bool german() { return languageInEffect() == kSourceLanguage; }

#ifdef __EMSCRIPTEN__
// The page's catalog, read whole: its C library's gettext is not used.
std::unordered_map<std::string, std::string>& pageCatalog() {
  static std::unordered_map<std::string, std::string> messages;
  return messages;
}
#endif

// The leading letters of a language or locale name: "en" of "en_GB.UTF-8",
// of "en:de" and of "en@quot"; "" for "C", "POSIX" and the like.
std::string languageCode(std::string_view name) {
  std::string code;
  for (char c : name) {
    if (c < 'a' || c > 'z') break;
    code += c;
  }
  return code;
}

// The catalog's text for `key`, or nullptr when it has none.
const char* lookUp(const std::string& key) {
  if (german() || key.empty()) return nullptr;
#ifdef __EMSCRIPTEN__
  const auto found = pageCatalog().find(key);
  return found == pageCatalog().end() || found->second.empty() ? nullptr : found->second.c_str();
#else
  const char* found = ::dgettext(kDomain, key.c_str());
  return found == key.c_str() ? nullptr : found;
#endif
}

std::string contextKey(std::string_view context, std::string_view german_text) {
  std::string key(context);
  key += '\004';  // gettext's separator between msgctxt and msgid
  key += german_text;
  return key;
}

}  // namespace

const std::vector<std::string>& availableLanguages() {
  static const std::vector<std::string> languages = [] {
    std::vector<std::string> list{std::string(kSourceLanguage)};
    std::string_view rest = NETZBOGEN_LANGUAGES;
    while (!rest.empty()) {
      const std::size_t blank = rest.find(' ');
      const std::string_view word = rest.substr(0, blank);
      if (!word.empty() && word != kSourceLanguage) list.emplace_back(word);
      if (blank == std::string_view::npos) break;
      rest.remove_prefix(blank + 1);
    }
    return list;
  }();
  return languages;
}

std::string chooseLanguage(const std::optional<std::string>& option,
                           const std::function<const char*(const char*)>& environment,
                           const std::vector<std::string>& available) {
  std::string name;
  bool list = false;
  if (option) {
    name = *option;
  } else {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = environment(variable);
      if (value != nullptr && *value != '\0') {
        name = value;
        list = variable == std::string_view("LANGUAGE");
        break;
      }
    }
  }
  // LANGUAGE lists languages by preference ("fr:en"): as gettext does, the
  // first one with a catalog counts.
  std::string_view rest = name;
  while (true) {
    const std::size_t colon = list ? rest.find(':') : std::string_view::npos;
    const std::string code = languageCode(rest.substr(0, colon));
    for (const std::string& language : available) {
      if (language == code) return language;
    }
    if (colon == std::string_view::npos) return std::string(kSourceLanguage);
    rest.remove_prefix(colon + 1);
  }
}

bool useLanguage(const std::string& language, const std::string& catalog_folder) {
  if (language == kSourceLanguage) {
    languageInEffect() = language;
    return true;
  }
  std::error_code error;
  const std::filesystem::path catalog =
      std::filesystem::path(catalog_folder) / language / "LC_MESSAGES" / (std::string(kDomain) + ".mo");
  if (!std::filesystem::is_regular_file(catalog, error)) return false;
#ifdef __EMSCRIPTEN__
  std::ifstream in(catalog, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (!readCatalog(bytes, pageCatalog())) return false;
  languageInEffect() = language;
  return true;
#else
  // glibc finds the catalog under a locale's name only when that locale is
  // installed; under LANGUAGE with any locale but "C".  C.UTF-8 is on every
  // current system, so the catalog is found whatever else is installed.
  // LANGUAGE is set for the program's own children too (the print command),
  // which then speak the same language.
  ::setenv("LANGUAGE", language.c_str(), 1);
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) std::setlocale(LC_MESSAGES, "C.utf8");
  ::bindtextdomain(kDomain, catalog_folder.c_str());
  ::bind_textdomain_codeset(kDomain, "UTF-8");
  const std::string previous = languageInEffect();
  languageInEffect() = language;
  // The catalog's header is its translation of "": found only when the
  // catalog was read.
  const char* header = ::dgettext(kDomain, "");
  if (header == nullptr || *header == '\0') {
    languageInEffect() = previous;
    return false;
  }
  return true;
#endif
}

const std::string& currentLanguage() { return languageInEffect(); }

std::string trUtf8(std::string_view german_text) {
  const std::string key(german_text);
  const char* found = lookUp(key);
  return found ? std::string(found) : key;
}

std::string tr(std::string_view german_text) { return cp437(trUtf8(german_text)); }

std::string trCp437(std::string_view german_cp437) {
  if (german()) return std::string(german_cp437);
  return tr(utf8FromCp437(german_cp437));
}

int letterIndex(std::string_view key, std::string_view letters) {
  if (key.size() != 1) return -1;
  char lower = key[0];
  if (lower >= 'A' && lower <= 'Z') lower = static_cast<char>(lower - 'A' + 'a');
  const std::size_t at = letters.find(lower);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string trIn(std::string_view context, std::string_view german_text) {
  const char* found = lookUp(contextKey(context, german_text));
  return cp437(found ? std::string_view(found) : german_text);
}

std::string questionLetters(std::string_view question, std::string_view german_letters) {
  const char* found = lookUp(contextKey(question, german_letters));
  if (found == nullptr) return std::string(german_letters);
  std::string letters(found);
  for (char& c : letters) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return letters.size() == german_letters.size() ? letters : std::string(german_letters);
}

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != values.end()) {
      out += *next++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

char decimalSeparator() {
  const std::string separator = trIn("decimal separator", ",");
  return separator.size() == 1 ? separator[0] : ',';
}

std::string withDecimalSeparator(std::string number_text) {
  const char separator = decimalSeparator();
  for (char& c : number_text) {
    if (c == '.') c = separator;
  }
  return number_text;
}

}  // namespace nb
