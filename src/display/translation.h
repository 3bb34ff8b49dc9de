// SPDX-License-Identifier: GPL-2.0-or-later
// The language of every text the program shows.  German is the language of
// the sources: each text is written in German where it is used, and the
// message catalogs (po/*.po, compiled by msgfmt) give it in other
// languages.  In German no catalog is read at all, so the German texts are
// exactly the ones in the sources.
//
// xgettext finds the texts by these names: tr and trUtf8 (one German text),
// trIn (a context, then a text: letters that belong to a question, the
// decimal separator) and N_ (a text in a table, translated where it is
// used).
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Marks a German text in a table for the catalog; it is translated where it
// is shown (tr(row.text)).
#define N_(text) text
// Marks German letters (or another text) under a context for the catalog:
// the letters a question takes, under the German question
// (questionLetters looks them up so).
#define NC_(context, text) text

namespace nb {

// The code of the language German texts stand for.
inline constexpr std::string_view kSourceLanguage = "de";

// The language a run shows: `option` (--lang) when given, else the first of
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty, read
// through `environment`.  Of that value the leading letters count ("en" of
// "en_GB.UTF-8"; of a LANGUAGE list such as "fr:en" the first entry that
// names a language in `available`, those with a catalog): such a language
// is chosen, everything else (the C locale, "de_AT", an unknown language)
// gives German.
std::string chooseLanguage(const std::optional<std::string>& option,
                           const std::function<const char*(const char*)>& environment,
                           const std::vector<std::string>& available);

// The languages this build has catalogs for, German first.
const std::vector<std::string>& availableLanguages();

// Shows every text from now on in `language`, with the catalogs compiled
// under `catalog_folder` (<folder>/<language>/LC_MESSAGES/netzbogen.mo).
// German (or a language without a catalog file) reads no catalog.  Works
// whatever locales the system has installed: the catalog is chosen by the
// language's name, not by a locale.  Returns false (German stays) when the
// catalog cannot be opened; `language` is then not in effect.
bool useLanguage(const std::string& language, const std::string& catalog_folder);

// The language in effect ("de" until useLanguage chose another).
const std::string& currentLanguage();

// The text for German `german` (UTF-8) in the language in effect, in code
// page 437 as the screen shows it.  A text the catalog lacks stays German.
std::string tr(std::string_view german);
// The same for a German text already in code page 437 (what the question
// helpers are handed); unchanged in German.
std::string trCp437(std::string_view german_cp437);
// The same in UTF-8 (for the window's title and status lines, messages).
std::string trUtf8(std::string_view german);
// The text `german` in the context `context` (UTF-8; the catalog's
// msgctxt), in code page 437.
std::string trIn(std::string_view context, std::string_view german);

// The letters a question takes, in the language in effect: `german` are
// the German letters in order of their meaning, `question` the German
// question they belong to (the catalog holds them under it).  The result
// has as many letters as `german`, lower case; a translation of another
// length is not used.
std::string questionLetters(std::string_view question, std::string_view german);

// `pattern` with each "%s" replaced by the next of `values`, in order (a
// translation may move words around the values, not reorder them).
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

// Where a one-character key stands among `letters` (lower case), either
// case accepted; -1 for any other key.
int letterIndex(std::string_view key, std::string_view letters);

// The decimal separator of numbers on sheets and pages: ',' in German.
char decimalSeparator();
// `number_text` (digits with '.') with the decimal separator in effect.
std::string withDecimalSeparator(std::string number_text);

}  // namespace nb
