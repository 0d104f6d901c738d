#pragma once
// The library side of TextEngine: FreeType faces, HarfBuzz fonts, the atlas.

#include "engine/text/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <array>

namespace lr {

struct LoadedFont {
  std::string path;
  FT_Face face = nullptr;
  hb_font_t* hb = nullptr;
  uint32_t ftSize64 = 0;  // char size currently set on face, to skip redundant FT_Set_Char_Size
  int hbScale = 0;        // scale currently set on hb, likewise
  // Vertical metrics in font units, for line boxes.
  int unitsPerEm = 1000;
  int ascender = 0, descender = 0, lineGap = 0;
};

struct TextEngine::Impl {
  FT_Library library = nullptr;
  std::array<LoadedFont, kFontCount> fonts;
  GlyphAtlas atlas;
  hb_buffer_t* buffer = nullptr;

  explicit Impl(int atlasSize) : atlas(atlasSize, atlasSize, 1) {}
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  bool HasGlyph(uint8_t font, char32_t cp) const;
  bool Rasterise(uint8_t font, uint32_t glyphId, uint32_t size64, GlyphBitmap* out);
};

// Defined in text_shape.cpp.
ShapedText ShapeText(TextEngine::Impl& impl, std::string_view utf8, const TextStyle& style);

// Largest em size the engine rasterises; bigger requests are drawn at this size.
inline constexpr float kMaxPixelSize = 2048.0f;

// Pixel size in 1/64 px; 0 for sizes that draw nothing (zero, negative, NaN).
inline uint32_t ToSize64(float pixelSize) {
  if (!(pixelSize > 0.0f)) return 0u;
  return static_cast<uint32_t>(std::min(pixelSize, kMaxPixelSize) * 64.0f + 0.5f);
}

}  // namespace lr
