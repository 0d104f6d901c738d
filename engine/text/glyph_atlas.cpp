/*
 * Packs glyph bitmaps into one plane of bytes and remembers where each one went. Insert asks Pack
 * for a padded slot on a shelf, copies the rows in, derives the UVs, then widens the dirty
 * rectangle and bumps the version so that an uploader can tell what changed. Slots are not freed
 * singly: room comes back only through Clear, which empties the map, the shelves and the pixels
 * together.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace lr {

size_t GlyphAtlas::KeyHash::operator()(const GlyphKey& k) const {
  // Size fills the top 32 bits, font sits at bit 24, glyph id below: size64 2048, font 1, glyph 5
  // gives 0x0000080001000005. An id of 2^24 or more overlaps the font bits, which costs only a
  // collision, as equality compares the fields.
  const uint64_t v = (static_cast<uint64_t>(k.size64) << 32) ^ (static_cast<uint64_t>(k.font) << 24) ^ k.glyphId;
  return std::hash<uint64_t>{}(v);
}

GlyphAtlas::GlyphAtlas(int width, int height, int padding)
    : width_(std::max(1, width)), height_(std::max(1, height)), padding_(std::max(0, padding)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

const AtlasEntry* GlyphAtlas::Find(const GlyphKey& key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

const AtlasEntry* GlyphAtlas::Insert(const GlyphKey& key, const GlyphBitmap& bitmap) {
  if (const AtlasEntry* existing = Find(key)) return existing;
  AtlasEntry entry;
  entry.bearingX = bitmap.bearingX;
  entry.bearingY = bitmap.bearingY;
  // A pixel buffer shorter than width * height counts as blank too, so the memcpy below cannot
  // read past its end. Blank glyphs are still stored, but take no texels and leave the version
  // alone.
  const bool blank = bitmap.width <= 0 || bitmap.height <= 0 ||
                     bitmap.pixels.size() < static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
  if (!blank) {
    int x = 0, y = 0;
    // With padding 1, a 10 x 12 bitmap takes a 12 x 14 slot and starts one texel in. On failure
    // nothing is stored, so the same key can be tried again after Clear().
    if (!Pack(bitmap.width + 2 * padding_, bitmap.height + 2 * padding_, &x, &y)) return nullptr;
    entry.x = x + padding_;
    entry.y = y + padding_;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    for (int row = 0; row < bitmap.height; ++row) {
      std::memcpy(&pixels_[static_cast<size_t>(entry.y + row) * static_cast<size_t>(width_) + static_cast<size_t>(entry.x)],
                  &bitmap.pixels[static_cast<size_t>(row) * static_cast<size_t>(bitmap.width)],
                  static_cast<size_t>(bitmap.width));
    }
    entry.u0 = static_cast<float>(entry.x) / static_cast<float>(width_);
    entry.v0 = static_cast<float>(entry.y) / static_cast<float>(height_);
    entry.u1 = static_cast<float>(entry.x + entry.width) / static_cast<float>(width_);
    entry.v1 = static_cast<float>(entry.y + entry.height) / static_cast<float>(height_);
    GrowDirty({entry.x, entry.y, entry.x + entry.width, entry.y + entry.height});
    ++version_;
  }
  // unordered_map elements stay put on a rehash, so this pointer survives later inserts.
  return &entries_.emplace(key, entry).first->second;
}

void GlyphAtlas::Clear() {
  entries_.clear();
  shelves_.clear();
  nextShelfY_ = 0;
  std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  // The old glyphs were zeroed everywhere, so the whole plane has to be uploaded again.
  dirty_ = {0, 0, width_, height_};
  ++version_;
  ++resets_;
}

bool GlyphAtlas::Pack(int w, int h, int* outX, int* outY) {
  if (w > width_ || h > height_) return false;
  // Best fit: the lowest shelf that is tall enough and has room, so short glyphs do not
  // waste a tall shelf while a fitting one exists.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    if (shelf.height >= h && width_ - shelf.nextX >= w && (best == nullptr || shelf.height < best->height)) best = &shelf;
  }
  if (best == nullptr) {
    // A shelf keeps the height of the glyph that opened it. With 64 rows and shelves of 14 and 20,
    // 30 rows remain for new ones.
    if (height_ - nextShelfY_ < h) return false;
    shelves_.push_back({nextShelfY_, h, 0});
    nextShelfY_ += h;
    best = &shelves_.back();
  }
  *outX = best->nextX;
  *outY = best->y;
  best->nextX += w;
  return true;
}

void GlyphAtlas::GrowDirty(const AtlasRect& r) {
  // Merging with the empty {0, 0, 0, 0} would drag the rectangle to the origin: {100, 50, 110, 60}
  // would become {0, 0, 110, 60}.
  if (dirty_.Empty()) {
    dirty_ = r;
    return;
  }
  dirty_.x0 = std::min(dirty_.x0, r.x0);
  dirty_.y0 = std::min(dirty_.y0, r.y0);
  dirty_.x1 = std::max(dirty_.x1, r.x1);
  dirty_.y1 = std::max(dirty_.y1, r.y1);
}

}  // namespace lr
