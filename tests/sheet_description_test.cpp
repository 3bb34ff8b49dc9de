// SPDX-License-Identifier: GPL-2.0-or-later
// Sheets by name: a description draws the very sheet its dialog draws
// (screen and fine page), --describe gives back a line that draws it
// again, and bad descriptions are refused with a message that names the
// fault.
#include "shell/sheet_description.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "display/backends/module_path.h"
#include "display/translation.h"
#include "export/page_export.h"
#include "shell/main_menu.h"
#include "support/temp_folder.h"
#include "support/test_display.h"

namespace nb {
namespace {

using test::HeadlessRun;
using test::runScript;

// A program started without its menu loop, with one description drawn.
struct DescribedRun {
  // The three members build on one another: the display takes the backend and the program takes
  // the display. Default initialisers run in declaration order and members are destroyed in
  // reverse, so keep this order. The script is empty because no key is ever typed in such a run.
  std::unique_ptr<HeadlessBackend> backend =
      std::make_unique<HeadlessBackend>(std::vector<ScriptItem>{}, 0, 0);
  std::unique_ptr<Display> display = std::make_unique<Display>(*backend);
  std::unique_ptr<Program> program = std::make_unique<Program>(*display);
};

// Parses one line with default page options and draws it in a run of its own, so nothing of an
// earlier sheet can help the result. A refused line is recorded as a failure, yet the caller still
// gets a valid run, only with nothing drawn in it. Callers may therefore dereference the result
// without a check, and their own comparison goes on.
std::unique_ptr<DescribedRun> drawDescription(const std::string& line) {
  auto run = std::make_unique<DescribedRun>();
  SheetRequest request;
  std::vector<std::string> faults;
  EXPECT_TRUE(parseSheetDescription(line, PageOptions{}, request, faults))
      << line << ": " << (faults.empty() ? "" : faults.front());
  if (!faults.empty()) return run;
  // No key script leads to the sheet here, so the program is prepared by a direct call before the
  // request is drawn.
  prepareProgram(*run->program);
  drawSheetRequest(*run->program, request);
  return run;
}

// Each sheet a key script finishes (with the further papers): its
// description and its screen.
std::vector<std::pair<std::string, decltype(Frame::pixels)>> finishedSheets(
    const std::string& keys) {
  // Filled from inside the callback by reference. That is sound because the run that runScript
  // returns is dropped at the end of its statement, before this vector is handed back.
  std::vector<std::pair<std::string, decltype(Frame::pixels)>> finished;
  runScript(keys, 182, [&finished](Program& program) {
    program.moreSheets = true;
    // Description and pixels are taken at the moment a sheet finishes, and the pixels are stored
    // as a copy. A script can finish several sheets on the one display, so reading the frame after
    // the run would show its last state only.
    program.sheetFinished = [&finished](const Program& p) {
      finished.emplace_back(describeFinishedSheet(p), p.display.frame().pixels);
    };
  });
  return finished;
}

// Reads in binary mode so that the bytes compare as they were written. A file that cannot be
// opened gives an empty text; in finePage the check on writePageFile reports a page that was not
// written.
std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The fine page of a frame as SVG text.
std::string finePage(const Frame& frame) {
  // Both frames of a comparison pass through here with the same options and file name, so a
  // difference between two pages comes from the frames. The folder has to stay in scope until the
  // file has been read back, which the return statement does.
  test::TempFolder folder;
  PageOptions options;
  std::copy(std::begin(kPresetLineWeights_mm), std::end(kPresetLineWeights_mm),
            options.lineWeights_mm);
  std::string error;
  EXPECT_TRUE(writePageFile(frame, PageFormat::svg, options, folder.file("p.svg"), error)) << error;
  return fileText(folder.file("p.svg"));
}

// One row pairs typed keys with the line that must draw the same sheet. In
// "1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}", 1 picks log-lin, u the bottom placement, and the
// four entered answers are y=5, x=3, the title and the x dimension. A row may leave out keys that
// have their default, as "log-log y=2 x=3" does with the placement. An answer typed without a
// leading quote ends at its comma, so "Über, sicht" pairs with title=Über.
struct Equivalence {
  const char* keys;  // the dialog, from the main menu ("w" opens the further papers)
  const char* description;
};

// Every kind with several answer sets, the odd ones included.
const Equivalence kEquivalences[] = {
    {"1u5{Enter}3{Enter}Messung{Enter}Hz{Enter}",
     "log-lin placement=bottom y=5 x=3 title=Messung x-dimension=Hz"},
    {"1o4{Enter}5{Enter}{Enter}{Enter}", "log-lin placement=o y=4 x=5"},
    {"2m2.5{Enter}3.5{Enter}{Enter}{Enter}", "log-log placement=middle y=2.5 x=3.5"},
    {"2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}",
     "log-log y=2 x=3 title=Frequenzgang x-dimension=Hz"},
    {"3o-3{Enter}1e3{Enter}Über, sicht{Enter}ä{Enter}",
     "lin-lin placement=top y=-3 x=1e3 title=Über x-dimension=ä"},
    {"3u10{Enter}10{Enter}\"Wert, gemessen{Enter}{Enter}", "lin-lin title=\"Wert, gemessen\""},
    {"4M2{Enter}&H5{Enter}"
     "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEF{Enter}"
     "{Enter}",
     "lin-log placement=M y=2 x=&H5 "
     "title="
     "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEF"},
    {"5uo4{Enter}10{Enter}5{Enter}8{Enter}x{Enter}a{Enter}",
     "two-lin-lin upper-placement=bottom lower-placement=top upper-y=4 upper-x=10 lower-y=5 "
     "lower-x=8 upper-title=x lower-title=a"},
    {"6mM2{Enter}2{Enter}3{Enter}3{Enter}{Enter}{Enter}",
     "two-log-lin upper-placement=middle lower-placement=middle upper-y=2 upper-x=2 lower-y=3 "
     "lower-x=3"},
    {"6ou1.5{Enter}0.5{Enter}7{Enter}2{Enter}Oben{Enter}Unten{Enter}",
     "two-log-lin upper-placement=top upper-y=1.5 upper-x=0.5 lower-y=7 lower-x=2 "
     "upper-title=Oben lower-title=Unten"},
    {"71{Enter}hg{Enter}gr{Enter}", "scope screens=1 background=light-grey grid=gr"},
    {"72{Enter}n{Enter}dg{Enter}or{Enter}",
     "scope screens=2 arrangement=n background=dg grid=orange"},
    {"72{Enter}u{Enter}gn{Enter}bl{Enter}",
     "scope screens=2 arrangement=stacked background=dark-green grid=blue"},
    {"72{Enter}x{Enter}bg{Enter}ws{Enter}",
     "scope screens=2 arrangement=none background=blue-green grid=white"},
    {"74{Enter}bl{Enter}sw{Enter}", "scope screens=4 background=dark-blue grid=black"},
    {"73{Enter}{Enter}{Enter}", "scope screens=3 background=black grid=none"},
    {"8500{Enter}300{Enter}3{Enter}3{Enter}ws{Enter}sw{Enter}",
     "quadrants-centre width=500 height=300 x-divisions=3 y-divisions=3"},
    {"8640{Enter}480{Enter}2.5{Enter}0.5{Enter}WS{Enter} ws{Enter}",
     "quadrants-centre width=640 height=480 x-divisions=2.5 y-divisions=0.5 background=black "
     "grid=white"},
    {"9600{Enter}400{Enter}12{Enter}8{Enter}2{Enter}3{Enter}ws{Enter}bl{Enter}",
     "quadrants-free grid=bl"},
    {"9300{Enter}300{Enter}3.5{Enter}2.5{Enter}-1.5{Enter}0.5{Enter}hg{Enter}gr{Enter}",
     "quadrants-free width=300 height=300 x-divisions=3.5 y-divisions=2.5 x-axis=-1.5 "
     "y-axis=0.5 background=hg grid=grey"},
    {"w1j", "millimetre numbers=yes"},
    {"w1N", "millimetre numbers=no"},
    {"w2l7.5{Enter}T{Enter}D{Enter}", "probability x-axis=linear x=7.5 title=T x-dimension=D"},
    {"w2g9{Enter}{Enter}{Enter}", "probability x-axis=log x=9"},
    {"w30.4{Enter}{Enter}{Enter}", "weibull x=0.4"},
    {"w39{Enter}Ausfälle{Enter}h{Enter}", "weibull x=9 title=Ausfälle x-dimension=h"},
    {"w410{Enter}5{Enter}0.1{Enter}5{Enter}{Enter}", "reactance"},
    {"w40.05{Enter}2.5{Enter}1000{Enter}7{Enter}Titel{Enter}",
     "reactance start-hz=0.05 hz-decades=2.5 start-ohm=1000 ohm-decades=7 title=Titel"},
    {"w510{Enter}oul10{Enter}{Enter}", "polar"},
    {"w51{Enter}rgl25{Enter}{Enter}",
     "polar ray-step=1 zero=right direction=counter-clockwise rings=linear divisions=25"},
    {"w53{Enter}oug3.5{Enter}T{Enter}", "polar ray-step=3 rings=log decades=3.5 title=T"},
    {"w512{Enter}rud-35{Enter}x{Enter}", "polar ray-step=12 zero=r rings=db floor-db=-35 title=x"},
    {"w530{Enter}oga5{Enter}Antenne{Enter}",
     "polar ray-step=30 direction=g rings=antenna-db floor-db=5 title=Antenne"},
    {"w6z{Enter}n{Enter}", "smith"},
    {"w6y75{Enter}jA{Enter}", "smith grid=admittance reference-ohm=75 radial-scales=yes title=A"},
    {"w6b0.5{Enter}nAnpassung am Eingang{Enter}",
     "smith grid=both reference-ohm=0.5 radial-scales=no title=\"Anpassung am Eingang\""},
};

// Runs a dialog script with the further papers switched on, without which the rows that begin with
// w could not reach their sheets. The whole run is returned because the tests read both its
// program and its display.
HeadlessRun runDialog(const std::string& keys) {
  return runScript(keys, 182, [](Program& program) { program.moreSheets = true; });
}

// Each row is drawn twice, once by keys and once by its description, and the two results are
// compared from the sheet record down to the exported page.
TEST(SheetDescription, DrawsTheScreenAndFinePageOfItsDialog) {
  for (const Equivalence& c : kEquivalences) {
    SCOPED_TRACE(c.description);
    const HeadlessRun dialog = runDialog(c.keys);
    // A cancelled dialog would leave nothing worth comparing, so a row whose keys finish no sheet
    // stops the test here instead of being measured against an unfinished screen.
    ASSERT_NE(dialog.program->finishedSheet, nullptr) << "the dialog drew no sheet";
    const auto described = drawDescription(c.description);
    EXPECT_EQ(described->program->finishedSheet, dialog.program->finishedSheet);
    const Frame& a = dialog.display->frame();
    const Frame& b = described->display->frame();
    EXPECT_EQ(a.backgroundCode, b.backgroundCode);
    EXPECT_TRUE(a.pixels == b.pixels) << "the screens differ";
    EXPECT_EQ(finePage(a), finePage(b));
  }
}

// --describe's line for a finished sheet: what every key of it holds.
TEST(SheetDescription, DescribesTheFinishedSheet) {
  // The lines hold the values the sheet was drawn with, which need not be the typed ones. A ray
  // step of 12 comes back as 10, a floor of -35 as 40, and 1e12 ohms as 1e9. &HFFFFFF turns into
  // the decimal 16777215, and the unknown arrangement code x into none. A title with spaces is put
  // in quotes and its backslash is doubled, so that the parser can read the line again.
  const struct {
    const char* keys;
    const char* line;
  } cases[] = {
      {"2u2{Enter}3{Enter}Frequenzgang{Enter}Hz{Enter}",
       "log-log placement=bottom y=2 x=3 title=Frequenzgang x-dimension=Hz"},
      {"72{Enter}x{Enter}{Enter}{Enter}",
       "scope screens=2 arrangement=none background=black grid=none"},
      {"w6b{Enter}n\"Z = 50 \\ Ohm{Enter}",
       "smith grid=both reference-ohm=50 radial-scales=no title=\"Z = 50 \\\\ Ohm\""},
      {"w512{Enter}rud-35{Enter}{Enter}",
       "polar ray-step=10 zero=right direction=clockwise rings=db floor-db=40"},
      {"w40.05{Enter}2.5{Enter}1e12{Enter}7{Enter}{Enter}",
       "reactance start-hz=0.01 hz-decades=2 start-ohm=1e9 ohm-decades=6"},
      {"3o1e-45{Enter}&HFFFFFF{Enter}{Enter}{Enter}", "lin-lin placement=top y=1e-45 x=16777215"},
  };
  for (const auto& c : cases) {
    const HeadlessRun run = runDialog(c.keys);
    EXPECT_EQ(describeFinishedSheet(*run.program), c.line) << c.keys;
  }
  // A count of 0 cancels the dialog, and a program without a finished sheet is described by an
  // empty line.
  EXPECT_EQ(describeFinishedSheet(*runDialog("1u0{Enter}").program), "");
}

// The screen's language changes neither a description nor what it takes.
TEST(SheetDescription, TheSameInEveryLanguage) {
  // The dialog is run before the language changes, so both descriptions below come from the same
  // finished sheet and can differ only through the language.
  const HeadlessRun run = runDialog("w6b0.5{Enter}nÜbersicht{Enter}");
  const std::string german = describeFinishedSheet(*run.program);
  ASSERT_TRUE(useLanguage("en", catalogFolder()));
  const std::string english = describeFinishedSheet(*run.program);
  SheetRequest request;
  std::vector<std::string> faults;
  // The dialog's German letters and codes, as in German.
  const bool taken = parseSheetDescription("scope screens=2 arrangement=n background=ws grid=sw",
                                           PageOptions{}, request, faults);
  // The language holds for the whole process, and the other tests type German key letters. It is
  // put back before the results are checked, which is why the parser's answer was kept in a
  // variable.
  useLanguage("de", catalogFolder());
  EXPECT_EQ(english, german);
  EXPECT_TRUE(taken) << (faults.empty() ? "" : faults.front());
}

// Dialog, description, sheet: every sheet a key script finishes comes back
// from its description, however the answers were typed.
TEST(SheetDescription, RoundTripOfKeyScripts) {
  // Every dialog of the table is used again, this time without its handwritten description: the
  // line under test is the one the program itself gives.
  std::vector<std::string> scripts;
  for (const Equivalence& c : kEquivalences) scripts.emplace_back(c.keys);
  for (const char* more : {
           // Several sheets in one run: the records keep their answers.
           "1u5{Enter}3{Enter}T{Enter}D{Enter}x72{Enter}n{Enter}ws{Enter}sw{Enter}x"
           "3o4{Enter}4{Enter}{Enter}{Enter}x73{Enter}{Enter}gr{Enter}x",
           // Hot keys and editing in the dialog.
           "1u{F1}x5{Enter}3{Enter}Mess{F1}ung{Enter}xHz{Enter}",
           "1ua{Backspace}{Left}{Esc}3{Enter}{Left}7{Enter}x{Enter}{Enter}",
           "81E30{Enter}-1E30{Enter}1E30{Enter}.5{Enter}{Enter}{Enter}",
           "w2l-3{Enter}Titel{Enter}x{Enter}xw2g1e30{Enter}{Enter}{Enter}",
           "w4-10{Enter}0.001{Enter}9{Enter}1e30{Enter}-1{Enter}{Enter}",
           "w6z  {Enter}j{Enter}x{Esc}w6b-5{Enter}",
       }) {
    scripts.emplace_back(more);
  }
  for (const std::string& keys : scripts) {
    SCOPED_TRACE(keys);
    const auto finished = finishedSheets(keys);
    // Without this check a script that finishes no sheet would pass, since the loop below would
    // have nothing to compare.
    ASSERT_FALSE(finished.empty());
    for (const auto& [line, pixels] : finished) {
      EXPECT_TRUE(drawDescription(line)->display->frame().pixels == pixels) << line;
    }
  }
}

// Random dialogs of every kind, odd answers and all (fractions, signs,
// huge and tiny numbers, radix forms, unknown codes, umlauts, commas and
// quotes in texts, several sheets a run): each finished sheet's line draws
// its screen again.
TEST(SheetDescription, RoundTripOfRandomDialogs) {
  // A fixed seed makes a failure repeatable. The engine's numbers are laid down by the standard,
  // and a plain remainder is used in place of a library distribution, whose results may vary. The
  // order of several picks within one + expression is still up to the compiler, so another build
  // may type other scripts. Adding or removing a pick changes all dialogs after it.
  std::mt19937 random(20270102);
  // The pool must not be empty, as its size is the divisor. The choice is returned as a string of
  // its own, so it can be joined with + and outlives the list.
  auto pick = [&random](std::initializer_list<const char*> pool) {
    return std::string(pool.begin()[random() % pool.size()]);
  };
  // &H5 and &B11 are radix forms of 5 and 3. 1e-45 rounds to the smallest single-precision number
  // above 0, so it does not count as 0, while 1e30 is huge but still in range.
  auto number = [&] {
    return pick({"1",   "2",    "3",   "4",  "5",    "7",   "10",   "12",
                 "0.4", "2.5",  "3.5", "-3", "-0.5", "1e3", "1e30", "1e-45",
                 "&H5", "&B11", "6.",  ".5", "50",   "99",  "640",  "-35"});
  };
  auto text = [&] {
    return pick({"", "T", "Frequenzgang", "Über", "a, b", "\"a, b", "x = 1", "   lead", "ß"});
  };
  // For questions that take a typed line and end with Enter. Questions answered by a single key,
  // such as the placement, use pick alone; an Enter there would go on to the next question.
  auto answer = [](const std::string& typed) { return typed + "{Enter}"; };
  std::size_t sheets = 0;
  for (int run = 0; run < 60; ++run) {
    std::string keys;
    for (int sheet = 0; sheet < 3; ++sheet) {
      // Cases 0 to 8 have a label and the remaining value, 9, falls to default, so each branch is
      // about equally likely. A branch has to type its answers in the order in which the dialog
      // asks for them. The x typed after them comes once the sheet is drawn, and the papers behind
      // w add an Esc before the next dialog's keys.
      switch (random() % 10) {
        case 0:
          keys += pick({"1", "2", "3", "4"}) + pick({"u", "m", "o", "U", "M"}) + answer(number()) +
                  answer(number()) + answer(text()) + answer(text()) + "x";
          break;
        case 1:
          keys += pick({"5", "6"}) + pick({"u", "m", "o"}) + pick({"u", "m", "o"});
          for (int k = 0; k < 4; ++k) keys += answer(number());
          keys += answer(text()) + answer(text()) + "x";
          break;
        case 2:
          // The table's rows for 1, 3 and 4 screens have no arrangement answer. With 4 picked, the
          // n, u or x typed here lands on the background question and the later answers move up by
          // one. This does no harm, because whatever sheet finishes is compared with its own
          // description.
          keys += "7" + answer(pick({"1", "2", "4", "3", "2.5"})) + answer(pick({"n", "u", "x"}));
          keys += answer(pick({"ws", "hg", "dg", "gn", "bl", "bg", "WS", ""}));
          keys += answer(pick({"ws", "sw", "gr", "or", "bl", "xx", ""})) + "x";
          break;
        case 3:
          keys += pick({"8", "9"});
          // Kind 9 asks for six numbers, but kind 8 for only four. There the fifth and sixth
          // number reach the two colour questions as unknown codes, which adds more odd answers to
          // the mix.
          for (int k = 0; k < 6; ++k) keys += answer(number());
          keys += answer(pick({"ws", "gn", ""})) + answer(pick({"sw", "or", ""})) + "x";
          break;
        case 4:
          keys += "w1" + pick({"j", "n", "J"}) + "x{Esc}";
          break;
        case 5:
          keys += "w2" + pick({"l", "g"}) + answer(number()) + answer(text()) + answer(text());
          keys += "x{Esc}";
          break;
        case 6:
          keys += "w3" + answer(number()) + answer(text()) + answer(text()) + "x{Esc}";
          break;
        case 7:
          keys += "w4" + answer(number()) + answer(number()) + answer(number()) + answer(number()) +
                  answer(text()) + "x{Esc}";
          break;
        case 8:
          // The keys after the ray step choose the zero direction, the sense of rotation and the
          // rings. What the second number means depends on the rings: divisions for l, decades for
          // g, and the floor in decibels for d and a.
          keys += "w5" + answer(number()) + pick({"o", "r"}) + pick({"u", "g"}) +
                  pick({"l", "g", "d", "a"}) + answer(number()) + answer(text()) + "x{Esc}";
          break;
        default:
          // An empty reference answer is among the choices; the dialog then takes 50 ohms.
          keys += "w6" + pick({"z", "y", "b"}) + answer(pick({"", "75", "0.5", "-5", "50"})) +
                  pick({"j", "n"}) + answer(text()) + "x{Esc}";
          break;
      }
    }
    SCOPED_TRACE(keys);
    // Unlike in the test above, an empty list is allowed here, as random answers may cancel all
    // three dialogs of a run. The total at the end makes up for that.
    const auto finished = finishedSheets(keys);
    for (const auto& [line, pixels] : finished) {
      EXPECT_TRUE(drawDescription(line)->display->frame().pixels == pixels) << line;
    }
    sheets += finished.size();
  }
  // Some dialogs are cancelled (a count of 0 ...), most finish.
  EXPECT_GT(sheets, 100u);
}

// For each kind, the bare name is drawn against a line that spells out every default. This ties
// the defaults listed in the kind's table to those the parser really applies, so changing one
// without the other fails here.
TEST(SheetDescription, KeysLeftOutTakeTheirDefaults) {
  for (const SheetKind* kind : sheetKinds()) {
    SCOPED_TRACE(kind->name);
    std::string full = kind->name;
    for (const SheetAnswer& answer : kind->answers) {
      // An empty default means there is nothing to spell out, so that key is left out of the full
      // line as well. The pointer itself is read without a check and must not be null.
      if (*answer.defaultValue) full += std::string(" ") + answer.key + "=" + answer.defaultValue;
    }
    EXPECT_TRUE(drawDescription(kind->name)->display->frame().pixels ==
                drawDescription(full)->display->frame().pixels);
  }
}

TEST(SheetDescription, PageOptionsInALineAreThatSheetsOwn) {
  PageOptions defaults;
  // A margin that the line does not mention shows that the request starts from the options passed
  // in, and that the line changes only the keys it names.
  defaults.margin_mm = 5;
  SheetRequest request;
  std::vector<std::string> faults;
  ASSERT_TRUE(parseSheetDescription("millimetre paper=a3 portrait=yes line-weights=standard",
                                    defaults, request, faults));
  EXPECT_EQ(request.page.paper, Paper::a3);
  EXPECT_TRUE(request.page.portrait);
  EXPECT_EQ(request.page.margin_mm, 5);
  EXPECT_EQ(request.page.lineWeights_mm[0], kPresetLineWeights_mm[0]);
  // Millimetre paper fills its own page: A3 holds more centimetres.
  const auto a4 = drawDescription("millimetre");
  const auto a3 = drawDescription("millimetre paper=a3");
  EXPECT_FALSE(a4->display->frame().pixels == a3->display->frame().pixels);
}

// Each line holds exactly one fault, and the expected text is only a part of the message, so
// wording around it may change. The rows cover unknown names with suggestions, bad numbers and
// words, broken syntax, repeated or conflicting keys, control characters, malformed UTF-8 and
// lengths beyond the limits.
TEST(SheetDescription, RefusesBadDescriptionsNamingTheFault) {
  const struct {
    std::string line;
    std::string message;
  } cases[] = {
      {"", "no sheet kind; the kinds: log-lin, log-log,"},
      {"log-lgo y=2", "unknown sheet kind 'log-lgo' (did you mean log-log?); the kinds: log-lin"},
      {"log-log tilte=x",
       "log-log: unknown key 'tilte' (did you mean title?); its keys: "
       "placement, y, x, title, x-dimension"},
      {"smith pape=a3", "(did you mean paper?)"},
      {"log-log y=abc", "log-log: bad value y='abc': y takes a number other than 0"},
      {"log-log y=0", "y takes a number other than 0"},
      {"log-log y=3x", "bad value y='3x'"},
      // Numbers the dialog reads as 0, beyond single precision, say so.
      {"log-log y=1e39",
       "y takes a number other than 0 (1e39 is beyond the single-precision range: read as 0)"},
      {"weibull x=-1D-50", "(-1D-50 is beyond the single-precision range: read as 0)"},
      {"smith reference-ohm=&H" + std::string(40, 'F'), "is beyond the single-precision range"},
      {"polar ray-step=-0.000e99", "ray-step takes a number other than 0, taken to the nearest of"},
      {"log-log placement=left", "placement takes bottom, middle or top (or u, m, o)"},
      {"scope grid=WS", "grid takes white, black, grey, orange, blue or none"},
      {"smith reference-ohm=-50", "reference-ohm takes a number above 0"},
      {"reactance start-hz=-1", "start-hz takes a number above 0"},
      {"log-log title=\"open", "a quote is left open (the \" at character 15)"},
      {"log-log y", "'y' is not KEY=VALUE"},
      {"log-log y=2 y=3", "key y is given twice"},
      {"log-log paper=a9", "bad value paper='a9': 'a9' is not one of a3, a4, a5, letter, legal"},
      {"log-log margin=200", "log-log: margin: 200 mm leaves no room for the picture on the paper"},
      {"log-log line-width=0.1 line-weights=standard",
       "log-log: line-weights: give it or line-width, not both"},
      {"log-log paper=" + std::string(100, 'q') + "\x07",
       "bad value paper='" + std::string(60, 'q') + "...': '" + std::string(60, 'q') +
           "...' is not one of a3"},
      {"log-log title=" + std::string(256, 'x'), "title takes a text of at most 255 characters"},
      {"log-log title=\x01", "title takes a text"},
      {"log-log title=\xff", "title takes a text"},
      // Overlong forms ("/" and NUL), a surrogate, a code above U+10FFFF.
      {"log-log title=\xc0\xaf", "bad value title='?\?': title takes a text"},
      {"log-log title=a\xe0\x80\x80", "title takes a text"},
      {"log-log title=\xed\xa0\x80", "title takes a text"},
      {"log-log title=\xf4\x90\x80\x80", "title takes a text"},
      // A value echoed in a message never breaks its line.
      {"log-log paper=\"\n\x1b[2J" + std::string(100, 'q') + "\"",
       "bad value paper='?\?[2J" + std::string(55, 'q') + "...': '?\?[2J"},
      {"log-log title=" + std::string(kMaxDescriptionBytes, 'x'),
       "the description is longer than 4096 bytes"},
  };
  for (const auto& c : cases) {
    SheetRequest request;
    std::vector<std::string> faults;
    EXPECT_FALSE(parseSheetDescription(c.line, PageOptions{}, request, faults)) << c.line;
    // More than one message for a single fault fails as well. It has to be an ASSERT, since the
    // next checks read the first element.
    ASSERT_EQ(faults.size(), 1u) << c.line;
    EXPECT_NE(faults[0].find(c.message), std::string::npos) << faults[0];
    EXPECT_EQ(faults[0].find_first_of("\n\r\x1b"), std::string::npos) << faults[0];
    // The range note belongs only to numbers that single precision cannot hold, such as 1e39 or
    // -1D-50. The row with -0.000e99 is the counterexample: its digits are all zero, so it really
    // is 0 despite the large exponent and must not carry the note.
    if (c.message.find("beyond") == std::string::npos) {
      EXPECT_EQ(faults[0].find("beyond"), std::string::npos) << faults[0];
    }
  }
  // One line per fault, at most five.
  SheetRequest request;
  std::vector<std::string> faults;
  // Seven unknown keys give seven faults, of which five are reported.
  EXPECT_FALSE(
      parseSheetDescription("polar a=1 b=2 c=3 d=4 e=5 f=6 g=7", PageOptions{}, request, faults));
  EXPECT_EQ(faults.size(), 5u);
}

TEST(SheetDescription, PackLinesNameTheirFileAndLine) {
  std::vector<SheetRequest> requests;
  std::vector<std::string> faults;
  EXPECT_TRUE(parseSheetPack("\xEF\xBB\xBF# a comment\n\nlog-log y=2\r\n  smith grid=both\n",
                             "p.txt", PageOptions{}, requests, faults));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].origin, "p.txt:4");
  requests.clear();
  EXPECT_FALSE(
      parseSheetPack("log-log\nlog-log\nlog-log x=\n", "p.txt", PageOptions{}, requests, faults));
  ASSERT_EQ(faults.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this demands that file,
  // line number and kind come first in the message.
  EXPECT_EQ(faults[0].rfind("p.txt:3: log-log: bad value x=''", 0), 0u) << faults[0];
}

TEST(SheetDescription, HelpListsEveryKindAndKey) {
  const std::string all = sheetHelpText();
  for (const SheetKind* kind : sheetKinds()) {
    // The leading newline pins the name to the start of a line. Without it, log-lin would also be
    // found inside two-log-lin.
    EXPECT_NE(all.find(std::string("\n") + kind->name + ": "), std::string::npos) << kind->name;
    const std::string one = sheetHelpText(kind->name);
    for (const SheetAnswer& answer : kind->answers) {
      // Every key says what it is before what it takes ("y  parts of the
      // Y axis: a number other than 0"), so a reader of the table need not
      // know the dialog.
      EXPECT_NE(*answer.meaning, '\0') << kind->name << " " << answer.key << " has no meaning";
      const std::string row = std::string("  ") + answer.key;
      // The space after the key keeps a short key from matching a longer one, such as x in
      // x-dimension. The search for the first character that is no space then jumps over the
      // column padding to where the meaning must begin.
      const std::size_t at = one.find(row + " ");
      ASSERT_NE(at, std::string::npos) << answer.key;
      const std::size_t text = one.find_first_not_of(' ', at + row.size());
      EXPECT_EQ(one.compare(text, std::strlen(answer.meaning), answer.meaning), 0)
          << kind->name << ":\n" << one;
    }
    std::istringstream lines(one);
    for (std::string line; std::getline(lines, line);) {
      // The size is counted in bytes, so a letter that takes two bytes in UTF-8 uses up two of the
      // 80.
      EXPECT_LE(line.size(), 80u) << line;
    }
  }
  // A kind that does not exist gives an empty text, which a caller can tell from the help of a
  // real one.
  EXPECT_EQ(sheetHelpText("no-such-kind"), "");
}

}  // namespace
}  // namespace nb
