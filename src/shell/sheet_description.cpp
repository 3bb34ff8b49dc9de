// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/sheet_description.h"

#include <algorithm>
#include <array>
#include <memory>

#include "axis_sheets/axis_sheet_kinds.h"
#include "display/utf8.h"
#include "item_common/answer_values.h"
#include "more_sheets/more_sheet_kinds.h"
#include "more_sheets/more_sheets_menu.h"
#include "round_sheets/round_sheet_kinds.h"
#include "shell/main_menu.h"
#include "shell/page_area.h"
#include "shell/page_option_values.h"
#include "special_sheets/scope_and_field_kinds.h"

namespace nb {
namespace {

// A line names at most this many faults; the rest would repeat them.
constexpr std::size_t kMaxFaultsPerLine = 5;

// The kinds in the main menu's order, then the further papers.
const std::array<const SheetKind*, 15>& kindList() {
  static const std::array<const SheetKind*, 15> kinds = {
      &oneAxisKind(1),    &oneAxisKind(2), &oneAxisKind(3),    &oneAxisKind(4),  &twoDiagramKind(5),
      &twoDiagramKind(6), &scopeKind(),    &centreFieldKind(), &freeFieldKind(), &millimetreKind(),
      &probabilityKind(), &weibullKind(),  &reactanceKind(),   &polarKind(),     &smithKind(),
  };
  return kinds;
}

// The first further paper in kindList().
constexpr std::size_t kFirstFurtherKind = 9;

bool isFurtherKind(const SheetKind& kind) {
  const auto& kinds = kindList();
  const auto at = std::find(kinds.begin(), kinds.end(), &kind);
  return at != kinds.end() && static_cast<std::size_t>(at - kinds.begin()) >= kFirstFurtherKind;
}

// Edits from a to b: inserting, removing or changing a character, or
// swapping two neighbours (the commonest typing error).
std::size_t editDistance(std::string_view a, std::string_view b) {
  const std::size_t columns = b.size() + 1;
  std::vector<std::size_t> d((a.size() + 1) * columns);
  auto at = [&d, columns](std::size_t i, std::size_t j) -> std::size_t& {
    return d[i * columns + j];
  };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(a.size(), b.size());
}

// The candidate nearest to a mistyped `word`, when it is near enough to be
// meant (at most 2 edits, and fewer than half the word); empty otherwise.
std::string nearest(std::string_view word, const std::vector<std::string>& candidates) {
  if (word.size() > 64) return {};
  std::string best;
  std::size_t best_distance = 3;
  for (const std::string& candidate : candidates) {
    const std::size_t d = editDistance(word, candidate);
    if (d < best_distance && 2 * d < std::max<std::size_t>(word.size(), 2)) {
      best = candidate;
      best_distance = d;
    }
  }
  return best;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::vector<std::string> kindNames() {
  std::vector<std::string> names;
  for (const SheetKind* kind : kindList()) names.emplace_back(kind->name);
  return names;
}

std::vector<std::string> answerKeys(const SheetKind& kind) {
  std::vector<std::string> keys;
  for (const SheetAnswer& answer : kind.answers) keys.emplace_back(answer.key);
  return keys;
}

// A word of a message: the user's text, shortened, one line.
std::string shown(std::string_view text) { return shortenedForMessage(text); }

// Splits a line into words as a shell does: blanks between words, double
// quotes (\" and \\ inside), single quotes (nothing special inside), and
// a backslash outside quotes taking the next character as it is.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& fault) {
  std::string word;
  bool in_word = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
    } else if (c == '"' || c == '\'') {
      const std::size_t start = i;
      for (++i; i < line.size() && line[i] != c; ++i) {
        if (c == '"' && line[i] == '\\' && i + 1 < line.size() &&
            (line[i + 1] == '"' || line[i + 1] == '\\')) {
          ++i;
        }
        word += line[i];
      }
      if (i >= line.size()) {
        fault = std::string("a quote is left open (the ") + c + " at character " +
                std::to_string(start + 1) + ")";
        return false;
      }
    } else {
      word += c;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return true;
}

// A value as a description writes it: bare when it reads back so, else in
// double quotes with \" and \\.
std::string quotedValue(const std::string& value) {
  const bool bare = !value.empty() && value.find_first_of(" \t\"'\\=#") == std::string::npos;
  if (bare) return value;
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The back end of a program that only holds values: it shows nothing,
// takes no keys and never waits (no headless back end, so the page, which
// parses its address's sheet, carries none of its files and snapshots).
class StillBackend final : public Backend {
 public:
  void attach(const Frame&, KeySink&) override {}
  void present() override {}
  void waitUntil(std::uint64_t) override { throw RunEnded{}; }
  void pump() override {}
  std::uint64_t nowTicks() override { return 0; }
  void queueTone(int, std::uint32_t) override {}
  std::uint64_t tonesEndTick() override { return 0; }
};

// A program to try values on: the stores check a value by storing it.
struct Scratch {
  StillBackend backend;
  Display display{backend};
  Program program{display};
};

}  // namespace

std::span<const SheetKind* const> sheetKinds() { return kindList(); }

std::string helpLines(std::string head, std::string_view words, std::size_t indent) {
  constexpr std::size_t kWidth = 79;
  std::string text;
  std::string line = std::move(head);
  if (line.size() < indent) {
    line.resize(indent, ' ');
  } else {
    line += ' ';
  }
  std::size_t at = 0;
  while (at < words.size()) {
    std::size_t end = words.size();
    if (line.size() + (end - at) > kWidth) {
      end = words.rfind(' ', at + (kWidth > line.size() ? kWidth - line.size() : 0));
      if (end == std::string_view::npos || end <= at) end = words.find(' ', at);
      if (end == std::string_view::npos) end = words.size();
    }
    text += line;
    text += words.substr(at, end - at);
    text += '\n';
    line = std::string(indent, ' ');
    at = end + (end < words.size() ? 1 : 0);
  }
  return text;
}

const SheetKind* sheetKindByName(std::string_view name) {
  for (const SheetKind* kind : kindList()) {
    if (name == kind->name) return kind;
  }
  return nullptr;
}

bool parseSheetDescription(std::string_view line, const PageOptions& page_defaults,
                           SheetRequest& request, std::vector<std::string>& faults) {
  const std::size_t faults_before = faults.size();
  auto fault = [&](std::string message) {
    if (faults.size() - faults_before < kMaxFaultsPerLine) faults.push_back(std::move(message));
  };
  request = SheetRequest{};
  request.page = page_defaults;
  if (line.size() > kMaxDescriptionBytes) {
    fault("the description is longer than " + std::to_string(kMaxDescriptionBytes) + " bytes");
    return false;
  }
  std::vector<std::string> words;
  std::string why;
  if (!splitWords(line, words, why)) {
    fault(why);
    return false;
  }
  if (words.empty()) {
    fault("no sheet kind; the kinds: " + joined(kindNames()));
    return false;
  }
  request.kind = sheetKindByName(words[0]);
  if (!request.kind) {
    const std::string near = nearest(words[0], kindNames());
    fault("unknown sheet kind '" + shown(words[0]) + "'" +
          (near.empty() ? "" : " (did you mean " + near + "?)") +
          "; the kinds: " + joined(kindNames()));
    return false;
  }
  const SheetKind& kind = *request.kind;
  const std::string prefix = std::string(kind.name) + ": ";
  auto scratch = std::make_unique<Scratch>();
  kind.prepare(scratch->program);
  std::vector<std::string> given;
  for (std::size_t w = 1; w < words.size(); ++w) {
    const std::string& word = words[w];
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0) {
      fault(prefix + "'" + shown(word) + "' is not KEY=VALUE");
      continue;
    }
    const std::string key = word.substr(0, equals);
    const std::string value = word.substr(equals + 1);
    if (std::find(given.begin(), given.end(), key) != given.end()) {
      fault(prefix + "key " + shown(key) + " is given twice");
      continue;
    }
    given.push_back(key);
    if (const SheetAnswer* answer = findAnswer(kind, key)) {
      if (!answer->store(scratch->program, value, why)) {
        // 1e39 refused as "0" would puzzle: say why it is one.
        const std::string beyond = readsAsZeroBeyondRange(value)
                                       ? " (" + shown(value) +
                                             " is beyond the single-precision range: read as 0)"
                                       : "";
        fault(prefix + "bad value " + shown(key) + "='" + shown(value) + "': " + key + " takes " +
              why + beyond);
        continue;
      }
      request.answers.emplace_back(answer, value);
    } else if (isPageOption(key)) {
      if (setPageOption(key, value, request.page, key, why)) {
        request.pageWords.emplace_back(key, value);
      } else {
        fault(prefix + "bad value " + shown(key) + "='" + shown(value) + "': " + why);
      }
    } else {
      std::vector<std::string> candidates = answerKeys(kind);
      for (const char* name : pageOptionNames()) candidates.emplace_back(name);
      const std::string near = nearest(key, candidates);
      fault(prefix + "unknown key '" + shown(key) + "'" +
            (near.empty() ? "" : " (did you mean " + near + "?)") + "; its keys: " +
            joined(answerKeys(kind)) + " and the page options (see --list-sheets)");
    }
  }
  // In a line the page settings (from the line or the command line) are
  // named as its keys.
  if (faults.size() == faults_before &&
      !checkPageOptions(request.page, why, PageOptionNaming::descriptionKey)) {
    fault(prefix + why);
  }
  return faults.size() == faults_before;
}

bool parseSheetPack(std::string_view text, const std::string& name,
                    const PageOptions& page_defaults, std::vector<SheetRequest>& requests,
                    std::vector<std::string>& faults) {
  const std::size_t faults_before = faults.size();
  std::size_t line_number = 0;
  // A byte order mark, as some editors write one, is no part of the first line.
  std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    if (requests.size() >= kMaxSheetsPerRequest) {
      faults.push_back(name + ":" + std::to_string(line_number) + ": more than " +
                       std::to_string(kMaxSheetsPerRequest) + " sheets in one run");
      return false;
    }
    std::vector<std::string> line_faults;
    SheetRequest request;
    if (parseSheetDescription(line, page_defaults, request, line_faults)) {
      request.origin = name + ":" + std::to_string(line_number);
      requests.push_back(std::move(request));
      continue;
    }
    for (const std::string& message : line_faults) {
      faults.push_back(name + ":" + std::to_string(line_number) + ": " + message);
    }
    // A pack of faults is told by its first few.
    if (faults.size() - faults_before >= kMaxFaultsPerLine) break;
  }
  return faults.size() == faults_before;
}

void drawSheetRequest(Program& program, const SheetRequest& request) {
  const SheetKind& kind = *request.kind;
  applyPageArea(request.page, program);
  // The sheet starts where its dialog would: on its menu, which sets the
  // colours and the hot keys the dialog runs under.
  if (isFurtherKind(kind)) {
    drawMoreSheetsMenu(program);
  } else {
    drawMainMenu(program);
  }
  kind.prepare(program);
  std::string why;
  for (const SheetAnswer& answer : kind.answers) {
    const auto given = std::find_if(request.answers.begin(), request.answers.end(),
                                    [&answer](const auto& pair) { return pair.first == &answer; });
    answer.store(program, given != request.answers.end() ? given->second : answer.defaultValue,
                 why);
  }
  kind.draw(program);
  markSheetFinished(program, kind);
}

std::string describeFinishedSheet(const Program& program) {
  const SheetKind* kind = program.finishedSheet;
  if (!kind) return {};
  std::string line = kind->name;
  for (const SheetAnswer& answer : kind->answers) {
    if (const std::optional<std::string> value = answer.read(program)) {
      line += ' ';
      line += answer.key;
      line += '=';
      line += quotedValue(*value);
    }
  }
  return line;
}

std::string describeSheetRequest(const Program& program, const SheetRequest& request) {
  std::string line = describeFinishedSheet(program);
  for (const auto& [key, value] : request.pageWords) line += ' ' + key + '=' + quotedValue(value);
  return line;
}

std::string sheetHelpText(std::string_view kind_name) {
  // A key a line (more where its values run on), within 80 columns.
  auto keysOf = [](const SheetKind& kind) {
    std::string text;
    for (const SheetAnswer& answer : kind.answers) {
      std::string about = answer.takes;
      if (*answer.meaning != '\0') about = std::string(answer.meaning) + ": " + about;
      if (*answer.defaultValue != '\0') about += std::string("; default ") + answer.defaultValue;
      text += helpLines(std::string("  ") + answer.key, about, 18);
    }
    return text;
  };
  std::string text;
  if (!kind_name.empty()) {
    const SheetKind* kind = sheetKindByName(kind_name);
    if (!kind) return {};
    return std::string(kind->name) + ": " + kind->summary + "\n" + keysOf(*kind);
  }
  text += "Sheet kinds and their keys (netzbogen --sheet 'KIND KEY=VALUE ...'):\n";
  for (const SheetKind* kind : kindList()) {
    text += std::string("\n") + kind->name + ": " + kind->summary + "\n" + keysOf(*kind);
  }
  std::string names;
  for (const char* name : pageOptionNames()) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  text += '\n';
  text += helpLines("Page keys of every kind, as the page options:",
                    names + " (portrait, ruler, ink-saver: yes or no).", 2);
  return text;
}

}  // namespace nb
