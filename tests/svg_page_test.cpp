// SPDX-License-Identifier: GPL-2.0-or-later
// The SVG writer on its own (it needs no cairo, so the page in the browser
// uses it too): the picture's PNG read back pixel for pixel, indexed up to
// 256 colours and RGB beyond, the paper in mm, escaped text and the refusal
// of a picture of the wrong size; the font files the page loads apart.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "export/svg_page.h"
#include "export/svg_type.h"

namespace nb {
namespace {

std::string base64Decoded(const std::string& text) {
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    int digit;
    if (c >= 'A' && c <= 'Z') digit = c - 'A';
    else if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
    else if (c >= '0' && c <= '9') digit = c - '0' + 52;
    else if (c == '+') digit = 62;
    else if (c == '/') digit = 63;
    else break;  // '=' ends it
    value = value << 6 | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

// The PNG the SVG holds as its picture.
std::string embeddedPng(const std::string& svg) {
  const std::string start = "data:image/png;base64,";
  const std::size_t from = svg.find(start);
  if (from == std::string::npos) return {};
  const std::size_t to = svg.find('"', from);
  return base64Decoded(svg.substr(from + start.size(), to - from - start.size()));
}

// The PNG's pixels as 0xRRGGBB, row by row; empty when it does not decode.
std::vector<std::uint32_t> pixelsOf(const std::string& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  std::vector<std::uint32_t> out(image.width * image.height);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = std::uint32_t{bytes[3 * i]} << 16 | std::uint32_t{bytes[3 * i + 1]} << 8 |
             bytes[3 * i + 2];
  }
  return out;
}

// A4 landscape with the picture filling 10 mm margins, `colours` different
// colours spread over the pixels.
PagePicture pictureOf(std::uint32_t colours) {
  PagePicture picture;
  picture.width_pt = 841.889764;
  picture.height_pt = 595.275591;
  picture.mapping = PageMapping{61.708661, 28.346457, 1.122047, 1.122047};
  picture.title = "Maße <&> \"x\"";
  picture.rgb.resize(640 * 480);
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
    picture.rgb[i] = (static_cast<std::uint32_t>(i % colours) * 0x010203u + 0x102030u) & 0xFFFFFF;
  }
  return picture;
}

TEST(SvgPage, PictureComesBackPixelForPixelIndexedUpTo256ColoursRgbBeyond) {
  struct Case {
    std::uint32_t colours;
    int pngColourType;  // byte 25 of the file: 3 palette, 2 RGB
  };
  for (const Case& c : {Case{1, 3}, Case{16, 3}, Case{256, 3}, Case{257, 2}, Case{307200, 2}}) {
    SCOPED_TRACE(c.colours);
    const PagePicture picture = pictureOf(c.colours);
    std::string svg, error;
    ASSERT_TRUE(writeSvgPage(picture, DocumentInfo{"netzbogen 1", "x"}, svg, error)) << error;
    const std::string png = embeddedPng(svg);
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(static_cast<unsigned char>(png[25]), c.pngColourType);
    EXPECT_EQ(pixelsOf(png), picture.rgb);
  }
}

TEST(SvgPage, PaperInMillimetresTextEscapedStrokesOverThePicture) {
  PagePicture picture = pictureOf(2);
  picture.title = "Maße <&> \"x\"\x01";
  PageStroke line;
  line.x1 = 0.5, line.y1 = 10.5, line.x2 = 639.5, line.y2 = 10.5;
  line.width_pt = 0.45 * 72 / 25.4;
  line.rgb = 0x0000AA;
  PageStroke dots = line;
  dots.kind = PageStroke::Kind::dotted;
  picture.strokes = {line, dots};
  picture.items = {PageItem{PageItem::Kind::strokes, 0, 2}};
  std::string svg, error;
  ASSERT_TRUE(writeSvgPage(picture, DocumentInfo{"netzbogen 1", "x"}, svg, error)) << error;
  EXPECT_NE(svg.find("width=\"297mm\" height=\"210mm\" viewBox=\"0 0 841.889764 595.275591\""),
            std::string::npos);
  EXPECT_NE(svg.find("<title>Maße &lt;&amp;&gt; &quot;x&quot;</title>"), std::string::npos);
  EXPECT_NE(svg.find("<desc>netzbogen 1</desc>"), std::string::npos);
  // Both strokes after the image, in page width / pixel side user units.
  const std::size_t image = svg.find("<image");
  const std::size_t first = svg.find("<path d=\"M0.5 10.5L639.5 10.5\"");
  ASSERT_NE(first, std::string::npos);
  EXPECT_GT(first, image);
  EXPECT_NE(svg.find("stroke=\"#0000aa\" stroke-width=\"1.136842\" stroke-linecap=\"butt\""),
            std::string::npos);
  EXPECT_NE(svg.find("stroke-linecap=\"round\" stroke-dasharray=\"0 2\""), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 12), "</g>\n</svg>\n");
}

TEST(SvgPage, PictureOfTheWrongSizeIsRefused) {
  for (std::size_t size : {std::size_t{0}, std::size_t{640 * 480 - 1}, std::size_t{640 * 481}}) {
    PagePicture picture = pictureOf(4);
    picture.rgb.resize(size);
    std::string svg = "old", error;
    EXPECT_FALSE(writeSvgPage(picture, DocumentInfo{}, svg, error));
    EXPECT_TRUE(svg.empty());
    EXPECT_EQ(error, "the picture is not 640 x 480 pixels");
  }
}

// The file of font files as type2cpp --font-files-apart writes it, from the
// compiled-in faces; `faces` names the faces to put in, in order.
std::string fontFile(const std::vector<std::pair<std::string, TypeFace>>& faces) {
  std::string out = "nbfonts1";
  for (const auto& [name, face] : faces) {
    const TypeFaceData& data = typeFaceData(face);
    out += static_cast<char>(name.size());
    out += name;
    for (int shift = 24; shift >= 0; shift -= 8) {
      out += static_cast<char>((data.ttfSize >> shift) & 0xFF);
    }
    out.append(reinterpret_cast<const char*>(data.ttf), data.ttfSize);
  }
  return out;
}

TEST(SvgFontFiles, ReadWholeOrNotAtAllAndEmbeddedFromTheGivenFiles) {
  const std::string whole = fontFile(
      {{"mono", TypeFace::mono}, {"sans", TypeFace::sans}, {"condensed", TypeFace::condensed}});
  TypeFontFiles files;
  ASSERT_TRUE(readTypeFontFiles(whole, files));
  for (int k = 0; k < kTypeFaces; ++k) {
    const TypeFaceData& data = typeFaceData(static_cast<TypeFace>(k));
    EXPECT_EQ(files[k], std::string(reinterpret_cast<const char*>(data.ttf), data.ttfSize)) << k;
  }
  // Faces given apart are embedded as the compiled-in ones are.
  const std::array<bool, kTypeFaces> all{true, true, true};
  EXPECT_EQ(svgFontFaces(all, &files), svgFontFaces(all));
  // No files: no rules (the texts then name the installed faces).
  const TypeFontFiles none;
  EXPECT_EQ(svgFontFaces(all, &none), "");

  const std::string two = fontFile({{"mono", TypeFace::mono}, {"sans", TypeFace::sans}});
  std::string bad_length = whole;
  bad_length[8 + 1 + 4] = '\x7f';  // mono's length far past the end
  for (const std::string& bad : {std::string(), std::string("nbfonts2") + whole.substr(8),
                                 whole.substr(0, whole.size() - 1), two, bad_length}) {
    TypeFontFiles kept = files;
    EXPECT_FALSE(readTypeFontFiles(bad, kept)) << bad.size();
    EXPECT_EQ(kept, files);  // left as it was
  }
}

}  // namespace
}  // namespace nb
