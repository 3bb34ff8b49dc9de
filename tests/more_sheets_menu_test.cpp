// SPDX-License-Identifier: GPL-2.0-or-later
// The further chart papers through the whole program: the main menu with
// and without --more-sheets, the "Weitere Netze" menu, and each kind's
// dialog with its main path, its cancels and odd answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/command_line.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

// Sets the flag straight on the Program before the keys are played, so these runs do not depend on
// option parsing; TurnsThePapersOnAndPassesThePageAreaInsideTheMargins covers that path.
HeadlessRun runWithMoreSheets(const std::string& script) {
  return runScript(script, 40, [](Program& program) { program.moreSheets = true; });
}

bool onMoreSheetsMenu(const HeadlessRun& run) {
  // Rows and columns count from 1. The expected text goes through cp437() so that the ü is one
  // byte and "Hauptmenü" fills exactly the 9 cells that are read.
  return run.cellText(3, 3, 14) == " Weitere Netze" &&
         run.cellText(17, 7, 9) == cp437("Hauptmenü") &&
         run.display->frame().backgroundCode == 63;
}

// A finished sheet waits for its key: lines recorded, no menu.
bool showsSheet(const HeadlessRun& run) {
  // Both menus are ruled out as well, because the dialogs ask beneath the menu: a dialog that is
  // still waiting for an answer has to count as no sheet too.
  return !run.display->frame().lines.empty() && !run.onMenu() && !onMoreSheetsMenu(run);
}

TEST(MoreSheetsOption, TurnsThePapersOnAndPassesThePageAreaInsideTheMargins) {
  struct Case {
    std::vector<std::string> arguments;
    bool more;
    // Paper size less the margin on both sides, 10 mm unless given: A4 landscape is 297 - 20 = 277
    // by 210 - 20 = 190, and A3 portrait with 15 mm is 297 - 30 = 267 by 420 - 30 = 390. A5 with
    // the ruler is 148 - 20 - 12 = 116 high. A correction above 1 shrinks the area, but 0.99 does
    // not enlarge it: the height stays 190, not 190 / 0.99.
    double width_mm, height_mm;
  } cases[] = {
      {{"--headless"}, false, 277, 190},
      {{"--headless", "--more-sheets"}, true, 277, 190},
      {{"--more-sheets", "--paper", "a3", "--portrait", "--margin", "15"}, true, 267, 390},
      // The ruler's band (3 + 9 mm) goes under the sheet.
      {{"--more-sheets", "--paper", "a5", "--ruler"}, true, 190, 116},
      {{"--more-sheets", "--correction", "1.01,0.99"}, true, 277 / 1.01, 190},
  };
  for (const Case& c : cases) {
    CommandLine command_line;
    std::string error;
    // ASSERT rather than EXPECT, since the page sizes below mean nothing once the arguments were
    // not parsed.
    ASSERT_TRUE(parseCommandLine(c.arguments, command_line, error)) << error;
    test::TestDisplay screen;
    Program program(screen.display);
    applyToProgram(command_line, program);
    EXPECT_EQ(program.moreSheets, c.more);
    EXPECT_NEAR(program.pageWidth_mm, c.width_mm, 1e-9) << c.arguments.back();
    EXPECT_NEAR(program.pageHeight_mm, c.height_mm, 1e-9) << c.arguments.back();
  }
}

TEST(MoreSheetsMenu, WithoutTheOptionWIsAnyOtherKeyAndTheMenuHasNoSuchRow) {
  // Compared with a run of x instead of fixed values, so the test holds whatever the main menu
  // does with a key it does not know, as long as picture and tones are the same for both.
  for (const char* key : {"w", "W"}) {
    const HeadlessRun with_w = runScript(key, 40);
    const HeadlessRun with_x = runScript("x", 40);
    EXPECT_EQ(with_w.display->frame().pixels, with_x.display->frame().pixels) << key;
    EXPECT_EQ(with_w.tones(), with_x.tones()) << key;
  }
  const HeadlessRun menu = runScript("", 40);
  // These 36 cells, columns 3 to 38, are the ones the option's row fills in the next test.
  EXPECT_EQ(menu.cellText(15, 3, 36), std::string(36, ' '));
}

TEST(MoreSheetsMenu, TheOptionNamesKeyWOnTheMainMenu) {
  const HeadlessRun run = runWithMoreSheets("");
  EXPECT_TRUE(run.onMenu());
  EXPECT_TRUE(test::showsAt(run, 15, 3, " Weitere Netze                  = W "));
  // Every other row as before.
  EXPECT_TRUE(test::showsAt(run, 14, 3, " 4-Quadranten-Feld,belieb.Achs. = 9 "));
  EXPECT_TRUE(test::showsAt(run, 17, 3, "    ENDE                        = 0  oder RETURN <─┘"));
}

TEST(MoreSheetsMenu, WOpensTheMenuWithItsRowsInTheLookOfTheMainMenu) {
  for (const char* key : {"w", "W"}) {
    const HeadlessRun run = runWithMoreSheets(key);
    ASSERT_TRUE(onMoreSheetsMenu(run)) << key;
    EXPECT_TRUE(test::showsAt(run, 5, 3, "      Millimeterpapier          = 1 "));
    EXPECT_TRUE(test::showsAt(run, 6, 3, "      Wahrscheinlichkeitsnetz   = 2 "));
    EXPECT_TRUE(test::showsAt(run, 7, 3, "      Weibull-Netz              = 3 "));
    EXPECT_TRUE(test::showsAt(run, 8, 3, "      Reaktanznetz              = 4 "));
    EXPECT_TRUE(test::showsAt(run, 18, 3, "    allgemeine Hinweise         = F1/F2"));
    // The title bar, the frame and the rules of the main menu.
    EXPECT_EQ(run.pixel(5, 8), 9);
    // Pixel positions are x, y from 0, while text cells of 8 by 16 pixels count from 1. So y = 295
    // lies in text row 19, just under the F1/F2 line of row 18, and y = 463 is the last pixel line
    // of row 29.
    EXPECT_EQ(run.pixel(0, 240), 8);
    EXPECT_EQ(run.pixel(320, 295), 8);
    EXPECT_EQ(run.pixel(320, 463), 8);
  }
}

TEST(MoreSheetsMenu, EscAndZeroReturnToTheMainMenuOtherKeysAreNotTaken) {
  EXPECT_TRUE(runWithMoreSheets("w{Esc}").onMenu());
  EXPECT_TRUE(runWithMoreSheets("w0").onMenu());
  // Not taken: the menu stays, and the next key still counts.
  EXPECT_TRUE(onMoreSheetsMenu(runWithMoreSheets("wx9{Enter}Wa")));
  // The 9 would choose an item on the main menu; here it must neither do that nor swallow the Esc
  // that follows.
  EXPECT_TRUE(runWithMoreSheets("wx9{Enter}{Esc}").onMenu());
  // Back on the main menu its keys are as ever: 0 asks whether to end.
  const HeadlessRun again = runWithMoreSheets("w{Esc}w{Esc}w{Esc}");
  EXPECT_TRUE(again.onMenu());
}

TEST(MoreSheetsMenu, HelpPagesOpenOverItAndLeaveItAsItWas) {
  const HeadlessRun plain = runWithMoreSheets("w");
  const HeadlessRun help = runWithMoreSheets("w{F1}");
  EXPECT_EQ(help.pixel(320, 341), 8);  // the help band's rule
  EXPECT_NE(help.display->frame().pixels, plain.display->frame().pixels);
  // The x closes the help page. Comparing whole frames with the plain menu shows that nothing of
  // the help band is left behind.
  const HeadlessRun back = runWithMoreSheets("w{F2}x");
  EXPECT_TRUE(onMoreSheetsMenu(back));
  EXPECT_EQ(back.display->frame().pixels, plain.display->frame().pixels);
}

TEST(MoreSheetsMenu, AFinishedSheetWaitsForAKeyThenTheMenuShowsAgain) {
  const HeadlessRun sheet = runWithMoreSheets("w1j");
  EXPECT_TRUE(showsSheet(sheet));
  EXPECT_TRUE(onMoreSheetsMenu(runWithMoreSheets("w1jx")));
  // The x must be used up by the sheet. If it were not, the Esc would go to the sheet and the run
  // would end on the "Weitere Netze" menu instead of the main menu.
  EXPECT_TRUE(runWithMoreSheets("w1jx{Esc}").onMenu());
}

// One answer sequence of a dialog and what it must leave.
struct DialogCase {
  const char* name;
  // The full script from the main menu on, so it begins with the w that opens the further menu.
  const char* keys;
  bool sheet;  // false: cancelled, back on the menu (or still asking)
  // Looks at the settings after the run, for cancelled dialogs too; may be nullptr when only the
  // screen matters.
  std::function<void(const Program&)> check;
};

// Each case plays in a run of its own, so no answer carries over and a check after a cancel sees
// the preset values.
void runCases(const std::vector<DialogCase>& cases) {
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadlessRun run = runWithMoreSheets(c.keys);
    EXPECT_EQ(showsSheet(run), c.sheet);
    if (c.check) c.check(*run.program);
  }
}

TEST(MoreSheetsDialogs, Millimetre) {
  runCases({
      {"yes", "w1j", true, [](const Program& p) { EXPECT_TRUE(p.millimetre.centimetreNumbers); }},
      {"no, upper case", "w1N", true,
       [](const Program& p) { EXPECT_FALSE(p.millimetre.centimetreNumbers); }},
      {"other keys are not taken", "w1x5{Enter}-", false, nullptr},
      {"0 cancels", "w10", false, nullptr},
  });
  // The table's "0 cancels" case would also pass with the dialog still asking, so the return to
  // the menu is checked here.
  EXPECT_TRUE(onMoreSheetsMenu(runWithMoreSheets("w10")));
}

TEST(MoreSheetsDialogs, EscAtEveryChoiceQuestionEndsTheDialog) {
  // Each choice question of the six kinds, reached by the answers before
  // it (Weibull and reactance paper ask no choice: counts and values only).
  struct Case {
    const char* kind;
    // In the polar rows the first 5 picks the kind and the second, with its Enter, answers a
    // number question; the letters after it are single keys.
    const char* keys_to_question;
  } cases[] = {
      {"millimetre: numbers j/n", "w1"},
      {"probability: axis l/g", "w2"},
      {"polar: zero o/r", "w55{Enter}"},
      {"polar: direction u/g", "w55{Enter}o"},
      {"polar: rings l/g/d/a", "w55{Enter}ou"},
      {"Smith: grid z/y/b", "w6"},
      {"Smith: radial scales j/n", "w6z{Enter}"},
  };
  const HeadlessRun menu = runWithMoreSheets("w");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string keys = c.keys_to_question;
    // Still asking before the Esc (the questions under the menu), the menu
    // afresh after it, and the menu takes its keys as ever.
    EXPECT_NE(runWithMoreSheets(keys).display->frame().pixels, menu.display->frame().pixels);
    // One Esc has to leave the whole dialog, even from the third polar choice, and not step back
    // by one question.
    const HeadlessRun back = runWithMoreSheets(keys + "{Esc}");
    EXPECT_TRUE(onMoreSheetsMenu(back));
    EXPECT_EQ(back.display->frame().pixels, menu.display->frame().pixels);
    // The second Esc reaches the main menu only if the first one had already closed the dialog.
    EXPECT_TRUE(runWithMoreSheets(keys + "{Esc}{Esc}").onMenu());
  }
}

TEST(MoreSheetsDialogs, Probability) {
  // The choice sets the limit for the count: l allows 1 to 50 divisions, g 1 to 4 decades. An
  // answer of 0.4 rounds to 0 and is lifted to 1, whereas a typed 0, letters or an empty line
  // cancel. The cancelled count is not stored, so xCount keeps its preset 10.
  runCases({
      {"log-normal", "w2g3{Enter}Lebensdauer{Enter}t/h{Enter}", true,
       [](const Program& p) {
         EXPECT_TRUE(p.probability.logX);
         EXPECT_EQ(p.probability.xCount, 3);
         EXPECT_EQ(p.probability.titleText, "Lebensdauer");
         EXPECT_EQ(p.probability.xDimensionText, "t/h");
       }},
      {"normal", "w2L12{Enter}{Enter}{Enter}", true,
       [](const Program& p) {
         EXPECT_FALSE(p.probability.logX);
         EXPECT_EQ(p.probability.xCount, 12);
       }},
      {"huge count held at 50", "w2l1e30{Enter}{Enter}{Enter}", true,
       [](const Program& p) { EXPECT_EQ(p.probability.xCount, 50); }},
      {"huge decades held at 4", "w2g99{Enter}{Enter}{Enter}", true,
       [](const Program& p) { EXPECT_EQ(p.probability.xCount, 4); }},
      {"negative held at 1", "w2g-3{Enter}{Enter}{Enter}", true,
       [](const Program& p) { EXPECT_EQ(p.probability.xCount, 1); }},
      {"a fraction rounds, at least 1", "w2l0.4{Enter}{Enter}{Enter}", true,
       [](const Program& p) { EXPECT_EQ(p.probability.xCount, 1); }},
      {"other keys at the choice are not taken", "w2x5l7{Enter}{Enter}{Enter}", true,
       [](const Program& p) { EXPECT_EQ(p.probability.xCount, 7); }},
      {"0 at the choice cancels", "w20", false, nullptr},
      {"zero count cancels", "w2l0{Enter}", false,
       [](const Program& p) { EXPECT_EQ(p.probability.xCount, 10); }},
      {"letters cancel", "w2labc{Enter}", false, nullptr},
      {"an empty line cancels", "w2g{Enter}", false, nullptr},
  });
}

TEST(MoreSheetsDialogs, Weibull) {
  // Decades are held between 1 and 3: 1e30 gives 3 and -2 gives 1. A zero cancels and leaves the
  // preset 2.
  runCases({
      {"main path", "w32{Enter}Ausfälle{Enter}t/h{Enter}", true,
       [](const Program& p) {
         EXPECT_EQ(p.weibull.xDecades, 2);
         // Typed texts are stored in code page 437, so a title with an umlaut must be converted
         // before it is compared.
         EXPECT_EQ(p.weibull.titleText, cp437("Ausfälle"));
       }},
      {"huge held at 3", "w31e30{Enter}{Enter}{Enter}", true,
       [](const Program& p) { EXPECT_EQ(p.weibull.xDecades, 3); }},
      {"negative held at 1", "w3-2{Enter}{Enter}{Enter}", true,
       [](const Program& p) { EXPECT_EQ(p.weibull.xDecades, 1); }},
      {"zero cancels", "w30{Enter}", false,
       [](const Program& p) { EXPECT_EQ(p.weibull.xDecades, 2); }},
      {"letters cancel", "w3zwei{Enter}", false, nullptr},
  });
}

TEST(MoreSheetsDialogs, Reactance) {
  // Builds a check for the four stored numbers, in the order the dialog asks for them. The values
  // are captured by copy because the check runs after this call has returned.
  auto exponents = [](int hz, int hz_decades, int ohm, int ohm_decades) {
    return [=](const Program& p) {
      EXPECT_EQ(p.reactance.firstHzExponent, hz);
      EXPECT_EQ(p.reactance.hzDecades, hz_decades);
      EXPECT_EQ(p.reactance.firstOhmExponent, ohm);
      EXPECT_EQ(p.reactance.ohmDecades, ohm_decades);
    };
  };
  // Start values are stored as exponents of ten, rounded down: 470 gives 2, 99 gives 1 and 0.1
  // gives -1. The extreme case shows the limits: 1e30 Hz is held at exponent 9, 1e30 decades at 6,
  // 1e-20 ohm at exponent -3. Negative answers differ by question: a start is asked again, a
  // decade count of -4 becomes 1.
  runCases({
      {"main path", "w410{Enter}5{Enter}0.1{Enter}5{Enter}Filter{Enter}", true,
       exponents(1, 5, -1, 5)},
      {"start values round down to a power of ten", "w4470{Enter}3{Enter}99{Enter}4{Enter}{Enter}",
       true, exponents(2, 3, 1, 4)},
      {"a negative start is asked again", "w4-10{Enter}1000{Enter}2{Enter}1{Enter}2{Enter}{Enter}",
       true, exponents(3, 2, 0, 2)},
      {"huge and tiny starts held", "w41e30{Enter}1e30{Enter}1e-20{Enter}-4{Enter}{Enter}", true,
       exponents(9, 6, -3, 1)},
      {"zero cancels at the start", "w40{Enter}", false, exponents(1, 5, -1, 5)},
      // The answers before the cancel stay stored, as on the other sheets.
      {"zero cancels at the last count", "w41{Enter}2{Enter}1{Enter}0{Enter}", false,
       exponents(0, 2, 0, 5)},
      {"letters cancel", "w4kHz{Enter}", false, nullptr},
  });
  // A negative answer blanks its row and asks there again.
  const HeadlessRun asking = runWithMoreSheets("w4-10{Enter}");
  // The script stops after the refused -10, so the screen shows the dialog waiting at the same
  // question.
  EXPECT_TRUE(test::showsAt(asking, 20, 2, "Frequenz am Anfang der X-Achse in Hz"));
  // The answer is typed from column 60 on; the refused digits must be gone there before the next
  // answer.
  EXPECT_EQ(asking.cellText(20, 60, 4), "    ");
}

}  // namespace
}  // namespace nb
