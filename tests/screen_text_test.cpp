// SPDX-License-Identifier: GPL-2.0-or-later
// The question and the screen as text, read from the display list: what a
// page shows beside the picture and a screen reader announces.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "display/screen_text.h"
#include "shell/main_menu.h"
#include "support/test_display.h"

namespace nb {
namespace {

// Types the next key once the program took the one before, as a person
// does, and notes each new question text and typed answer as they stand
// while the program waits.
class ListeningBackend : public test::QuietBackend {
 public:
  void waitUntil(std::uint64_t deadline) override {
    note(questions, textInArea(display->frame(), display->questionArea()));
    note(answers, utf8FromCp437(display->typedAnswer()));
    if (!keys.empty() && display->keyQueueEmpty()) {
      display->keyPressed(keys.front());
      keys.pop_front();
    }
    QuietBackend::waitUntil(deadline);
  }
  static void note(std::vector<std::string>& seen, const std::string& text) {
    if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
  }
  Display* display = nullptr;
  std::deque<Key> keys;
  std::vector<std::string> questions, answers;
};

TEST(ScreenText, EveryQuestionOfALogLogDialogAndTheExitQuestion) {
  ListeningBackend backend;
  Display display(backend);
  Program program(display);
  backend.display = &display;
  for (const char* key : {"2", "u", "2", "\r", "3", "\r", "M", "e", "\r", "H", "z", "\r",
                          " ", "0", "j"}) {
    backend.keys.push_back(key);
  }
  try {
    startProgram(program);
  } catch (const RunEnded&) {
  }
  const std::vector<std::string> expected = {
      "Untenachse = u Mittenachse = m Obenachse = o",
      "Wieviele Dekaden soll die Y-Achse haben ?",
      "Wieviele Dekaden soll die X-Achse haben ?",
      "Überschrift: ?",
      "Dimension X-Achse: ?",
      "=> Wollen Sie das Programm wirklich verlassen j oder / n ?",
  };
  EXPECT_EQ(backend.questions, expected);
  for (const char* typed : {"2", "3", "Me", "Hz"}) {
    EXPECT_NE(std::find(backend.answers.begin(), backend.answers.end(), typed),
              backend.answers.end())
        << typed;
  }
  // Once answered, no question is left standing.
  EXPECT_TRUE(display.questionArea().blank());
  EXPECT_EQ(display.typedAnswer(), "");
}

TEST(ScreenText, CoveredTextIsGoneAndRowsReadInOrder) {
  test::TestDisplay t;
  Display& d = t.display;
  d.setGraphicsMode();
  d.locate(3, 5);
  d.printText("Erste  Zeile");
  d.locate(5, 1);
  d.printText("weg");
  d.locate(5, 40);
  d.printText(cp437("bleibt ─┘"));
  d.fillBox(0, 64, 100, 79, 15);  // covers "weg" on row 5, not column 40
  d.locate(3, 6);
  d.printText("a");  // written again over the "r"
  EXPECT_EQ(screenText(d.frame()), "Easte Zeile\nbleibt");
  EXPECT_EQ(textInArea(d.frame(), TextArea{5, 1, 5, 80}), "bleibt");
  EXPECT_EQ(textInArea(d.frame(), TextArea{}), "");
  d.clearScreen();
  EXPECT_EQ(screenText(d.frame()), "");
}

}  // namespace
}  // namespace nb
