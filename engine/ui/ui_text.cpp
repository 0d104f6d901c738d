/*
 * Shapes label text, caches the result on each label and turns it into triangles over a glyph
 * atlas picture. Lay comes first and reshapes only when an input changed; Triangles then places
 * its quads in the widget's rect. SyncAtlasPicture follows once the labels are laid out, to copy
 * new glyphs into the picture. Shaping works in pixels and widgets in layout units, so perUnit,
 * pixels to a unit, converts between them throughout. MakeTextPicture stands apart and renders a
 * text into a picture of its own.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/ui_access.h"

namespace lr {

namespace {

Alignment ToEngine(LabelAlign a) {
  switch (a) {
    case LabelAlign::Natural: return Alignment::Natural;
    case LabelAlign::Left: return Alignment::Left;
    case LabelAlign::Centre: return Alignment::Centre;
    case LabelAlign::Right: return Alignment::Right;
  }
  return Alignment::Natural;
}

TextDirection ToEngine(LabelDirection d) {
  switch (d) {
    case LabelDirection::Auto: return TextDirection::Auto;
    case LabelDirection::LeftToRight: return TextDirection::LeftToRight;
    case LabelDirection::RightToLeft: return TextDirection::RightToLeft;
  }
  return TextDirection::Auto;
}

}  // namespace

// One byte a pixel, which is why SyncAtlasPicture sizes rgba as width times height, without a
// factor of four.
UiText::UiText(TextEngine& engine) : engine_(engine) { atlas_.alphaOnly = true; }

std::uint64_t UiText::atlasResets() const { return engine_.Atlas().Resets(); }

namespace {

// Five halvings narrow the range to 1/32: between 20 and 40 the result is within 0.625 of the
// limit.
constexpr int kFitHalvings = 5;  // tries between the label's own size and the wanted one

// Quarter-pixel steps, so a widget that is scaled a little every frame does not fill the
// atlas with glyphs of every size.
float PixelSizeFor(float size, float pixelsPerUnit) { return std::max(1.0f, std::round(size * pixelsPerUnit * 4.0f) / 4.0f); }

// Compares in pixels, with half a pixel of slack for rounding. Size 20 drawn at 40 pixels has 2
// pixels a unit, so a room 100 wide takes up to 200.5. Text cut short by the line limit does not
// fit.
bool Fits(const LabelLayout& l) {
  const float perUnit = l.pixelSize / l.drawnSize;
  return !l.shaped.truncated && l.shaped.contentWidth <= l.room.x * perUnit + 0.5f &&
         l.shaped.height <= l.room.y * perUnit + 0.5f;
}

}  // namespace

// Lay must have set room and pixelsPerUnit first. The pixel size is rounded, so perUnit is taken
// from the rounded one: size 10 at 1.33 pixels a unit becomes 13.25, and a room of 200 wraps at
// 265 pixels.
void UiText::ShapeAt(LabelLayout& l, const Label& label, float size) {
  l.drawnSize = size;
  l.pixelSize = PixelSizeFor(size, l.pixelsPerUnit);
  const float perUnit = l.pixelSize / size;
  l.maxWidth = label.wrap ? std::max(0.0f, l.room.x) * perUnit : 0.0f;
  TextStyle style;
  style.pixelSize = l.pixelSize;
  style.maxWidth = l.maxWidth;
  style.maxLines = std::max(0, label.maxLines);
  style.alignment = ToEngine(label.alignment);
  style.direction = ToEngine(label.direction);
  style.lineSpacing = label.lineSpacing;
  l.shaped = engine_.Shape(label.text, style);
  // A count the atlas does not reach, so Lay makes new quads for the new shape.
  l.atlasResets = ~0ull;
}

const LabelLayout* UiText::Lay(Label& label, const UiRect& rect, float pixelsPerUnit, float textScale) {
  const float wanted = label.fontSize * pixelsPerUnit;
  // Written as a negated test so that a NaN font size is refused too.
  if (label.text.empty() || !(label.fontSize > 0.0f) || !std::isfinite(wanted)) {
    UiAccess::SetLineCount(label, 0);
    UiAccess::SetDrawn(label, 0.0f, Vec2(0.0f));
    return nullptr;
  }
  const float scale = std::isfinite(textScale) ? std::clamp(textScale, 1.0f, 2.0f) : 1.0f;
  const float wantedSize = label.fontSize * scale;
  // At the label's own size only the wrap width matters; a larger one must fit the whole rect.
  const Vec2 room = scale > 1.0f ? rect.size() : Vec2(label.wrap ? rect.size().x : 0.0f, 0.0f);

  std::shared_ptr<LabelLayout>& slot = UiAccess::layout(label);
  if (!slot) slot = std::make_shared<LabelLayout>();
  LabelLayout& l = *slot;
  // Everything ShapeAt reads from the label must be compared and copied here; a setting left out
  // would keep showing the old shape.
  if (l.text != label.text || l.wantedSize != wantedSize || l.room != room || l.pixelsPerUnit != pixelsPerUnit ||
      l.maxLines != label.maxLines || l.wrap != label.wrap || l.alignment != label.alignment ||
      l.direction != label.direction || l.lineSpacing != label.lineSpacing) {
    l.text = label.text;
    l.wantedSize = wantedSize;
    l.room = room;
    l.pixelsPerUnit = pixelsPerUnit;
    l.maxLines = label.maxLines;
    l.wrap = label.wrap;
    l.alignment = label.alignment;
    l.direction = label.direction;
    l.lineSpacing = label.lineSpacing;
    ShapeAt(l, label, wantedSize);
    if (scale > 1.0f && !Fits(l)) {
      // The largest size between the label's own and the wanted one that still fits.
      float fits = label.fontSize, tooBig = wantedSize;
      for (int i = 0; i < kFitHalvings; ++i) {
        const float middle = (fits + tooBig) * 0.5f;
        ShapeAt(l, label, middle);
        (Fits(l) ? fits : tooBig) = middle;
      }
      // The last try may have been one that was too big.
      if (l.drawnSize != fits) ShapeAt(l, label, fits);
    }
  }
  // Quads hold places in the atlas, so they go stale when it starts over even though the shape is
  // unchanged.
  if (l.atlasResets != engine_.Atlas().Resets()) {
    l.quads = engine_.LayoutQuads(l.shaped, {0.0f, 0.0f});
    l.atlasResets = engine_.Atlas().Resets();  // after: laying out may have refilled the atlas
  }
  const float perUnit = l.pixelSize / l.drawnSize;
  UiAccess::SetLineCount(label, static_cast<int>(l.shaped.lines.size()));
  UiAccess::SetDrawn(label, l.drawnSize, Vec2(l.shaped.contentWidth, l.shaped.height) / perUnit);
  return &l;
}

// Appends to out, which the caller clears. Quads are in pixels from the text box's top left with y
// down; the widget's frame has y up, hence the negated y.
void UiText::Triangles(const LabelLayout& layout, const Label& label, const UiRect& rect, std::vector<FillVertex>& out) {
  const ShapedText& s = layout.shaped;
  if (s.pixelSize <= 0.0f || layout.drawnSize <= 0.0f) return;
  const float perUnit = s.pixelSize / layout.drawnSize;
  const Vec2 box{s.width / perUnit, s.height / perUnit};
  // Negative when the text is larger than the rect: a box of 140 centred in 100 starts at -20 and
  // spills over both sides equally.
  const Vec2 room = rect.size() - box;
  float x = 0.0f;
  if (layout.maxWidth <= 0.0f) {
    // An unwrapped box is as wide as its widest line: place the box itself.
    LabelAlign a = label.alignment;
    if (a == LabelAlign::Natural) a = (!s.lines.empty() && s.lines[0].rtl) ? LabelAlign::Right : LabelAlign::Left;
    if (a == LabelAlign::Right) x = room.x;
    if (a == LabelAlign::Centre) x = room.x * 0.5f;
  }
  float down = 0.0f;
  if (label.verticalAlignment == LabelVerticalAlign::Middle) down = room.y * 0.5f;
  if (label.verticalAlignment == LabelVerticalAlign::Bottom) down = room.y;
  const Vec2 topLeft{rect.min.x + x, rect.max.y - down};
  for (const GlyphQuad& q : layout.quads) {
    const Vec2 p0 = topLeft + Vec2(q.x0, -q.y0) / perUnit;  // top left
    const Vec2 p1 = topLeft + Vec2(q.x1, -q.y1) / perUnit;  // bottom right
    // v is flipped because the picture's rows run bottom to top: 0.25 in the atlas is 0.75 here.
    const FillVertex tl{p0, {q.u0, 1.0f - q.v0}}, br{p1, {q.u1, 1.0f - q.v1}};
    const FillVertex bl{{p0.x, p1.y}, {q.u0, 1.0f - q.v1}}, tr{{p1.x, p0.y}, {q.u1, 1.0f - q.v0}};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
  }
}

void UiText::SyncAtlasPicture() {
  GlyphAtlas& a = engine_.Atlas();
  const int w = a.Width(), h = a.Height();
  // A new size empties the picture, and the impossible reset count makes the copy below take the
  // whole atlas.
  if (atlas_.width != w || atlas_.height != h) {
    atlas_.width = w;
    atlas_.height = h;
    atlas_.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    syncedResets_ = ~0ull;
  }
  AtlasRect dirty = a.DirtyRect();
  if (a.Resets() != syncedResets_) dirty = AtlasRect{0, 0, w, h};
  if (dirty.Empty()) return;
  const std::span<const uint8_t> pixels = a.Pixels();
  // The atlas runs top to bottom, pictures bottom to top.
  for (int y = dirty.y0; y < dirty.y1; ++y) {
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(y) * w + dirty.x0;
    std::copy(from, from + (dirty.x1 - dirty.x0),
              atlas_.rgba.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w + dirty.x0);
  }
  // Only after the copy, which goes by the dirty area. With nothing dirty the function has already
  // returned, and version stays the same.
  a.MarkUploaded();
  syncedResets_ = a.Resets();
  ++atlas_.version;
}

Picture MakeTextPicture(TextEngine& engine, std::string_view text, float pixelSize, Vec4 colour) {
  TextStyle style;
  style.pixelSize = pixelSize;
  const TextImage image = engine.RenderToImage(engine.Shape(text, style), colour);
  if (image.width <= 0 || image.height <= 0) return Picture();
  auto picture = std::make_shared<UiPicture>();
  picture->width = image.width;
  picture->height = image.height;
  picture->rgba.resize(image.rgba.size());
  // Four bytes a pixel here, unlike the atlas. Rows are turned over as well: of three, row 0 goes
  // to row 2.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                picture->rgba.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
  return Picture(std::move(picture));
}

}  // namespace lr
