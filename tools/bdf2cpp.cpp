// SPDX-License-Identifier: GPL-2.0-or-later
// Build-time generator: compiles the program's BDF fonts into C++.
//
//   bdf2cpp OUT.cpp slot31.bdf slot32.bdf slot34.bdf slot35.bdf
//
// Writes OUT.cpp defining nb::builtinFont(int slot).  The slot comes from
// the file name (slotNN.bdf) or the NETZBOGEN_SLOT property; the code range
// from the NETZBOGEN_FIRST_CODE / NETZBOGEN_LAST_CODE properties (default
// 0..255).  Anything malformed stops the build with a message naming the
// file and line, so a broken font never reaches the program.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kMaxCellHeight = 16;  // FontGlyph::rows
constexpr int kMaxWidth = 32;       // bits of one row word

struct Glyph {
  std::string name;
  int code = -1;
  int width = 0;
  std::array<std::uint32_t, kMaxCellHeight> rows{};
};

struct Font {
  std::string path;
  int slot = 0;
  int cellHeight = 0;
  int firstCode = 0;
  int lastCode = 255;
  std::vector<Glyph> glyphs;
};

struct BdfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  Reader(std::string path, std::istream& in) : path_(std::move(path)), in_(in) {}

  // The next line that is not a comment or blank, split into words; empty at
  // the end of the file.
  std::vector<std::string> next() {
    std::string line;
    while (std::getline(in_, line)) {
      ++lineNumber_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::istringstream words(line);
      std::vector<std::string> out;
      std::string word;
      while (words >> word) out.push_back(word);
      if (out.empty() || out[0] == "COMMENT") continue;
      rest_ = line;
      return out;
    }
    ++lineNumber_;
    rest_.clear();
    return {};
  }

  // The line last returned, verbatim (for quoted property values).
  const std::string& rawLine() const { return rest_; }

  [[noreturn]] void fail(const std::string& message) const {
    throw BdfError(path_ + ":" + std::to_string(lineNumber_) + ": " + message);
  }

  std::vector<std::string> expect(const std::string& keyword, std::size_t words) {
    auto line = next();
    if (line.empty()) fail("file ends where " + keyword + " was expected");
    if (line[0] != keyword) fail("expected " + keyword + ", found " + line[0]);
    if (line.size() != words + 1)
      fail(keyword + " takes " + std::to_string(words) + " value(s)");
    return line;
  }

  int integer(const std::string& word) const {
    std::size_t used = 0;
    int value = 0;
    try {
      value = std::stoi(word, &used);
    } catch (const std::exception&) {
      fail("not a number: " + word);
    }
    if (used != word.size()) fail("not a number: " + word);
    return value;
  }

 private:
  std::string path_;
  std::istream& in_;
  int lineNumber_ = 0;
  std::string rest_;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Glyph readGlyph(Reader& in, const std::vector<std::string>& start, int ascent,
                int cellHeight) {
  Glyph glyph;
  glyph.name = start.size() > 1 ? start[1] : "?";
  std::optional<std::array<int, 4>> box;
  bool haveWidth = false;
  for (;;) {
    auto line = in.next();
    if (line.empty()) in.fail("file ends inside glyph " + glyph.name);
    const std::string& key = line[0];
    if (key == "ENCODING") {
      if (line.size() < 2) in.fail("ENCODING without a code");
      glyph.code = in.integer(line[1]);
    } else if (key == "SWIDTH") {
      // Scalable width: irrelevant on a fixed pixel grid.
    } else if (key == "DWIDTH") {
      if (line.size() != 3) in.fail("DWIDTH takes 2 values");
      glyph.width = in.integer(line[1]);
      if (in.integer(line[2]) != 0) in.fail("vertical advance is not supported");
      if (glyph.width < 0 || glyph.width > kMaxWidth)
        in.fail("advance width out of 0.." + std::to_string(kMaxWidth));
      haveWidth = true;
    } else if (key == "BBX") {
      if (line.size() != 5) in.fail("BBX takes 4 values");
      box = {in.integer(line[1]), in.integer(line[2]), in.integer(line[3]),
             in.integer(line[4])};
      if ((*box)[0] < 0 || (*box)[1] < 0) in.fail("negative BBX size");
    } else if (key == "BITMAP") {
      if (!box) in.fail("BITMAP before BBX in glyph " + glyph.name);
      if (!haveWidth) in.fail("glyph " + glyph.name + " has no DWIDTH");
      const auto [w, h, xoff, yoff] = *box;
      const std::size_t digits = static_cast<std::size_t>((w + 7) / 8) * 2;
      for (int r = 0; r < h; ++r) {
        auto row = in.next();
        if (row.size() != 1) in.fail("bitmap row expected in glyph " + glyph.name);
        const std::string& hex = row[0];
        if (hex.size() < digits || hex.size() % 2 != 0)
          in.fail("bitmap row '" + hex + "' does not fit BBX width " + std::to_string(w));
        const int cellRow = ascent - yoff - h + r;
        for (std::size_t i = 0; i < hex.size(); ++i) {
          const int nibble = hexDigit(hex[i]);
          if (nibble < 0) in.fail("bad hex digit in bitmap row '" + hex + "'");
          for (int b = 0; b < 4; ++b) {
            if (!(nibble & (8 >> b))) continue;
            const int bit = static_cast<int>(i) * 4 + b;
            if (bit >= w) in.fail("pixel beyond BBX width in glyph " + glyph.name);
            const int column = xoff + bit;
            if (cellRow < 0 || cellRow >= cellHeight)
              in.fail("glyph " + glyph.name + " has a pixel outside the cell rows");
            if (column < 0 || column >= glyph.width)
              in.fail("glyph " + glyph.name + " has a pixel outside its advance width");
            glyph.rows[cellRow] |= std::uint32_t{1} << column;
          }
        }
      }
      in.expect("ENDCHAR", 0);
      break;
    } else if (key == "ENDCHAR") {
      in.fail("glyph " + glyph.name + " has no BITMAP");
    } else {
      in.fail("unexpected " + key + " in glyph " + glyph.name);
    }
  }
  if (glyph.code < 0 || glyph.code > 255)
    in.fail("glyph " + glyph.name + " needs an ENCODING in 0..255");
  return glyph;
}

std::string unquote(const std::string& raw, const std::string& key) {
  auto value = raw.substr(raw.find(key) + key.size());
  auto first = value.find_first_not_of(" \t");
  value = first == std::string::npos ? "" : value.substr(first);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  return value;
}

Font readFont(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw BdfError(path + ": cannot open");
  Reader in(path, file);
  Font font;
  font.path = path;

  auto start = in.next();
  if (start.empty() || start[0] != "STARTFONT") in.fail("not a BDF file (no STARTFONT)");
  if (start.size() != 2 || (start[1] != "2.1" && start[1] != "2.2"))
    in.fail("unsupported BDF version");

  std::map<std::string, std::string> properties;
  std::optional<int> glyphCount;
  bool haveBox = false;
  for (;;) {
    auto line = in.next();
    if (line.empty()) in.fail("file ends before CHARS");
    const std::string& key = line[0];
    if (key == "STARTPROPERTIES") {
      if (line.size() != 2) in.fail("STARTPROPERTIES takes a count");
      const int count = in.integer(line[1]);
      for (int i = 0; i < count; ++i) {
        auto property = in.next();
        if (property.empty()) in.fail("file ends inside the properties");
        if (property[0] == "ENDPROPERTIES") in.fail("fewer properties than announced");
        if (property.size() < 2) in.fail("property " + property[0] + " has no value");
        properties[property[0]] = unquote(in.rawLine(), property[0]);
      }
      in.expect("ENDPROPERTIES", 0);
    } else if (key == "FONTBOUNDINGBOX") {
      if (line.size() != 5) in.fail("FONTBOUNDINGBOX takes 4 values");
      haveBox = true;
    } else if (key == "CHARS") {
      if (line.size() != 2) in.fail("CHARS takes a count");
      glyphCount = in.integer(line[1]);
      break;
    } else if (key == "FONT" || key == "SIZE" || key == "CONTENTVERSION" ||
               key == "METRICSSET" || key == "SWIDTH" || key == "DWIDTH") {
      // Descriptive, or font-wide defaults this program does not use.
    } else {
      in.fail("unexpected " + key + " in the font header");
    }
  }
  if (!haveBox) in.fail("no FONTBOUNDINGBOX");

  auto property = [&](const std::string& name) -> std::optional<int> {
    auto it = properties.find(name);
    if (it == properties.end()) return std::nullopt;
    return in.integer(it->second);
  };
  const auto ascent = property("FONT_ASCENT");
  const auto descent = property("FONT_DESCENT");
  if (!ascent || !descent) in.fail("FONT_ASCENT and FONT_DESCENT are required");
  font.cellHeight = *ascent + *descent;
  if (*ascent < 0 || *descent < 0 || font.cellHeight < 1 || font.cellHeight > kMaxCellHeight)
    in.fail("cell height must be 1.." + std::to_string(kMaxCellHeight));

  std::optional<int> slotFromName;
  std::smatch match;
  const std::string base = path.substr(path.find_last_of('/') + 1);
  static const std::regex slotName(R"(slot(\d+)\.bdf)", std::regex::icase);
  if (std::regex_match(base, match, slotName)) slotFromName = std::stoi(match[1]);
  const auto slotProperty = property("NETZBOGEN_SLOT");
  if (slotFromName && slotProperty && *slotFromName != *slotProperty)
    in.fail("NETZBOGEN_SLOT disagrees with the file name");
  if (!slotFromName && !slotProperty)
    in.fail("slot unknown: name the file slotNN.bdf or set NETZBOGEN_SLOT");
  font.slot = slotProperty ? *slotProperty : *slotFromName;
  if (font.slot != 31 && font.slot != 32 && font.slot != 34 && font.slot != 35)
    in.fail("slot must be 31, 32, 34 or 35");

  font.firstCode = property("NETZBOGEN_FIRST_CODE").value_or(0);
  font.lastCode = property("NETZBOGEN_LAST_CODE").value_or(255);
  if (font.firstCode < 0 || font.lastCode > 255 || font.firstCode > font.lastCode)
    in.fail("code range must lie within 0..255");

  if (*glyphCount < 1) in.fail("CHARS must announce at least one glyph");
  std::array<bool, 256> seen{};
  for (int i = 0; i < *glyphCount; ++i) {
    auto line = in.next();
    if (line.empty()) in.fail("fewer glyphs than CHARS announces");
    if (line[0] != "STARTCHAR") in.fail("expected STARTCHAR, found " + line[0]);
    Glyph glyph = readGlyph(in, line, *ascent, font.cellHeight);
    if (glyph.code < font.firstCode || glyph.code > font.lastCode)
      in.fail("glyph " + glyph.name + " lies outside the font's code range");
    if (seen[glyph.code]) in.fail("code " + std::to_string(glyph.code) + " defined twice");
    seen[glyph.code] = true;
    font.glyphs.push_back(glyph);
  }
  auto end = in.next();
  if (end.empty()) in.fail("no ENDFONT");
  if (end[0] == "STARTCHAR") in.fail("more glyphs than CHARS announces");
  if (end[0] != "ENDFONT") in.fail("expected ENDFONT, found " + end[0]);
  if (!in.next().empty()) in.fail("text after ENDFONT");
  std::sort(font.glyphs.begin(), font.glyphs.end(),
            [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
  return font;
}

void writeFont(std::ostream& out, const Font& font) {
  out << "const GlyphEntry kGlyphs" << font.slot << "[] = {\n";
  for (const Glyph& g : font.glyphs) {
    out << "    {" << g.code << ", " << g.width << ", {";
    for (int r = 0; r < font.cellHeight; ++r) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(g.rows[r]));
      out << (r ? ", " : "") << hex;
    }
    out << "}},  // " << g.name << "\n";
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: bdf2cpp OUT.cpp FONT.bdf...\n";
    return 2;
  }
  try {
    std::vector<Font> fonts;
    for (int i = 2; i < argc; ++i) {
      fonts.push_back(readFont(argv[i]));
      for (std::size_t j = 0; j + 1 < fonts.size(); ++j)
        if (fonts[j].slot == fonts.back().slot)
          throw BdfError(std::string(argv[i]) + ": slot " +
                         std::to_string(fonts.back().slot) + " given twice");
    }

    std::ostringstream out;
    out << "// Generated by bdf2cpp from the fonts in src/textkit/fonts; do not edit.\n"
           "#include <cstddef>\n#include <cstdint>\n\n#include \"textkit/textkit.h\"\n\n"
           "namespace nb {\nnamespace {\n\n"
           "struct GlyphEntry {\n  int code;\n  int width;\n"
           "  std::uint32_t rows[16];\n};\n\n"
           "template <std::size_t N>\n"
           "FontData makeFont(int cellHeight, int firstCode, int lastCode,\n"
           "                  const GlyphEntry (&entries)[N]) {\n"
           "  FontData font;\n  font.cellHeight = cellHeight;\n"
           "  font.firstCode = firstCode;\n  font.lastCode = lastCode;\n"
           "  for (const GlyphEntry& e : entries) {\n"
           "    FontGlyph& g = font.glyphs[e.code];\n    g.present = true;\n"
           "    g.width = static_cast<std::uint8_t>(e.width);\n"
           "    for (int r = 0; r < 16; ++r) g.rows[r] = e.rows[r];\n  }\n"
           "  return font;\n}\n\n";
    for (const Font& font : fonts) writeFont(out, font);
    out << "}  // namespace\n\nconst FontData* builtinFont(int slot) {\n"
           "  switch (slot) {\n";
    for (const Font& font : fonts) {
      out << "    case " << font.slot << ": {\n      static const FontData font = makeFont("
          << font.cellHeight << ", " << font.firstCode << ", " << font.lastCode
          << ", kGlyphs" << font.slot << ");\n      return &font;\n    }\n";
    }
    out << "    default:\n      return nullptr;\n  }\n}\n\n}  // namespace nb\n";

    std::ofstream file(argv[1]);
    file << out.str();
    file.close();
    if (!file) throw BdfError(std::string(argv[1]) + ": cannot write");
  } catch (const BdfError& e) {
    std::cerr << "bdf2cpp: " << e.what() << "\n";
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
