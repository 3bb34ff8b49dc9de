// SPDX-License-Identifier: GPL-2.0-or-later
// The letters the question on screen takes (Display::questionKeys), as the
// page's key row offers them: named while each question waits, gone when it
// is answered, and gone when the run ends inside a question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "item_common/program.h"
#include "shell/main_menu.h"
#include "support/test_display.h"

namespace nb {
namespace {

// Notes the letters named at each wait, each change once.
class LetterWatch : public test::QuietBackend {
 public:
  void waitUntil(std::uint64_t deadline) override {
    if (display != nullptr && (seen.empty() || seen.back() != display->questionKeys())) {
      seen.push_back(display->questionKeys());
    }
    QuietBackend::waitUntil(deadline);
  }
  const Display* display = nullptr;
  std::vector<std::string> seen;
};

TEST(QuestionKeys, EachQuestionNamesItsLettersWhileItWaits) {
  struct Case {
    const char* keys;
    bool moreSheets;
    std::vector<std::string> seen;
  } cases[] = {
      // Menu, placement, the number of parts.
      {"2u", false, {"", "umo", ""}},
      // Menu with "w", the further papers' menu, the Smith chart's grid,
      // then its radial scales (the reference's Enter came while the grid's
      // mark still blinked: that line did not wait).
      {"w6b{Enter}", true, {"w", "", "zyb", "jn"}},
      // The screens of the oscilloscope sheet, then its background colour.
      {"71{Enter}", false, {"", "wshgdnbl"}},
      // The exit question, answered "n": back to the menu.
      {"0n", false, {"", "jn", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    LetterWatch backend;
    backend.tickLimit = 400;
    std::string script = c.keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
      if (script.compare(i, 7, "{Enter}") == 0) {
        backend.typing.push_back(keys::kEnter);
        i += 6;
      } else {
        backend.typing.push_back(Key(1, script[i]));
      }
    }
    Display display(backend);
    backend.display = &display;
    Program program(display);
    program.moreSheets = c.moreSheets;
    EXPECT_THROW(startProgram(program), RunEnded);
    EXPECT_EQ(backend.seen, c.seen);
    // The run ended inside the last question: its letters are gone.
    EXPECT_EQ(display.questionKeys(), "");
  }
}

}  // namespace
}  // namespace nb
