// Shaping: Arabic joining, right-to-left order, mixed directions, wrapping, truncation.
#include "tests/text/text_fixture.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string_view>

namespace lr {
namespace {

// Breaks one family at a time, so that each of the two fonts is shown to be checked by itself.
TEST(TextEngineCreate, MissingFontFamilyIsAClearError) {
  const TextFonts cases[] = {
      {"Lane Rush Missing Sans", "Noto Sans Arabic"},
      {"DejaVu Sans", "Lane Rush Missing Arabic"},
  };
  for (const TextFonts& fonts : cases) {
    std::string error;
    EXPECT_EQ(TextEngine::Create(fonts, &error), nullptr);
    // The made-up names start with "Lane", which tells which of the two the message has to
    // mention. In the second case the Latin family is "DejaVu Sans", so the Arabic one is picked.
    const std::string& missing = fonts.latinFamily.starts_with("Lane") ? fonts.latinFamily : fonts.arabicFamily;
    EXPECT_NE(error.find(missing), std::string::npos) << error;
  }
}

using TextShapeTest = TextTest;

// Arabic letters change shape with their neighbours, so the test compares glyph ids rather than
// characters.
TEST_F(TextShapeTest, ArabicLettersTakeJoinedFormsAndLigatures) {
  const ShapedText alone = Engine().Shape("ب", Style());
  const ShapedText row = Engine().Shape("ببب", Style());  // beh: initial, medial, final (2 bytes each)
  ASSERT_EQ(alone.glyphs.size(), 1u);
  ASSERT_EQ(row.glyphs.size(), 3u);
  // A set drops repeats: if two positions shared a glyph, it would end up with fewer than four
  // entries.
  std::set<uint32_t> forms{alone.glyphs[0].glyphId};
  for (const uint32_t offset : {0u, 2u, 4u}) {
    const PositionedGlyph* g = GlyphAt(row, offset);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->font, kFontArabic);
    forms.insert(g->glyphId);
  }
  EXPECT_EQ(forms.size(), 4u) << "isolated, initial, medial and final beh should be four glyphs";

  // Lam followed by alef becomes one ligature glyph in the lam's cluster.
  const ShapedText salam = Engine().Shape("سلام", Style());  // seen 0, lam 2, alef 4, meem 6
  // Four letters give three glyphs: seen, the lam-alef ligature and meem. Byte 4, the alef,
  // therefore has no glyph of its own.
  EXPECT_EQ(salam.glyphs.size(), 3u);
  EXPECT_NE(GlyphAt(salam, 2), nullptr);
  EXPECT_EQ(GlyphAt(salam, 4), nullptr);
}

TEST_F(TextShapeTest, DirectionOrdersGlyphsOnScreen) {
  const ShapedText arabic = Engine().Shape("العب", Style());  // alef 0 ... beh 6
  ASSERT_EQ(arabic.lines.size(), 1u);
  EXPECT_TRUE(arabic.lines[0].rtl);
  // GlyphAt may return nullptr, so both glyphs are asserted before they are dereferenced.
  ASSERT_NE(GlyphAt(arabic, 0), nullptr);
  ASSERT_NE(GlyphAt(arabic, 6), nullptr);
  // The first letter read stands furthest right.
  EXPECT_GT(GlyphAt(arabic, 0)->x, GlyphAt(arabic, 6)->x);

  const ShapedText latin = Engine().Shape("Lane Rush", Style());
  EXPECT_FALSE(latin.lines[0].rtl);
  for (size_t i = 1; i < latin.glyphs.size(); ++i) {
    EXPECT_GT(latin.glyphs[i].cluster, latin.glyphs[i - 1].cluster);
    EXPECT_GT(latin.glyphs[i].x, latin.glyphs[i - 1].x);
    EXPECT_EQ(latin.glyphs[i].font, kFontLatin);
  }
  // Either way glyphs come left to right on screen, and sit on the baseline.
  for (const ShapedText* t : {&arabic, &latin}) {
    // The glyph array is in screen order for both directions, so in Arabic text the clusters run
    // backwards along it.
    for (size_t i = 1; i < t->glyphs.size(); ++i) EXPECT_GE(t->glyphs[i].x, t->glyphs[i - 1].x);
    EXPECT_FLOAT_EQ(t->glyphs[0].y, t->lines[0].baseline);
    EXPECT_GT(t->lines[0].baseline, 0.0f);
  }
}

// Natural follows the direction of the text, while Left, Right and Centre ignore it. "123" has no
// letters to give a direction, so its case sets one.
TEST_F(TextShapeTest, AlignmentInABox) {
  struct Case {
    std::string_view text;
    Alignment alignment;
    TextDirection direction;
    float expectedRoomLeft;  // share of the free room left of the line
  };
  const Case cases[] = {
      {"العب", Alignment::Natural, TextDirection::Auto, 1.0f},
      {"Play", Alignment::Natural, TextDirection::Auto, 0.0f},
      {"123", Alignment::Natural, TextDirection::RightToLeft, 1.0f},
      {"العب", Alignment::Left, TextDirection::Auto, 0.0f},
      {"Play", Alignment::Right, TextDirection::Auto, 1.0f},
      {"العب", Alignment::Centre, TextDirection::Auto, 0.5f},
  };
  const float box = 300.0f;
  for (const Case& c : cases) {
    TextStyle style = Style(32.0f, box);
    style.alignment = c.alignment;
    style.direction = c.direction;
    const ShapedText t = Engine().Shape(c.text, style);
    ASSERT_EQ(t.lines.size(), 1u) << c.text;
    // With a width limit the reported width is the box, not the line.
    EXPECT_FLOAT_EQ(t.width, box);
    const TextLine& line = t.lines[0];
    EXPECT_NEAR(line.x, (box - line.width) * c.expectedRoomLeft, 0.01f) << c.text;
    // The start values lie far outside the box, so the first glyph replaces both.
    float left = 1e9f, right = -1e9f;
    for (const PositionedGlyph& g : t.glyphs) {
      left = std::min(left, g.x);
      right = std::max(right, g.x + g.advance);
    }
    EXPECT_NEAR(left, line.x, 0.5f) << c.text;
    EXPECT_NEAR(right, line.x + line.width, 0.5f) << c.text;
  }
}

TEST_F(TextShapeTest, MixedDirectionsKeepEachRunInItsOrder) {
  struct Case {
    std::string_view text;
    bool rtl;
    std::vector<uint32_t> leftToRight;  // byte offsets whose glyphs must run left to right
    uint32_t arabicFirst, arabicLast;   // an Arabic word: its first letter right of its last
    uint32_t leftOf, rightOf;           // these two glyphs in this order on screen
    uint32_t latinGlyph, arabicGlyph;   // one glyph from each font
  };
  // Offsets count UTF-8 bytes, two for each Arabic letter. In the first text "Score " fills 0 to
  // 5, the digits are at 6 to 8 and the Arabic word starts at 10 with its last letter at 16. Where
  // the line runs right to left, the digits or Latin word that come later in the text stand left
  // of the Arabic.
  const Case cases[] = {
      {"Score 123 نقاط", false, {0, 6, 7, 8}, 10, 16, 8, 16, 0, 10},
      {"النقاط 123", true, {13, 14, 15}, 0, 10, 15, 10, 99, 0},
      {"العب Lane", true, {9, 10, 11, 12}, 0, 6, 12, 6, 9, 0},
  };
  for (const Case& c : cases) {
    const ShapedText t = Engine().Shape(c.text, Style());
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.lines[0].rtl, c.rtl) << c.text;
    const auto x = [&](uint32_t offset) {
      const PositionedGlyph* g = GlyphAt(t, offset);
      // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
      // lambda that returns a float.
      EXPECT_NE(g, nullptr) << c.text << " has no glyph at byte " << offset;
      return g != nullptr ? g->x : 0.0f;
    };
    for (size_t i = 1; i < c.leftToRight.size(); ++i) EXPECT_LT(x(c.leftToRight[i - 1]), x(c.leftToRight[i])) << c.text;
    EXPECT_GT(x(c.arabicFirst), x(c.arabicLast)) << c.text;
    EXPECT_LT(x(c.leftOf), x(c.rightOf)) << c.text;
    // 99 lies past the end of these texts and marks a case without a Latin glyph to check.
    if (c.latinGlyph != 99) {
      EXPECT_EQ(GlyphAt(t, c.latinGlyph)->font, kFontLatin) << c.text;
    }
    EXPECT_EQ(GlyphAt(t, c.arabicGlyph)->font, kFontArabic) << c.text;
  }
}

// Byte ranges of the space-separated words of text.
std::vector<std::pair<uint32_t, uint32_t>> Words(std::string_view text) {
  std::vector<std::pair<uint32_t, uint32_t>> words;
  size_t i = 0;
  while (i < text.size()) {
    // With no space left, find returns npos and min turns it into the end of the text. "Run fast"
    // gives 0 to 3 and 4 to 8.
    const size_t end = std::min(text.find(' ', i), text.size());
    // Two spaces in a row would give an empty range, which is left out.
    if (end > i) words.emplace_back(static_cast<uint32_t>(i), static_cast<uint32_t>(end));
    i = end + 1;
  }
  return words;
}

TEST_F(TextShapeTest, WrappingBreaksBetweenWordsOnly) {
  for (const std::string_view text : {std::string_view("Run fast and collect every coin on the track"),
                                      std::string_view("اجمع العملات واقفز فوق القطارات بسرعة")}) {
    const float full = Engine().Shape(text, Style()).width;
    // At 40% of the full width two lines hold at most 80% of it, so at least three are needed.
    const float maxWidth = full * 0.4f;
    const ShapedText t = Engine().Shape(text, Style(32.0f, maxWidth));
    EXPECT_GE(t.lines.size(), 3u) << text;
    EXPECT_FALSE(t.truncated);
    // Starts below zero so that a first line at top 0 passes.
    float previousTop = -1.0f;
    for (const TextLine& line : t.lines) {
      EXPECT_LE(line.width, maxWidth + 0.01f) << text;
      EXPECT_GT(line.top, previousTop);
      previousTop = line.top;
      if (line.rtl) {
        EXPECT_NEAR(line.x + line.width, maxWidth, 0.01f) << "natural alignment of a right-to-left line";
      }
    }
    // The height reaches one line step below the top of the last line.
    EXPECT_NEAR(t.height, t.lines.back().top + (t.lines[1].top - t.lines[0].top), 0.01f);
    EXPECT_EQ(t.lines.front().textBegin, 0u);
    EXPECT_EQ(t.lines.back().textEnd, text.size());
    for (const auto& [begin, end] : Words(text)) {
      // Collects the lines on which the word's glyphs landed. Two entries mean the word was split,
      // none that it was lost.
      std::set<uint32_t> linesOfWord;
      for (const PositionedGlyph& g : t.glyphs) {
        if (g.cluster >= begin && g.cluster < end) linesOfWord.insert(g.line);
      }
      EXPECT_EQ(linesOfWord.size(), 1u) << "word at byte " << begin << " of " << text;
    }
    // Three lines have two breaks and so two glyphs fewer than the unwrapped text.
    EXPECT_EQ(t.glyphs.size(), Engine().Shape(text, Style()).glyphs.size() - (t.lines.size() - 1))
        << "every letter is shown once; only the space at each break is dropped";
  }
}

// Without spaces to break at, a word has to be split, but not inside a cluster.
TEST_F(TextShapeTest, WordWiderThanTheBoxBreaksBetweenClusters) {
  // "لا" repeated: each lam-alef is one cluster of two characters, which must stay whole.
  for (const std::string_view text : {std::string_view("لالالالالالالالا"), std::string_view("Supercalifragilistic")}) {
    const float maxWidth = 60.0f;
    const ShapedText t = Engine().Shape(text, Style(32.0f, maxWidth));
    EXPECT_GT(t.lines.size(), 1u) << text;
    size_t glyphs = 0;
    for (const TextLine& line : t.lines) {
      ASSERT_GT(line.glyphCount, 0u);
      glyphs += line.glyphCount;
      EXPECT_LE(line.width, maxWidth + 0.01f);
      bool startsACluster = false;
      // Searches the whole line, because in right-to-left text the glyph at `textBegin` is at the
      // right end and not first in the array. A break inside a lam-alef would start the line at a
      // byte that has no glyph.
      for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
        startsACluster = startsACluster || t.glyphs[g].cluster == line.textBegin;
      }
      EXPECT_TRUE(startsACluster) << "line starting at byte " << line.textBegin << " of " << text;
    }
    // These texts have no spaces, so unlike wrapping between words nothing may be dropped.
    EXPECT_EQ(glyphs, Engine().Shape(text, Style()).glyphs.size());
  }
}

TEST_F(TextShapeTest, ParagraphsAndMaxLines) {
  // Bytes: "Top" 0 to 2, line feeds at 3 and 4, the Arabic word 5 to 12, the carriage return at
  // 13, the line feed at 14 and "End" from 15. The second line feed makes an empty line, and each
  // paragraph finds its own direction.
  const ShapedText paragraphs = Engine().Shape("Top\n\nالعب\r\nEnd", Style());
  ASSERT_EQ(paragraphs.lines.size(), 4u);
  EXPECT_EQ(paragraphs.lines[1].glyphCount, 0u);
  EXPECT_FALSE(paragraphs.lines[0].rtl);
  EXPECT_TRUE(paragraphs.lines[2].rtl);
  EXPECT_NE(GlyphAt(paragraphs, 5), nullptr) << "clusters count bytes of the whole string";
  EXPECT_EQ(paragraphs.lines[2].textEnd, 13u) << "the carriage return is not part of the line";
  EXPECT_NE(GlyphAt(paragraphs, 15), nullptr);
  const float spacing = paragraphs.lines[1].top - paragraphs.lines[0].top;
  EXPECT_GT(spacing, 32.0f);
  for (size_t i = 1; i < paragraphs.lines.size(); ++i) {
    EXPECT_NEAR(paragraphs.lines[i].top - paragraphs.lines[i - 1].top, spacing, 0.01f) << "even lines with mixed scripts";
  }
  EXPECT_NEAR(paragraphs.height, spacing * 4, 0.01f);

  struct Case {
    std::string_view text;
    float maxWidth;
    int maxLines;
    size_t lines;
    bool truncated;
  };
  // A width of 0 means no wrapping. The third and fourth cases differ in the last line feed alone:
  // it opens an empty third line, which the limit of two cuts off, and that counts as truncated.
  const Case cases[] = {
      {"one two three four five six seven", 120.0f, 2, 2, true},
      {"one\ntwo\nthree", 0.0f, 2, 2, true},
      {"one\ntwo\n", 0.0f, 2, 2, true},
      {"one\ntwo", 0.0f, 2, 2, false},
      {"one two", 0.0f, 1, 1, false},
  };
  for (const Case& c : cases) {
    const ShapedText t = Engine().Shape(c.text, Style(32.0f, c.maxWidth, c.maxLines));
    EXPECT_EQ(t.lines.size(), c.lines) << c.text;
    EXPECT_EQ(t.truncated, c.truncated) << c.text;
    for (const PositionedGlyph& g : t.glyphs) EXPECT_LT(g.line, t.lines.size());
    // The height must leave room for the part of the last line below its baseline, also after a
    // cut.
    EXPECT_GE(t.height, t.lines.back().baseline + t.lines.back().descent - 0.01f) << c.text;
  }
}

TEST_F(TextShapeTest, EmptyAndMalformedInput) {
  const ShapedText empty = Engine().Shape("", Style());
  ASSERT_EQ(empty.lines.size(), 1u);
  EXPECT_TRUE(empty.glyphs.empty());
  EXPECT_GT(empty.height, 0.0f) << "an empty label keeps its line height";

  // Eight bytes: two stray ones, a space, "ok" at 3 and 4, a space and two bytes of an unfinished
  // three-byte sequence. The damage must not shift the clusters, so "o" is still found at 3.
  const std::string broken = "\xff\xfe ok \xe2\x82";  // stray bytes and a cut-off sequence
  const ShapedText t = Engine().Shape(broken, Style());
  ASSERT_FALSE(t.glyphs.empty());
  for (const PositionedGlyph& g : t.glyphs) EXPECT_LT(g.cluster, broken.size());
  EXPECT_NE(GlyphAt(t, 3), nullptr);

  // NaN needs its own case because each ordered comparison with it is false: a plain `size <= 0`
  // test would let it through.
  for (const float size : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_TRUE(Engine().Shape("Play", Style(size)).glyphs.empty()) << size;
  }
}

}  // namespace
}  // namespace lr
