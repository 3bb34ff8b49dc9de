// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/cairo_type.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace nb {
namespace {

// Where Debian's fonts-dejavu packages put each face.  Opening the file
// straight away costs a fraction of a millisecond; asking fontconfig first
// would read its whole configuration (5 to 12 ms).  Fontconfig is asked
// only when the file is not there.
struct FaceSource {
  const char* path;
  const char* pattern;  // fontconfig's name of the face
};
constexpr std::array<FaceSource, kTypeFaces> kSources = {{
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "DejaVu Sans Mono:style=Book"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans:style=Book"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
     "DejaVu Sans:style=Condensed:width=75"},
}};

struct LoadedFonts {
  FT_Library library = nullptr;
  std::array<FT_Face, kTypeFaces> ft{};
  std::array<cairo_font_face_t*, kTypeFaces> cairo{};
  std::string failure;
  bool ok = false;
};

// The file fontconfig picks for `pattern` when it is that family, or "".
std::string askFontconfig(const char* pattern_text, const char* family) {
  std::string path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
  if (!pattern) return path;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  FcChar8* found_family = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(match, FC_FAMILY, 0, &found_family) == FcResultMatch &&
      std::string(reinterpret_cast<char*>(found_family)) == family) {
    path = reinterpret_cast<char*>(file);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}

// Loaded once for the run; the module is never unloaded, so neither are
// they.
LoadedFonts& loadedFonts() {
  static LoadedFonts fonts;
  static std::once_flag once;
  std::call_once(once, [] {
    if (FT_Init_FreeType(&fonts.library) != 0) {
      fonts.failure = "cannot start FreeType";
      return;
    }
    for (int k = 0; k < kTypeFaces; ++k) {
      const TypeFaceData& data = typeFaceData(static_cast<TypeFace>(k));
      FT_Face face = nullptr;
      if (FT_New_Face(fonts.library, kSources[k].path, 0, &face) != 0) {
        const std::string path = askFontconfig(kSources[k].pattern, data.family);
        if (path.empty() || FT_New_Face(fonts.library, path.c_str(), 0, &face) != 0) {
          fonts.failure = std::string("font not found: ") + data.family + " " + data.style +
                          " (Debian: fonts-dejavu-core, fonts-dejavu-extra)";
          return;
        }
      }
      fonts.ft[k] = face;
      fonts.cairo[k] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    fonts.ok = true;
  });
  return fonts;
}

void setSource(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

}  // namespace

HaloCache::~HaloCache() {
  for (auto& [key, surface] : halos_) cairo_surface_destroy(surface);
}

cairo_surface_t* HaloCache::halo(TypeFace face, unsigned long index, double size_pt,
                                 double halo_pt, std::uint32_t rgb) {
  // Sizes and widths to a thousandth of a point: the same glyph at the same
  // size meets the same recording.
  const auto key = std::make_tuple(static_cast<int>(face), index, std::lround(size_pt * 1000),
                                   std::lround(halo_pt * 1000), rgb & 0xFFFFFF);
  if (auto found = halos_.find(key); found != halos_.end()) return found->second;
  LoadedFonts& fonts = loadedFonts();
  const double reach = size_pt * 2 + halo_pt;  // room enough for any glyph
  const cairo_rectangle_t extents{-reach, -reach, 2 * reach, 2 * reach};
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  cairo_t* cr = cairo_create(surface);
  // Unhinted, as the page's own glyphs: a recording would otherwise fit
  // the outline to whole points, and the halo would miss the glyph's stems.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_face(cr, fonts.cairo[static_cast<int>(face)]);
  cairo_set_font_size(cr, size_pt);
  const cairo_glyph_t glyph{index, 0, 0};
  cairo_glyph_path(cr, &glyph, 1);
  cairo_set_line_width(cr, 2 * halo_pt);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setSource(cr, rgb);
  cairo_stroke(cr);
  cairo_destroy(cr);
  halos_.emplace(key, surface);
  return surface;
}

bool typeFontsReady(std::string& error) {
  LoadedFonts& fonts = loadedFonts();
  if (!fonts.ok) error = fonts.failure;
  return fonts.ok;
}

void drawSetText(cairo_t* cr, const SetText& text, std::uint32_t rgb, double halo_pt,
                 std::uint32_t halo_rgb, HaloCache& halos) {
  LoadedFonts& fonts = loadedFonts();
  if (!fonts.ok || text.glyphs.empty() || text.size_pt <= 0) return;
  const int k = static_cast<int>(text.face);
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  glyphs.reserve(text.glyphs.size());
  clusters.reserve(text.glyphs.size());
  for (const SetGlyph& glyph : text.glyphs) {
    if (glyph.ink) {
      glyphs.push_back(cairo_glyph_t{FT_Get_Char_Index(fonts.ft[k], glyph.code), glyph.x_pt,
                                     text.baseline_pt - glyph.dy_pt});
    }
    // A blank is a cluster without a glyph, so the text keeps its blanks.
    clusters.push_back(cairo_text_cluster_t{glyph.utf8Bytes, glyph.ink ? 1 : 0});
  }
  if (glyphs.empty()) return;
  cairo_save(cr);
  cairo_set_font_face(cr, fonts.cairo[k]);
  cairo_set_font_size(cr, text.size_pt);
  if (halo_pt > 0 && !halos.placed()) {
    cairo_new_path(cr);
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_set_line_width(cr, 2 * halo_pt);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_dash(cr, nullptr, 0, 0);
    setSource(cr, halo_rgb);
    cairo_stroke(cr);
  } else if (halo_pt > 0) {
    for (const cairo_glyph_t& glyph : glyphs) {
      cairo_set_source_surface(cr, halos.halo(text.face, glyph.index, text.size_pt, halo_pt,
                                              halo_rgb),
                               glyph.x, glyph.y);
      cairo_paint(cr);
    }
  }
  setSource(cr, rgb);
  cairo_show_text_glyphs(cr, text.utf8.data(), static_cast<int>(text.utf8.size()),
                         glyphs.data(), static_cast<int>(glyphs.size()), clusters.data(),
                         static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
  cairo_restore(cr);
}

}  // namespace nb
