#pragma once
// The text engine: fonts, shaping (HarfBuzz), right-to-left order (FriBidi), line wrapping,
// a glyph atlas for the renderer and text drawn into pictures. CPU only, no GL.
//
// Coordinates of a ShapedText: pixels, origin at the top-left corner of the text box,
// x to the right, y DOWN. A glyph's (x, y) is its pen position on its line's baseline
// (HarfBuzz offsets already applied), so its bitmap's top-left is
// (x + entry.bearingX, y + entry.bearingY).
//
// A TextEngine is not thread-safe: use each instance from one thread.

#include "engine/text/glyph_atlas.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lr {

// ---- Fonts ------------------------------------------------------------------------------

// Font slots, the values of PositionedGlyph::font.
inline constexpr uint8_t kFontLatin = 0;   // Latin, digits, punctuation, everything not Arabic
inline constexpr uint8_t kFontArabic = 1;  // Arabic script
inline constexpr int kFontCount = 2;

// The font families the engine looks up with fontconfig.
struct TextFonts {
  std::string latinFamily = "DejaVu Sans";
  std::string arabicFamily = "Noto Sans Arabic";
};

// ---- Shaping ----------------------------------------------------------------------------

enum class Alignment {
  Natural,  // the paragraph's start: left for left-to-right, right for right-to-left
  Left,
  Centre,
  Right,
};

enum class TextDirection {
  Auto,  // from the paragraph's first strong character (left-to-right when it has none)
  LeftToRight,
  RightToLeft,
};

struct TextStyle {
  float pixelSize = 32.0f;                  // em size in pixels, at most 2048
  float maxWidth = 0.0f;                    // wrap width in pixels; 0 = never wrap
  int maxLines = 0;                         // lines kept; 0 = all
  Alignment alignment = Alignment::Natural;
  float lineSpacing = 1.0f;                 // multiplier on the fonts' line height
  TextDirection direction = TextDirection::Auto;
};

struct PositionedGlyph {
  uint8_t font = kFontLatin;  // font slot
  uint32_t glyphId = 0;       // glyph index in that font
  float x = 0, y = 0;         // pen position on the baseline, box coordinates, y down
  float advance = 0;          // horizontal advance, pixels
  uint32_t cluster = 0;       // byte offset in the source string of the first character it shows
  uint32_t line = 0;          // index into ShapedText::lines
};

struct TextLine {
  float x = 0;              // left edge of the line's content after alignment
  float width = 0;          // content width without trailing spaces
  float top = 0;            // top of the line box
  float baseline = 0;       // baseline y
  float ascent = 0;         // above the baseline, positive
  float descent = 0;        // below the baseline, positive
  bool rtl = false;         // the line's paragraph runs right to left
  uint32_t firstGlyph = 0;  // glyphs of the line: [firstGlyph, firstGlyph + glyphCount), in visual order
  uint32_t glyphCount = 0;
  uint32_t textBegin = 0;   // source bytes shown on the line: [textBegin, textEnd)
  uint32_t textEnd = 0;
};

struct ShapedText {
  std::vector<PositionedGlyph> glyphs;  // line by line, each line left to right on screen
  std::vector<TextLine> lines;          // at least one line, even for empty text
  float width = 0;                      // box width: maxWidth when wrapping, else the widest line
  float height = 0;                     // sum of the line heights
  float contentWidth = 0;               // widest line
  float pixelSize = 0;                  // the size shaped at (the style's, capped), needed to rasterise
  bool truncated = false;               // maxLines cut some text off
};

// ---- Drawing ----------------------------------------------------------------------------

// One textured rectangle for the renderer: screen pixels (y down) and atlas UVs.
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  uint32_t glyph = 0;  // index into ShapedText::glyphs
};

// An RGBA8 picture, rows top to bottom, straight (not premultiplied) alpha.
struct TextImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// ---- Engine -----------------------------------------------------------------------------

class TextEngine {
 public:
  // Loads the game's fonts. Returns nullptr and sets *error when a font is missing or broken.
  static std::unique_ptr<TextEngine> Create(std::string* error);
  static std::unique_ptr<TextEngine> Create(const TextFonts& fonts, std::string* error, int atlasSize = 1024);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // Paragraphs at '\n', bidi levels, font runs, HarfBuzz shaping, wrapping, visual order, alignment.
  ShapedText Shape(std::string_view utf8, const TextStyle& style);

  // Rasterises the glyph into the atlas on first use. nullptr only when the atlas is full.
  const AtlasEntry* CacheGlyph(uint8_t font, uint32_t glyphId, float pixelSize);
  // Quads of the visible glyphs at origin (the box's top-left on screen). Glyphs are added to
  // the atlas as needed; when it fills up it is cleared once and refilled (Resets() grows).
  std::vector<GlyphQuad> LayoutQuads(const ShapedText& text, glm::vec2 origin);
  // The whole text box as a picture in colour (components 0..1); coverage scales its alpha.
  TextImage RenderToImage(const ShapedText& text, glm::vec4 colour);

  GlyphAtlas& Atlas();
  const GlyphAtlas& Atlas() const;
  const std::string& FontPath(uint8_t font) const;
  bool HasGlyph(uint8_t font, char32_t codePoint) const;  // the font covers the character

  struct Impl;

 private:
  explicit TextEngine(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lr
