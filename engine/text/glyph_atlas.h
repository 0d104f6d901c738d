#pragma once
// GlyphAtlas: one 8-bit alpha bitmap holding rasterised glyphs, packed in shelves.
// It knows nothing of fonts: TextEngine rasterises and hands it bitmaps. The renderer reads
// Pixels(), uploads DirtyRect() whenever Version() moved, then calls MarkUploaded().

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace lr {

// Which glyph at which size: font slot, glyph id in that font, pixel size in 1/64 px.
struct GlyphKey {
  uint8_t font = 0;
  uint32_t glyphId = 0;
  uint32_t size64 = 0;
  bool operator==(const GlyphKey&) const = default;
};

// A glyph's place in the atlas. UVs are 0..1 over the atlas and cover the bitmap exactly
// (the padding around it stays clear, so bilinear sampling never bleeds in a neighbour).
struct AtlasEntry {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int x = 0, y = 0;            // top-left texel of the bitmap in the atlas
  int width = 0, height = 0;   // bitmap size in pixels; 0 for blank glyphs such as a space
  int bearingX = 0;            // bitmap left edge relative to the pen position, pixels
  int bearingY = 0;            // bitmap top edge relative to the baseline, pixels, y down (so usually negative)
};

// A rasterised glyph handed to the atlas: rows top to bottom, tightly packed.
struct GlyphBitmap {
  int width = 0, height = 0;
  int bearingX = 0, bearingY = 0;  // as in AtlasEntry
  std::vector<uint8_t> pixels;     // width * height coverage values
};

// A rectangle of texels, half-open: [x0, x1) x [y0, y1). Empty when x0 >= x1.
struct AtlasRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int width = 1024, int height = 1024, int padding = 1);

  const AtlasEntry* Find(const GlyphKey& key) const;          // nullptr when the glyph is not in the atlas
  const AtlasEntry* Insert(const GlyphKey& key, const GlyphBitmap& bitmap);  // nullptr when full; an existing key is returned as is
  void Clear();                                               // drops every glyph (when full); bumps Version() and Resets()

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Padding() const { return padding_; }                     // clear texels kept around each glyph
  std::span<const uint8_t> Pixels() const { return pixels_; }  // Width() * Height() bytes, row 0 at the top
  uint64_t Version() const { return version_; }                // grows whenever pixels change
  uint64_t Resets() const { return resets_; }                  // grows on Clear(): cached UVs are stale then
  AtlasRect DirtyRect() const { return dirty_; }               // texels changed since the last MarkUploaded()
  void MarkUploaded() { dirty_ = {}; }
  size_t GlyphCount() const { return entries_.size(); }

 private:
  struct Shelf {
    int y = 0, height = 0, nextX = 0;
  };
  struct KeyHash {
    size_t operator()(const GlyphKey& k) const;
  };

  bool Pack(int w, int h, int* outX, int* outY);
  void GrowDirty(const AtlasRect& r);

  int width_, height_, padding_;
  std::vector<uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::unordered_map<GlyphKey, AtlasEntry, KeyHash> entries_;
  uint64_t version_ = 0;
  uint64_t resets_ = 0;
  AtlasRect dirty_;
};

}  // namespace lr
