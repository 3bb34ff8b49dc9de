// SPDX-License-Identifier: GPL-2.0-or-later
// A compiled message catalog (GNU gettext's .mo file, as msgfmt writes it)
// read whole into memory, for the page: its C library's gettext is not
// used there.  The program elsewhere looks texts up through the C
// library's gettext, from the same files.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace nb {

// Every message of the catalog in `bytes`: original (with its context as
// "context\004original") to translation, the first form of each; the
// header (the translation of "") is left out.  False, with nothing read,
// for bytes that are no catalog or whose tables point outside them.
bool readCatalog(std::string_view bytes, std::unordered_map<std::string, std::string>& messages);

}  // namespace nb
