// SPDX-License-Identifier: GPL-2.0-or-later
// Writes netzbogen's bash completion at build time: the template
// (packaging/netzbogen.bash-completion.in) with @TABLES@ replaced by the
// program's own tables, so the completion offers exactly the options, sheet
// kinds, keys and choices the program takes.
//
// Usage: make_completion TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "display/translation.h"
#include "item_common/sheet_answers.h"
#include "shell/option_table.h"
#include "shell/page_option_values.h"
#include "shell/sheet_description.h"

namespace {

// `text` as one word in single quotes.
std::string quoted(std::string_view text) {
  std::string word = "'";
  for (const char character : text) {
    if (character == '\'') {
      word += "'\\''";
    } else {
      word += character;
    }
  }
  return word + "'";
}

// Appends `word` to the blank-separated `list`.
void addWord(std::string& list, std::string_view word) {
  if (!list.empty()) list += ' ';
  list += word;
}

// What the completion's value table says of an option's value.
std::string valueEntry(const nb::DeclaredOption& option) {
  switch (option.value) {
    case nb::OptionValue::none: return {};
    case nb::OptionValue::choice: return std::string("choice:") + option.values;
    case nb::OptionValue::choiceList: return std::string("list:") + option.values;
    case nb::OptionValue::language: {
      std::string languages;
      for (const std::string& language : nb::availableLanguages()) addWord(languages, language);
      return "choice:" + languages;
    }
    case nb::OptionValue::file: return std::string("file:") + option.values;
    case nb::OptionValue::sheetFile: return "sheets";
    case nb::OptionValue::folder: return "folder";
    case nb::OptionValue::program: return "program";
    case nb::OptionValue::sheet: return "sheet";
    case nb::OptionValue::number:
    case nb::OptionValue::text: return "other";
  }
  return "other";
}

std::string tables() {
  std::ostringstream out;
  std::string names;
  for (const nb::DeclaredOption& option : nb::declaredOptions()) {
    addWord(names, option.name);
  }
  out << "_netzbogen_options=" << quoted(names) << "\n";
  out << "declare -gA _netzbogen_values=(\n";
  for (const nb::DeclaredOption& option : nb::declaredOptions()) {
    const std::string entry = valueEntry(option);
    if (!entry.empty()) out << "  [" << option.name << "]=" << quoted(entry) << "\n";
  }
  out << ")\n";

  std::string kinds;
  for (const nb::SheetKind* kind : nb::sheetKinds()) {
    addWord(kinds, kind->name);
  }
  out << "_netzbogen_kinds=" << quoted(kinds) << "\n";
  out << "declare -gA _netzbogen_keys=(\n";
  for (const nb::SheetKind* kind : nb::sheetKinds()) {
    std::string keys;
    for (const nb::SheetAnswer& answer : kind->answers) {
      addWord(keys, answer.key);
    }
    out << "  [" << kind->name << "]=" << quoted(keys) << "\n";
  }
  out << ")\n";

  // The choices of each kind's answers, and of the page options a line may
  // carry (as "page:NAME"): the values of their command-line options, yes
  // and no for a flag.
  out << "declare -gA _netzbogen_choices=(\n";
  for (const nb::SheetKind* kind : nb::sheetKinds()) {
    for (const nb::SheetAnswer& answer : kind->answers) {
      std::string choices;
      for (const nb::AnswerChoice& choice : answer.choices) {
        addWord(choices, choice.name);
      }
      if (!choices.empty()) {
        out << "  [" << kind->name << ':' << answer.key << "]=" << quoted(choices) << "\n";
      }
    }
  }
  std::string page_keys;
  for (const char* name : nb::pageOptionNames()) {
    addWord(page_keys, name);
    std::string choices;
    if (nb::isPageFlag(name)) {
      choices = "yes no";
    } else if (const nb::DeclaredOption* option =
                   nb::findDeclaredOption(std::string("--") + name);
               option && option->value == nb::OptionValue::choice) {
      choices = option->values;
    }
    if (!choices.empty()) out << "  [page:" << name << "]=" << quoted(choices) << "\n";
  }
  out << ")\n";
  out << "_netzbogen_page_keys=" << quoted(page_keys) << "\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_completion TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  const std::size_t at = script.find("@TABLES@");
  if (!in || at == std::string::npos) {
    std::cerr << "make_completion: " << argv[1] << " holds no @TABLES@\n";
    return 1;
  }
  script.replace(at, 8, tables());
  // Whole or not at all: a failed write leaves no file behind.
  const std::string part = std::string(argv[2]) + ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  out << script;
  out.close();
  if (!out || std::rename(part.c_str(), argv[2]) != 0) {
    std::remove(part.c_str());
    std::cerr << "make_completion: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
