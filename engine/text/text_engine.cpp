/*
 * Loads the two fonts, rasterises glyphs and turns shaped text into atlas quads or a picture.
 * Create hands out an engine only once FreeType, both fonts and the HarfBuzz buffer are ready.
 * Rasterise is the common source of bitmaps: CacheGlyph stores them in the atlas for LayoutQuads,
 * while RenderToImage blends them straight into its own plane. The calls share state in Impl, such
 * as each face's current size and glyph slot, the shaping buffer and the atlas.
 */
#include "engine/text/font_locate.h"
#include "engine/text/text_local.h"

#include <algorithm>
#include <cmath>

namespace lr {

// ---- Fonts ------------------------------------------------------------------------------

TextEngine::Impl::~Impl() {
  // The null checks matter because Create can drop a half-built Impl. Faces go before the library,
  // since FT_Done_FreeType destroys the faces it still owns and a later FT_Done_Face would touch
  // freed memory.
  if (buffer != nullptr) hb_buffer_destroy(buffer);
  for (LoadedFont& font : fonts) {
    if (font.hb != nullptr) hb_font_destroy(font.hb);
    if (font.face != nullptr) FT_Done_Face(font.face);
  }
  if (library != nullptr) FT_Done_FreeType(library);
}

bool TextEngine::Impl::HasGlyph(uint8_t font, char32_t cp) const {
  // FreeType returns index 0 for a character the font's charmap lacks.
  return font < kFontCount && FT_Get_Char_Index(fonts[font].face, cp) != 0;
}

// Returns false when the glyph cannot be loaded or rendered, and true with a zero-sized bitmap
// when it has no ink. *out is reset first, so it holds nothing from an earlier glyph either way.
bool TextEngine::Impl::Rasterise(uint8_t font, uint32_t glyphId, uint32_t size64, GlyphBitmap* out) {
  *out = {};
  if (font >= kFontCount || size64 == 0) return false;
  LoadedFont& f = fonts[font];
  if (f.ftSize64 != size64) {
    // At 72 dpi a point is a pixel, so size64 passes straight through as 26.6 fixed point: 2048
    // means 32 px. The size is recorded only after success, so a failed one is not mistaken for
    // the current one.
    if (FT_Set_Char_Size(f.face, 0, static_cast<FT_F26Dot6>(size64), 72, 72) != 0) return false;
    f.ftSize64 = size64;
  }
  // Light hinting snaps only vertically, so the unhinted advances HarfBuzz gives still hold.
  if (FT_Load_Glyph(f.face, glyphId, FT_LOAD_TARGET_LIGHT) != 0) return false;
  if (FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_LIGHT) != 0) return false;
  const FT_Bitmap& bm = f.face->glyph->bitmap;
  out->bearingX = f.face->glyph->bitmap_left;
  // FreeType measures bitmap_top upwards from the baseline, while y runs down here: a top 20 px
  // above it becomes -20.
  out->bearingY = -f.face->glyph->bitmap_top;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return true;
  out->width = static_cast<int>(bm.width);
  out->height = static_cast<int>(bm.rows);
  out->pixels.resize(static_cast<size_t>(out->width) * static_cast<size_t>(out->height));
  for (int row = 0; row < out->height; ++row) {
    // A negative pitch means the rows lie bottom-up in memory: with 3 rows and pitch -4, row 0 is
    // read at offset 8 and row 2 at offset 0. Rows may carry padding bytes, so only width bytes of
    // each are copied.
    const unsigned char* src = bm.pitch >= 0 ? bm.buffer + row * bm.pitch
                                             : bm.buffer + (out->height - 1 - row) * -bm.pitch;
    std::copy(src, src + out->width, out->pixels.begin() + static_cast<ptrdiff_t>(row) * out->width);
  }
  return true;
}

namespace {

// Fills *out step by step and frees nothing it has put there on failure; the Impl that owns the
// slot releases it in its destructor.
bool LoadFont(FT_Library library, const std::string& family, LoadedFont* out, std::string* error) {
  text_detail::FontFile file;
  if (!text_detail::LocateFont(family, &file, error)) return false;
  out->path = file.path;
  if (FT_New_Face(library, file.path.c_str(), file.faceIndex, &out->face) != 0) {
    out->face = nullptr;
    *error = "cannot open font file " + file.path + " of family \"" + family + "\"";
    return false;
  }
  if (!FT_IS_SCALABLE(out->face)) {
    *error = "font file " + file.path + " of family \"" + family + "\" is not scalable";
    return false;
  }
  // HarfBuzz opens the file on its own, apart from the FreeType face. Both must use the same file
  // and face index, because glyph ids from shaping are passed to FT_Load_Glyph.
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.path.c_str());
  if (blob == nullptr) {
    *error = "cannot read font file " + file.path;
    return false;
  }
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(file.faceIndex));
  // HarfBuzz objects are reference counted: the face holds the blob and the font holds the face.
  // Dropping the local references leaves hb_font_destroy to release the whole chain.
  hb_blob_destroy(blob);
  out->hb = hb_font_create(face);
  hb_face_destroy(face);
  // The fallback keeps the divisor non-zero when metrics are scaled to pixels.
  out->unitsPerEm = out->face->units_per_EM > 0 ? out->face->units_per_EM : 1000;
  // Line boxes from the OS/2 or hhea metrics HarfBuzz picks, in font units (scale = upem).
  hb_font_set_scale(out->hb, out->unitsPerEm, out->unitsPerEm);
  hb_font_extents_t extents{};
  hb_font_get_h_extents(out->hb, &extents);
  out->ascender = extents.ascender;
  // HarfBuzz gives the descender as negative below the baseline; it is stored positive so that
  // line heights are plain sums.
  out->descender = -extents.descender;
  out->lineGap = extents.line_gap;
  // Must match the scale really set on hb, since ShapeRun skips hb_font_set_scale when this
  // already equals its size.
  out->hbScale = out->unitsPerEm;
  return true;
}

}  // namespace

std::unique_ptr<TextEngine> TextEngine::Create(std::string* error) { return Create(TextFonts{}, error); }

std::unique_ptr<TextEngine> TextEngine::Create(const TextFonts& fonts, std::string* error, int atlasSize) {
  std::string scratch;
  // Lets the steps below write a message without checking whether the caller wants one.
  std::string* err = error != nullptr ? error : &scratch;
  auto impl = std::make_unique<Impl>(std::clamp(atlasSize, 64, 8192));
  if (FT_Init_FreeType(&impl->library) != 0) {
    impl->library = nullptr;
    *err = "FreeType failed to start";
    return nullptr;
  }
  // Returning early destroys impl, which releases whatever was loaded up to then.
  if (!LoadFont(impl->library, fonts.latinFamily, &impl->fonts[kFontLatin], err)) return nullptr;
  if (!LoadFont(impl->library, fonts.arabicFamily, &impl->fonts[kFontArabic], err)) return nullptr;
  impl->buffer = hb_buffer_create();
  if (!hb_buffer_allocation_successful(impl->buffer)) {
    *err = "HarfBuzz could not allocate a buffer";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<TextEngine>(new TextEngine(std::move(impl)));
}

TextEngine::TextEngine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, as unique_ptr needs that to delete it.
TextEngine::~TextEngine() = default;

ShapedText TextEngine::Shape(std::string_view utf8, const TextStyle& style) { return ShapeText(*impl_, utf8, style); }

GlyphAtlas& TextEngine::Atlas() { return impl_->atlas; }
const GlyphAtlas& TextEngine::Atlas() const { return impl_->atlas; }

// A slot out of range falls back to the last font, whereas HasGlyph answers false for it.
const std::string& TextEngine::FontPath(uint8_t font) const { return impl_->fonts[std::min<int>(font, kFontCount - 1)].path; }

bool TextEngine::HasGlyph(uint8_t font, char32_t codePoint) const { return impl_->HasGlyph(font, codePoint); }

// ---- Atlas and quads --------------------------------------------------------------------

const AtlasEntry* TextEngine::CacheGlyph(uint8_t font, uint32_t glyphId, float pixelSize) {
  // The size is rounded to 1/64 px, so 32.0 and 32.004 both give 2048 and share one entry.
  const GlyphKey key{font, glyphId, ToSize64(pixelSize)};
  if (const AtlasEntry* entry = impl_->atlas.Find(key)) return entry;
  GlyphBitmap bitmap;
  impl_->Rasterise(font, glyphId, key.size64, &bitmap);  // a glyph that fails to load is cached as blank
  // A glyph bigger than the whole atlas can never be placed: keep it blank rather than
  // clearing the atlas for it on every layout.
  const int pad = 2 * impl_->atlas.Padding();
  // In a 1024-texel atlas with padding 1, a bitmap 1023 wide would need 1025 and is blanked. A
  // null from Insert below therefore means the shelves have run out of room, which clearing can
  // cure.
  if (bitmap.width + pad > impl_->atlas.Width() || bitmap.height + pad > impl_->atlas.Height()) bitmap = {};
  return impl_->atlas.Insert(key, bitmap);
}

std::vector<GlyphQuad> TextEngine::LayoutQuads(const ShapedText& text, glm::vec2 origin) {
  std::vector<const AtlasEntry*> entries(text.glyphs.size(), nullptr);
  // Entry pointers stay valid until the atlas is cleared, so a clear part-way means starting over.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint64_t resets = impl_->atlas.Resets();
    bool full = false;
    for (size_t i = 0; i < text.glyphs.size(); ++i) {
      const PositionedGlyph& g = text.glyphs[i];
      entries[i] = CacheGlyph(g.font, g.glyphId, text.pixelSize);
      // The loop carries on after a null, so on the second attempt the glyphs that do fit are
      // still drawn.
      full = full || entries[i] == nullptr;
    }
    if (!full || attempt == 1) break;
    // Clearing invalidates every pointer gathered so far; the second pass overwrites all of
    // entries. UVs in quads from earlier calls go stale as well.
    if (resets == impl_->atlas.Resets()) impl_->atlas.Clear();
  }
  std::vector<GlyphQuad> quads;
  quads.reserve(text.glyphs.size());
  for (size_t i = 0; i < text.glyphs.size(); ++i) {
    const AtlasEntry* e = entries[i];
    if (e == nullptr || e->width == 0) continue;  // blank, or more glyphs than the atlas holds
    const PositionedGlyph& g = text.glyphs[i];
    GlyphQuad q;
    // The pen is rounded to whole pixels so that, with a whole-pixel origin, texels land one to
    // one on the screen. Origin 100, pen 10.6 and bearing 2 give 100 + 11 + 2 = 113.
    q.x0 = origin.x + std::round(g.x) + static_cast<float>(e->bearingX);
    q.y0 = origin.y + std::round(g.y) + static_cast<float>(e->bearingY);
    q.x1 = q.x0 + static_cast<float>(e->width);
    q.y1 = q.y0 + static_cast<float>(e->height);
    q.u0 = e->u0, q.v0 = e->v0, q.u1 = e->u1, q.v1 = e->v1;
    // Blank glyphs are skipped, so a quad's own position in the list does not identify its glyph.
    q.glyph = static_cast<uint32_t>(i);
    quads.push_back(q);
  }
  return quads;
}

// ---- Pictures ---------------------------------------------------------------------------

TextImage TextEngine::RenderToImage(const ShapedText& text, glm::vec4 colour) {
  TextImage image;
  // A picture larger than any texture a phone takes is clipped rather than allocated.
  constexpr float kMaxSide = 8192.0f;
  // Written as negated comparisons so that NaN sizes also give an empty picture.
  if (!(text.width > 0.0f) || !(text.height > 0.0f)) return TextImage{};
  // Rounding up keeps a partly covered last column: a width of 100.2 gives 101 pixels.
  image.width = static_cast<int>(std::ceil(std::min(text.width, kMaxSide)));
  image.height = static_cast<int>(std::ceil(std::min(text.height, kMaxSide)));
  image.rgba.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 0);
  const auto toByte = [](float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
  const uint8_t r = toByte(colour.x), gr = toByte(colour.y), b = toByte(colour.z);
  const float alpha = std::clamp(colour.w, 0.0f, 1.0f);
  // Coverage is accumulated in a separate plane, then written once, so overlapping glyphs
  // (marks over letters, kerned pairs) blend as "over" rather than clipping each other.
  std::vector<float> coverage(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0.0f);
  // Pictures are rasterised directly, not through the atlas, so a big title does not crowd
  // out the glyphs the renderer needs.
  const uint32_t size64 = ToSize64(text.pixelSize);
  GlyphBitmap bm;
  for (const PositionedGlyph& g : text.glyphs) {
    if (!impl_->Rasterise(g.font, g.glyphId, size64, &bm) || bm.width == 0) continue;
    const int left = static_cast<int>(std::lround(g.x)) + bm.bearingX;
    const int top = static_cast<int>(std::lround(g.y)) + bm.bearingY;
    for (int row = 0; row < bm.height; ++row) {
      const int y = top + row;
      if (y < 0 || y >= image.height) continue;
      for (int col = 0; col < bm.width; ++col) {
        const int x = left + col;
        // Ink can overhang the text box. Without this test, x = -1 would index the last pixel of
        // the row above.
        if (x < 0 || x >= image.width) continue;
        const float c = static_cast<float>(bm.pixels[static_cast<size_t>(row) * static_cast<size_t>(bm.width) + static_cast<size_t>(col)]) / 255.0f;
        float& dst = coverage[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
        // Two layers of 0.5 give 0.5 + 0.5 * 0.5 = 0.75, and the sum cannot pass 1.
        dst = dst + c * (1.0f - dst);
      }
    }
  }
  for (size_t i = 0; i < coverage.size(); ++i) {
    if (coverage[i] <= 0.0f) continue;
    uint8_t* px = &image.rgba[i * 4];
    // The colour is written unscaled, as straight alpha requires; coverage goes into the fourth
    // byte alone. Coverage 0.5 with alpha 0.5 gives 63.75, stored as 64.
    px[0] = r, px[1] = gr, px[2] = b;
    px[3] = toByte(coverage[i] * alpha);
  }
  return image;
}

}  // namespace lr
