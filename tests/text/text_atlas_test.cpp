// The glyph atlas, the renderer's quads and text drawn into pictures.
#include "tests/text/text_fixture.h"

#include <algorithm>
#include <cmath>

namespace lr {
namespace {

// Fills a small atlas with equal glyphs until Insert refuses one, then checks the placement of
// those that went in and that Clear makes room again.
TEST(GlyphAtlasTest, PacksWithoutOverlapUntilFullThenClears) {
  GlyphAtlas atlas(64, 64, 1);
  GlyphBitmap bitmap;
  bitmap.width = 10, bitmap.height = 12;
  std::vector<AtlasEntry> placed;
  for (uint32_t id = 0;; ++id) {
    // 10 x 12 texels make 120 bytes. The fill is id + 1, so glyph 0 also differs from empty texels
    // and each glyph can be recognised later.
    bitmap.pixels.assign(120, static_cast<uint8_t>(id + 1));
    const AtlasEntry* e = atlas.Insert({0, id, 64}, bitmap);
    if (e == nullptr) break;
    ASSERT_LT(id, 100u) << "a 64x64 atlas cannot hold 100 glyphs of 12x14 padded texels";
    EXPECT_EQ(atlas.Insert({0, id, 64}, bitmap), e) << "inserting a known glyph returns it";
    // Kept as a copy, so the checks below do not depend on what the atlas does with its entries.
    placed.push_back(*e);
  }
  // With padding a glyph takes 12 x 14: 64 / 12 gives 5 whole columns and 64 / 14 gives 4 shelves.
  ASSERT_EQ(placed.size(), 20u) << "five 12-texel columns by four 14-texel shelves";
  for (size_t i = 0; i < placed.size(); ++i) {
    const AtlasEntry& a = placed[i];
    EXPECT_GE(a.x, 1);
    EXPECT_GE(a.y, 1);
    EXPECT_LE(a.x + a.width, 63);
    EXPECT_LE(a.y + a.height, 63);
    // Ids were handed out from 0 in order, so entry i must still show i + 1 in its corner; another
    // value means a later glyph was written over it.
    EXPECT_EQ(atlas.Pixels()[static_cast<size_t>(a.y * 64 + a.x)], i + 1);
    EXPECT_FLOAT_EQ(a.u1 - a.u0, 10.0f / 64.0f);
    for (size_t j = 0; j < i; ++j) {
      const AtlasEntry& b = placed[j];
      // Being apart on one axis is enough. A glyph at x = 1 ends at 11, and 11 + 1 < 13 puts its
      // neighbour at 13 or later, two empty texels away.
      const bool apart = a.x + a.width + 1 < b.x || b.x + b.width + 1 < a.x || a.y + a.height + 1 < b.y || b.y + b.height + 1 < a.y;
      EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " touch";
    }
  }
  // One step for each of the 20 glyphs stored; the repeated inserts and the refused one left the
  // version alone.
  EXPECT_EQ(atlas.Version(), 20u);
  const AtlasEntry* blank = atlas.Insert({0, 999, 64}, GlyphBitmap{});
  ASSERT_NE(blank, nullptr) << "a blank glyph needs no room";
  EXPECT_EQ(atlas.Version(), 20u);

  atlas.Clear();
  EXPECT_EQ(atlas.Resets(), 1u);
  EXPECT_EQ(atlas.GlyphCount(), 0u);
  EXPECT_EQ(atlas.Find({0, 0, 64}), nullptr);
  EXPECT_TRUE(std::all_of(atlas.Pixels().begin(), atlas.Pixels().end(), [](uint8_t p) { return p == 0; }));
  EXPECT_NE(atlas.Insert({0, 0, 64}, bitmap), nullptr);
}

using TextAtlasTest = TextTest;

// A renderer can compare versions to decide whether to upload the texture again, so the version
// must stay put while text reuses stored glyphs.
TEST_F(TextAtlasTest, VersionGrowsOnlyWhenNewGlyphsArrive) {
  GlyphAtlas& atlas = Engine().Atlas();
  const auto layout = [&](std::string_view text, float size) {
    return Engine().LayoutQuads(Engine().Shape(text, Style(size)), {100.0f, 50.0f});
  };
  const uint64_t start = atlas.Version();
  const std::vector<GlyphQuad> quads = layout("Coins 42", 30.0f);
  const uint64_t afterFirst = atlas.Version();
  EXPECT_GT(afterFirst, start);
  EXPECT_FALSE(atlas.DirtyRect().Empty());
  // Empties the dirty rectangle, so that the later checks on it see just what was added after this
  // point.
  atlas.MarkUploaded();

  EXPECT_EQ(quads.size(), 7u) << "the space has no quad";
  for (const GlyphQuad& q : quads) {
    EXPECT_GE(q.u0, 0.0f);
    EXPECT_LE(q.u1, 1.0f);
    // The texture span in texels equals the quad's size in pixels, so glyphs are drawn without
    // scaling.
    EXPECT_NEAR((q.u1 - q.u0) * static_cast<float>(atlas.Width()), q.x1 - q.x0, 0.01f);
    EXPECT_NEAR((q.v1 - q.v0) * static_cast<float>(atlas.Height()), q.y1 - q.y0, 0.01f);
    // The 3 pixels of slack let a glyph reach slightly left of the origin.
    EXPECT_GE(q.x0, 100.0f - 3.0f) << "quads are placed at the origin";
    EXPECT_GE(q.y0, 50.0f);
    // The texels under the quad hold the glyph.
    const int x0 = static_cast<int>(q.u0 * static_cast<float>(atlas.Width()) + 0.5f);
    // Adding 0.5 before the cast rounds to the nearest texel; a product of 12.999 would otherwise
    // be cut to 12.
    const int y0 = static_cast<int>(q.v0 * static_cast<float>(atlas.Height()) + 0.5f);
    const int w = static_cast<int>(q.x1 - q.x0), h = static_cast<int>(q.y1 - q.y0);
    int ink = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) ink += atlas.Pixels()[static_cast<size_t>(y * atlas.Width() + x)] > 0 ? 1 : 0;
    }
    EXPECT_GT(ink, 0);
  }

  layout("Coins 42", 30.0f);
  layout("in 24 Cos", 30.0f);  // the same letters again
  EXPECT_EQ(atlas.Version(), afterFirst);
  EXPECT_TRUE(atlas.DirtyRect().Empty());

  layout("Coins 42", 40.0f);
  const uint64_t afterResize = atlas.Version();
  EXPECT_GT(afterResize, afterFirst) << "another size is another set of bitmaps";
  layout("اجمع", 30.0f);
  EXPECT_GT(atlas.Version(), afterResize);
  EXPECT_FALSE(atlas.DirtyRect().Empty());
}

// The second text overflows the atlas part way through a layout. All four of its quads must still
// come out, with the atlas holding the glyphs they point at.
TEST_F(TextAtlasTest, FullAtlasIsClearedAndRefilled) {
  std::string error;
  const std::unique_ptr<TextEngine> small = TextEngine::Create(TextFonts{}, &error, 64);
  ASSERT_NE(small, nullptr) << error;
  const std::vector<GlyphQuad> first = small->LayoutQuads(small->Shape("ABCD", Style(32.0f)), {0, 0});
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(small->Atlas().Resets(), 0u);
  const std::vector<GlyphQuad> second = small->LayoutQuads(small->Shape("EFGH", Style(32.0f)), {0, 0});
  EXPECT_EQ(second.size(), 4u);
  EXPECT_EQ(small->Atlas().Resets(), 1u) << "eight capitals of 32 px do not fit in 64x64";
  EXPECT_EQ(small->Atlas().GlyphCount(), 4u) << "only the glyphs of the text being laid out remain";
}

// Checks size, transparent corners and colour for one left-to-right and one right-to-left text.
TEST_F(TextAtlasTest, RenderToImageDrawsTheTextOnClear) {
  const glm::vec4 gold{1.0f, 0.8f, 0.0f, 1.0f};
  for (const std::string_view text : {std::string_view("Lane Rush"), std::string_view("مرحبا بالعالم")}) {
    const ShapedText shaped = Engine().Shape(text, Style());
    const TextImage image = Engine().RenderToImage(shaped, gold);
    ASSERT_EQ(image.width, static_cast<int>(std::ceil(shaped.width)));
    ASSERT_EQ(image.height, static_cast<int>(std::ceil(shaped.height)));
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width * image.height * 4));
    const auto alphaAt = [&](int x, int y) { return image.rgba[static_cast<size_t>((y * image.width + x) * 4 + 3)]; };
    EXPECT_EQ(alphaAt(0, 0), 0) << text;
    EXPECT_EQ(alphaAt(image.width - 1, 0), 0) << text;
    EXPECT_EQ(alphaAt(0, image.height - 1), 0) << text;
    EXPECT_EQ(alphaAt(image.width - 1, image.height - 1), 0) << text;
    int inked = 0, solid = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
      if (image.rgba[i + 3] == 0) continue;
      ++inked;
      solid += image.rgba[i + 3] == 255 ? 1 : 0;
      // Gold comes out as 255, 0.8 x 255 = 204 and 0 even on half-covered edge pixels: coverage
      // goes into alpha alone and the colour is not premultiplied.
      EXPECT_EQ(image.rgba[i], 255);
      EXPECT_EQ(image.rgba[i + 1], 204);
      EXPECT_EQ(image.rgba[i + 2], 0);
    }
    // At least a twentieth of the picture must carry ink, so a few stray pixels do not pass for
    // text.
    EXPECT_GT(inked, image.width * image.height / 20) << text;
    EXPECT_GT(solid, 0) << text;

    const TextImage faint = Engine().RenderToImage(shaped, {1.0f, 1.0f, 1.0f, 0.5f});
    uint8_t strongest = 0;
    for (size_t i = 3; i < faint.rgba.size(); i += 4) strongest = std::max(strongest, faint.rgba[i]);
    // A fully covered pixel gets 0.5 x 255 = 127.5, rounded up to 128.
    EXPECT_EQ(strongest, 128) << "colour alpha scales the coverage";
  }
  // Empty text gives a picture without pixels, although its layout keeps a line height.
  EXPECT_EQ(Engine().RenderToImage(Engine().Shape("", Style()), gold).rgba.size(), 0u);
}

}  // namespace
}  // namespace lr
