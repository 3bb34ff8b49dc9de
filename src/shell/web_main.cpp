// SPDX-License-Identifier: GPL-2.0-or-later
// netzbogen in a web page: the same program on the browser back end; the
// screen as an SVG page or PNG for the page's print and save controls; the
// question and the screen's text for the page to show and read out; the
// further papers switched on and off, and a new start after the end that
// keeps the answers the run kept.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/backends/browser_backend.h"
#include "display/screen_text.h"
#include "display/translation.h"
#include "export/page_layout.h"
#include "export/page_options.h"
#include "export/page_picture_making.h"
#include "export/svg_page.h"
#include "export/svg_type.h"
#include "shell/main_menu.h"
#include "shell/sheet_description.h"

namespace {

const nb::Display* runningDisplay = nullptr;
nb::Program* runningProgram = nullptr;
std::string lastSvgPage;
// What the text exports last returned (each valid until its next call).
std::string lastQuestionText, lastTypedAnswer, lastScreenText, lastPageTitle, lastScreenPng;
std::string lastSheetQuery;
// Sheets finished so far, and whether the first was the address's.
int sheetsFinished = 0;
bool startedWithAddressedSheet = false;
// The typeset pages' font files, which the page fetches apart from the
// program (page-fonts.bin) so its first frame waits for none of them:
// the bytes as handed in, and the faces read from them.
std::string pageFontBytes;
nb::TypeFontFiles pageFontFiles;

// Chart paper from the browser's print dialog: A4 landscape, 10 mm margins,
// each line at its role's weight (the preset of --line-weights), at the
// units the page's address asks for (pageUnits).
nb::PageOptions browserPageOptions() {
  nb::PageOptions options;
  for (int role = 0; role < 3; ++role) options.lineWeights_mm[role] = nb::kPresetLineWeights_mm[role];
  options.creator = std::string("netzbogen ") + NETZBOGEN_VERSION;
  return options;
}
nb::PageOptions pageOptions = browserPageOptions();

// The unit options the page hands in from its address (page.js), in the
// command line's form "--unit-mm=50"; a later one replaces an earlier one,
// axis by axis.  False for any other argument; a bad value is reported and
// left out.
bool takeUnitOption(std::string_view argument, nb::PageOptions& options) {
  struct UnitOption {
    std::string_view name;
    double nb::PageOptions::*x;
    double nb::PageOptions::*y;
  };
  static constexpr UnitOption kUnits[] = {
      {"--x-unit-mm=", &nb::PageOptions::xUnit_mm, nullptr},
      {"--y-unit-mm=", nullptr, &nb::PageOptions::yUnit_mm},
      {"--unit-mm=", &nb::PageOptions::xUnit_mm, &nb::PageOptions::yUnit_mm},
      {"--upper-x-unit-mm=", &nb::PageOptions::upperXUnit_mm, nullptr},
      {"--upper-y-unit-mm=", nullptr, &nb::PageOptions::upperYUnit_mm},
      {"--upper-unit-mm=", &nb::PageOptions::upperXUnit_mm, &nb::PageOptions::upperYUnit_mm},
  };
  for (const UnitOption& unit : kUnits) {
    if (argument.rfind(unit.name, 0) != 0) continue;
    const std::string_view text = argument.substr(unit.name.size());
    // A plain decimal number, as on the command line (libc++ has no
    // from_chars for doubles).
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == text.npos &&
                       text.find('.') == text.rfind('.') && text != ".";
    const double value = plain ? std::strtod(std::string(text).c_str(), nullptr) : 0;
    if (!(value >= nb::kShortestUnit_mm && value <= nb::kLongestUnit_mm)) {
      std::fprintf(stderr, "netzbogen: %.*s is not a length from 0.01 up to 1000 mm\n",
                   static_cast<int>(argument.size()), argument.data());
      return true;
    }
    if (unit.x) options.*(unit.x) = value;
    if (unit.y) options.*(unit.y) = value;
    return true;
  }
  return false;
}

// The page's way of saying that the address named no sheet it can draw
// (web/sheet_link.js shows the message above the screen).
EM_JS(void, nb_js_sheet_fault, (const char* message), {
  if (Module.onSheetFault) Module.onSheetFault(UTF8ToString(message));
});

// `text` for an address's query: every byte but the unreserved characters
// of an address as %XX, so any UTF-8 text and any quote travels whole.
std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                       byte == '.' || byte == '~';
    if (plain) {
      encoded += character;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

// The address parameters of a description: sheet=KIND, then KEY=VALUE for
// every answer it gives, in its order; empty when it does not parse.
std::string sheetQuery(const std::string& description) {
  nb::SheetRequest request;
  std::vector<std::string> faults;
  if (description.empty() ||
      !nb::parseSheetDescription(description, pageOptions, request, faults)) {
    return {};
  }
  std::string query = "sheet=" + percentEncoded(request.kind->name);
  for (const auto& [answer, value] : request.answers) {
    query += '&' + percentEncoded(answer->key) + '=' + percentEncoded(value);
  }
  return query;
}

}  // namespace

// The address parameters of the finished sheet on the screen, as the
// page's address takes them ("sheet=log-log&y=2&x=3&title=Frequenzgang",
// percent-encoded), NUL-terminated, valid until the next call; "" while
// the screen shows no finished sheet (a menu, a question, a help page
// before any sheet).  Quick and never sleeps: the page reads it after new
// frames to keep its address with the screen, and for its "Link".
extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_sheet_query() {
  lastSheetQuery.clear();
  if (!runningProgram || !runningProgram->sheetWaiting) return lastSheetQuery.c_str();
  try {
    lastSheetQuery = sheetQuery(nb::describeFinishedSheet(*runningProgram));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "netzbogen: cannot describe the sheet: %s\n", failure.what());
    lastSheetQuery.clear();
  }
  return lastSheetQuery.c_str();
}

// 1 while the screen shows the sheet the page's address named (the first
// sheet of the run, still waiting for its key), else 0: the address then
// says more than nb_sheet_query can (page keys such as paper=a3), so the
// page keeps it as it is.
extern "C" EMSCRIPTEN_KEEPALIVE int nb_sheet_is_addressed() {
  return runningProgram && runningProgram->sheetWaiting && startedWithAddressedSheet &&
                 sheetsFinished == 1
             ? 1
             : 0;
}

// Room for the page's font file of `size` bytes (0 to 16 MiB), for the
// page to fill before it calls nb_take_page_fonts; null for another size.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned char* nb_page_fonts_buffer(int size) {
  if (size < 0 || size > (16 << 20)) return nullptr;
  pageFontBytes.assign(static_cast<std::size_t>(size), '\0');
  return reinterpret_cast<unsigned char*>(pageFontBytes.data());
}

// Reads the font file filled into nb_page_fonts_buffer's room: from then on
// SVG pages carry its faces.  1 when it held them all, 0 when it is no such
// file (the pages then name the installed fonts only, as before).
extern "C" EMSCRIPTEN_KEEPALIVE int nb_take_page_fonts() {
  const bool read = nb::readTypeFontFiles(pageFontBytes, pageFontFiles);
  pageFontBytes = std::string();
  if (!read) std::fprintf(stderr, "netzbogen: page-fonts.bin holds no fonts for the page\n");
  return read ? 1 : 0;
}

// The screen as it stands, as an SVG page (browserPageOptions) in UTF-8,
// NUL-terminated, valid until the next call; its type in the faces
// nb_take_page_fonts took (none before).  "" before the program shows
// its first screen or when the page cannot be written (the reason goes to
// stderr).  Quick and never sleeps, so the page may call it while the
// program waits for a key.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_svg_page() {
  lastSvgPage.clear();
  if (!runningDisplay) return lastSvgPage.c_str();
  try {
    const nb::PageOptions& options = pageOptions;
    nb::PagePicture picture;
    std::string error;
    if (!nb::makePagePicture(runningDisplay->frame(), options, picture, error)) {
      // A scale this screen cannot take: said, and the page fitted instead.
      std::fprintf(stderr, "netzbogen: %s\n", error.c_str());
      picture = nb::makePagePicture(runningDisplay->frame(), options);
    }
    if (!nb::writeSvgPage(picture,
                          nb::DocumentInfo{options.creator, nb::pageCreationDate(), &pageFontFiles},
                          lastSvgPage, error)) {
      std::fprintf(stderr, "netzbogen: cannot write the page: %s\n", error.c_str());
      lastSvgPage.clear();
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "netzbogen: cannot write the page: %s\n", failure.what());
    lastSvgPage.clear();
  }
  return lastSvgPage.c_str();
}

// The letters the question on screen takes besides the keys the page
// always offers (Display::questionKeys), lower case, NUL-terminated, valid
// until the program's next step; "" when none or before the first screen.
// Quick and never sleeps; the page reads it after each new frame while it
// shows its key row.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_question_keys() {
  return runningDisplay ? runningDisplay->questionKeys().c_str() : "";
}

// The question being asked, as it stands on the screen (the text in
// Display::questionArea, screen_text.h) in UTF-8, NUL-terminated, valid
// until the next call; "" when none is being asked.  Quick and never
// sleeps; the page reads it after new frames for its text line and the
// screen reader's live region.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_question_text() {
  lastQuestionText = runningDisplay ? nb::textInArea(runningDisplay->frame(),
                                                     runningDisplay->questionArea())
                                    : std::string();
  return lastQuestionText.c_str();
}

// 1 while a sheet's dialog is under way (one of its questions asked, or an
// answer being typed), which leaving the page would lose; else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int nb_dialog_under_way() {
  if (!runningDisplay) return 0;
  const bool asked = !runningDisplay->questionArea().blank() && runningDisplay->questionLosesWork();
  return asked || !runningDisplay->typedAnswer().empty() ? 1 : 0;
}

// The answer typed so far in the answer line being edited, UTF-8,
// NUL-terminated, valid until the next call; "" outside one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_typed_answer() {
  lastTypedAnswer = runningDisplay ? nb::utf8FromCp437(runningDisplay->typedAnswer()) : "";
  return lastTypedAnswer.c_str();
}

// Every row of text on the screen (screen_text.h), one line each, UTF-8,
// NUL-terminated, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_screen_text() {
  lastScreenText = runningDisplay ? nb::screenText(runningDisplay->frame()) : std::string();
  return lastScreenText.c_str();
}

// The title a printed page of the screen carries ("netzbogen" when the
// screen has none), UTF-8, NUL-terminated, valid until the next call: the
// page names saved files after it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_page_title() {
  lastPageTitle = runningDisplay ? nb::pageTitleOf(runningDisplay->frame()) : "netzbogen";
  return lastPageTitle.c_str();
}

// The screen as the PNG a headless snapshot writes; its length through
// nb_screen_png_size.  Valid until the next call; length 0 when none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_screen_png() {
  lastScreenPng = runningDisplay ? nb::screenPng(runningDisplay->frame()) : std::string();
  return lastScreenPng.data();
}
extern "C" EMSCRIPTEN_KEEPALIVE int nb_screen_png_size() {
  return static_cast<int>(lastScreenPng.size());
}

// Switches the further papers (--more-sheets) on (1) or off (0) while the
// program runs: a dialog under way goes on, and the main menu shows or
// leaves out its row "Weitere Netze" from its next pass on.  Returns the
// setting now.
extern "C" EMSCRIPTEN_KEEPALIVE int nb_set_more_sheets(int on) {
  if (!runningProgram) return 0;
  runningProgram->moreSheets = on != 0;
  return runningProgram->moreSheets ? 1 : 0;
}

// The page hands --more-sheets, --lang, the unit options and
// --page-text=pixels in when its address asks for them (page.js,
// page_language.js), and --sheet=DESCRIPTION for a sheet the address
// names (sheet_link.js), drawn at the first start.  After the end the
// program waits for the page's new start and runs again with the same
// settings records, so the answers a run keeps for the next one stay.
int main(int argc, char** argv) {
  auto backend = nb::makeBrowserBackend();
  auto display = std::make_unique<nb::Display>(*backend);
  auto program = std::make_unique<nb::Program>(*display);
  runningDisplay = display.get();
  runningProgram = program.get();
  program->sheetFinished = [](const nb::Program&) { ++sheetsFinished; };
  constexpr std::string_view kSheetOption = "--sheet=";
  std::string_view description;
  bool sheetGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    // The catalogs are carried in the page's own files under /locale.
    if (argument.rfind("--lang=", 0) == 0) nb::useLanguage(std::string(argument.substr(7)), "/locale");
    if (argument == "--more-sheets") program->moreSheets = true;
    if (argument == "--page-text=pixels") {
      pageOptions.pageText = nb::PageTextForm::pixels;
    }
    if (argument.rfind(kSheetOption, 0) == 0) {
      description = argument.substr(kSheetOption.size());
      sheetGiven = true;
    }
    takeUnitOption(argument, pageOptions);
  }
  for (bool first = true;; first = false) {
    try {
      // An address comes from anywhere: a description it cannot draw is
      // said above the screen, and the program starts at its menu.
      startedWithAddressedSheet = false;
      if (first && sheetGiven) {
        nb::SheetRequest request;
        std::vector<std::string> faults;
        if (nb::parseSheetDescription(description, pageOptions, request, faults)) {
          startedWithAddressedSheet = true;
          nb::startProgramWithSheet(*program, request);  // ends only by RunEnded
        }
        std::string message;
        for (const std::string& fault : faults) {
          std::fprintf(stderr, "netzbogen: %s\n", fault.c_str());
          message += (message.empty() ? "" : "; ") + fault;
        }
        nb_js_sheet_fault(message.c_str());
      }
      nb::startProgram(*program);
    } catch (const nb::RunEnded&) {
    } catch (const std::exception& failure) {
      // Out of memory and the like: the page still says the run has ended.
      std::fprintf(stderr, "netzbogen: %s\n", failure.what());
    }
    nb::announceProgramEnded();
    nb::waitForRestart();
  }
}
