// SPDX-License-Identifier: GPL-2.0-or-later
// One table per sheet kind: every answer its dialog asks, with the name a
// sheet description gives it, its type, range, default and question.  The
// dialog asks its questions from the table, the description parser reads by
// it, --describe writes from it, and the help text and the manuals' tables
// are made from it.  Both ways fill the same settings record in Program.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "item_common/program.h"

namespace nb {

// What kind of value an answer takes (for the help table and messages).
enum class AnswerType { choice, count, number, text };

// One value of a choice: its name in a description and the dialog's letter
// or code for it (the description takes either).
struct AnswerChoice {
  const char* name;    // "bottom", "white", "yes"
  const char* letter;  // "u", "ws", "j"
};

struct SheetAnswer {
  const char* key;  // the name in a description: "y", "title"
  AnswerType type;
  // The German question as the dialog asks it (UTF-8).  "{unit}" stands
  // for the unit word of the kind ("Dekaden", "Teile").  Some answers have
  // a second form: the middle placement's Y question, the log axis's count.
  const char* question;
  const char* otherQuestion = nullptr;
  // Counts: the range the dialog holds an answer within (after rounding);
  // both 0 where the dialog takes any number but 0.
  float lowest = 0, highest = 0;
  const char* defaultValue = "";  // as written in a description
  const char* takes = "";         // what it takes, in English, for help and messages
  std::span<const AnswerChoice> choices = {};
  // Stores a value of a description in the program's record, under the
  // dialog's rules for odd answers (rounding, clamping); false and `why`
  // (what it takes) for a value the dialog would not take.  Values are
  // stored in table order, so an answer may read an earlier one.
  bool (*store)(Program& program, std::string_view value, std::string& why) = nullptr;
  // The record's answer as a description writes it; nothing where the
  // kind's dialog does not ask it for the answers in the record (the ring
  // count of a scale not chosen) or the text is empty.
  std::optional<std::string> (*read)(const Program& program) = nullptr;
  // What the answer is, in English, for the help table: "parts of the Y
  // axis", "the field's width in screen pixels".
  const char* meaning = "";
};

// `answer` with its meaning for the help table.
constexpr SheetAnswer explained(SheetAnswer answer, const char* meaning) {
  answer.meaning = meaning;
  return answer;
}

struct SheetKind {
  const char* name;     // "log-log"
  const char* summary;  // one English line for the help table
  std::span<const SheetAnswer> answers;
  // Sets what the kind fixes before its answers are stored (unit words).
  void (*prepare)(Program& program);
  // Clears the screen and draws the finished sheet from the record, as the
  // dialog's end does (without the wait for a key).
  void (*draw)(Program& program);
};

// The answer of `kind` called `key`, or nullptr.
const SheetAnswer* findAnswer(const SheetKind& kind, std::string_view key);

}  // namespace nb
