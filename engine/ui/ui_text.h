#pragma once
// Text for widgets on the text engine: each label's shaped text, kept until the label or its
// size on screen changes; the glyph atlas as a picture the renderer can draw; text drawn
// into pictures.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ui_draw.h"
#include "engine/text/text.h"
#include "engine/ui/draw_builder.h"
#include "platform/ui.h"

namespace lr {

// A label's text laid out for one size on screen. Quads are in the text box's pixels
// (origin top left, y down); `pixelsPerUnit` turns them back into the label's frame.
struct LabelLayout {
  // What it was made from.
  std::string text;
  float wantedSize = 0.0f;   // layout units: the label's size times the text scale
  Vec2 room{0.0f};           // the rect it had to fit in, layout units
  float pixelSize = 0.0f;
  float pixelsPerUnit = 0.0f;
  float drawnSize = 0.0f;    // layout units: what fitted, from the label's size to the wanted one
  float maxWidth = 0.0f;
  int maxLines = 0;
  bool wrap = true;
  LabelAlign alignment = LabelAlign::Natural;
  LabelDirection direction = LabelDirection::Auto;
  float lineSpacing = 1.0f;
  // What came out.
  ShapedText shaped;
  std::vector<GlyphQuad> quads;
  std::uint64_t atlasResets = ~0ull;  // the atlas generation the quads' UVs belong to
};

class UiText {
 public:
  explicit UiText(TextEngine& engine);

  // The label's layout in a rect of its frame drawn at `pixelsPerUnit`; null when it shows
  // nothing. Above 1, `textScale` draws it larger, as large as the rect holds (the label's own
  // size at the least).
  const LabelLayout* Lay(Label& label, const UiRect& rect, float pixelsPerUnit, float textScale = 1.0f);
  // The glyphs of a laid-out label as triangles of its frame, uv over the atlas picture.
  static void Triangles(const LabelLayout& layout, const Label& label, const UiRect& rect, std::vector<FillVertex>& out);

  const UiPicture& atlasPicture() const { return atlas_; }  // one byte a pixel: colour from the vertices
  std::uint64_t atlasResets() const;
  void SyncAtlasPicture();  // copies glyphs added since the last call

 private:
  void ShapeAt(LabelLayout& l, const Label& label, float size);  // at that size in layout units

  TextEngine& engine_;
  UiPicture atlas_;
  std::uint64_t syncedResets_ = ~0ull;
};

// Text drawn into a picture of its own size (one line unless it holds '\n').
Picture MakeTextPicture(TextEngine& engine, std::string_view text, float pixelSize, Vec4 colour);

}  // namespace lr
