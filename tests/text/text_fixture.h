#pragma once
// One engine for a whole suite: loading the fonts is the slow part of each test.

#include "engine/text/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lr {

class TextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    engine_ = TextEngine::Create(&error);
    ASSERT_NE(engine_, nullptr) << error;
  }
  static void TearDownTestSuite() { engine_.reset(); }

  static TextEngine& Engine() { return *engine_; }
  static TextStyle Style(float pixelSize = 32.0f, float maxWidth = 0.0f, int maxLines = 0) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.maxWidth = maxWidth;
    style.maxLines = maxLines;
    return style;
  }

 private:
  inline static std::unique_ptr<TextEngine> engine_;
};

// The glyph showing the character at byte offset `cluster`, or nullptr.
inline const PositionedGlyph* GlyphAt(const ShapedText& text, uint32_t cluster) {
  for (const PositionedGlyph& g : text.glyphs) {
    if (g.cluster == cluster) return &g;
  }
  return nullptr;
}

}  // namespace lr
