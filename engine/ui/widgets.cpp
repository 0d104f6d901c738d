// The widget components' own operations: what they do without the interface stage.

#include <algorithm>
#include <cmath>

#include "engine/core/world_impl.h"
#include "engine/render/ui_draw.h"
#include "engine/text/utf8.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace lr {

// Tells the owner's world that its interface needs another look; a component with no host is
// passed over.
void NoteLayoutChange(const Component& owner) {
  if (World::Impl* host = HostAccess::HostOf(owner)) host->InterfaceChanged();
}

// ---- Picture ------------------------------------------------------------------------------

int Picture::width() const { return pixels_ ? pixels_->width : 0; }
int Picture::height() const { return pixels_ ? pixels_->height : 0; }

// ---- Canvas -------------------------------------------------------------------------------

float Canvas::ScaleFor(const Screen& screen) const {
  // At least 1, so a screen not yet sized gives positive ratios and log2 below never sees zero.
  const float w = static_cast<float>(std::max(screen.width, 1));
  const float h = static_cast<float>(std::max(screen.height, 1));
  // A reference side of zero or less takes no part: its ratio is 1.
  const float byWidth = referenceSize.x > 0.0f ? w / referenceSize.x : 1.0f;
  const float byHeight = referenceSize.y > 0.0f ? h / referenceSize.y : 1.0f;
  float scale = 1.0f;
  switch (scaling.value()) {
    case CanvasScaling::ConstantPixelSize: scale = scaleFactor; break;
    case CanvasScaling::ScaleWithWidth: scale = byWidth; break;
    case CanvasScaling::ScaleWithHeight: scale = byHeight; break;
    case CanvasScaling::MatchWidthOrHeight: {
      // Geometric, so a screen twice as wide and half as tall as the reference keeps scale 1 at 0.5.
      const float t = Clamp01(match.value());
      // The mean is taken on logarithms: ratios 4 and 1 at match 0.5 give exp2(2 * 0.5 + 0 * 0.5)
      // = 2, not 2.5.
      scale = std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
      break;
    }
    // The smaller ratio keeps the canvas at least as large as the reference both ways: 1080x1920
    // on a 1080x2400 screen gives 1 and 1.25, so scale 1 and a canvas of 1080x2400.
    case CanvasScaling::Expand: scale = std::min(byWidth, byHeight); break;
  }
  // NaN, infinite, negative and near-zero scales all become 1, which lets SizeFor divide by the
  // result unchecked.
  return std::isfinite(scale) && scale > 1e-4f ? scale : 1.0f;
}

// The screen in canvas units. The real screen size is divided, not the clamped one, so an empty
// screen gives an empty canvas.
Vec2 Canvas::SizeFor(const Screen& screen) const {
  return Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / ScaleFor(screen);
}

// ---- Widget -------------------------------------------------------------------------------

void Widget::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchor;
  anchorMax = anchor;
  pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void Widget::Stretch(float left, float bottom, float right, float top) {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  pivot = Vec2(0.5f);
  // The pivot sits midway between the margins; the size shrinks by both.
  anchoredPosition = Vec2((left - right) * 0.5f, (bottom - top) * 0.5f);
  // Margins of 10 on the left and 30 on the right give x = -10 and a width change of -40.
  sizeDelta = Vec2(-(left + right), -(bottom + top));
}

bool Widget::SetAnimatedProperty(AnimatedProperty property, float value) {
  Transform& t = transform();
  switch (property) {
    case AnimatedProperty::PositionX: anchoredPosition = Vec2(value, anchoredPosition.y); return true;
    case AnimatedProperty::PositionY: anchoredPosition = Vec2(anchoredPosition.x, value); return true;
    case AnimatedProperty::Rotation: {
      // Only z turns; x and y are read back and written again so the animation leaves them as they
      // were.
      const Vec3 e = t.localEulerAngles();
      t.SetLocalEulerAngles({e.x, e.y, value});
      return true;
    }
    case AnimatedProperty::ScaleX: {
      const Vec3 s = t.localScale();
      t.SetLocalScale({value, s.y, s.z});
      return true;
    }
    case AnimatedProperty::ScaleY: {
      const Vec3 s = t.localScale();
      t.SetLocalScale({s.x, value, s.z});
      return true;
    }
    // False reports the property as not taken; a plain widget has no colour or fill to set here.
    case AnimatedProperty::Alpha:
    case AnimatedProperty::Fill: return false;
  }
  return false;
}

// ---- Label and its shaper -----------------------------------------------------------------

bool Label::SetAnimatedProperty(AnimatedProperty property, float value) {
  if (property != AnimatedProperty::Alpha) return false;
  colour.w = Clamp01(value);
  return true;
}

// Works on decoded code points, since the ranges below mean nothing for single UTF-8 bytes. One
// match is enough, and empty text has none.
bool ArabicShaper::HasArabic(std::string_view utf8) {
  for (const char32_t c : text_detail::DecodeUtf8(utf8).codePoints) {
    // Unicode's Arabic, Supplement and Extended-A blocks, then the two blocks of presentation
    // forms.
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
      return true;
  }
  return false;
}

void ArabicShaper::Refresh() {
  // Remembered first, so OnFrame stays quiet until the text differs again.
  given_ = text;
  Label* label = gameObject().GetComponent<Label>();
  if (!label) return;
  label->text = text;
  // A line that opens with Latin or digits ("3 مفاتيح") still reads from the right.
  label->direction = HasArabic(text) ? LabelDirection::RightToLeft : LabelDirection::Auto;
}

// Compares each frame, so code may assign the text directly without calling Refresh.
void ArabicShaper::OnFrame() {
  if (text != given_) Refresh();
}

// ---- Image, Slider, Panel -----------------------------------------------------------------

bool Image::SetAnimatedProperty(AnimatedProperty property, float value) {
  if (property == AnimatedProperty::Alpha) {
    colour.w = Clamp01(value);
    return true;
  }
  if (property == AnimatedProperty::Fill) {
    fillAmount = Clamp01(value);
    return true;
  }
  return false;
}

// The value follows a falling maximum: 80 under a new maximum of 50 becomes 50, and raising the
// maximum later does not bring 80 back. A maximum that is not finite counts as 0.
void Slider::SetMaxValue(float max) {
  maxValue_ = std::isfinite(max) ? std::max(0.0f, max) : 0.0f;
  value_ = Clamp(value_, 0.0f, maxValue_);
}

// Anything not finite becomes 0, even positive infinity, which does not mean full.
void Slider::SetValue(float value) { value_ = std::isfinite(value) ? Clamp(value, 0.0f, maxValue_) : 0.0f; }

// An empty range reads as 0 instead of dividing by zero.
float Slider::normalizedValue() const { return maxValue_ > 0.0f ? value_ / maxValue_ : 0.0f; }

bool Slider::SetAnimatedProperty(AnimatedProperty property, float value) {
  if (property == AnimatedProperty::Fill) {
    // Fill is a share of the range: 0.25 with a maximum of 80 sets 20.
    SetValue(Clamp01(value) * maxValue_);
    return true;
  }
  if (property == AnimatedProperty::Alpha) {
    alpha = Clamp01(value);
    return true;
  }
  return false;
}

bool Panel::SetAnimatedProperty(AnimatedProperty property, float value) {
  if (property != AnimatedProperty::Alpha) return false;
  colour.w = Clamp01(value);
  return true;
}

// ---- Button, ScrollView -------------------------------------------------------------------

Vec4 Button::tint() const {
  // Checked before the press, so a button disabled while held shows the disabled tint.
  if (!clickable()) return disabledTint;
  return pressed_ ? pressedTint : normalTint;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  // Only a request is stored, with a flag to mark it and a layout change to get it noticed;
  // nothing scrolls here. A second call before it is taken replaces the first.
  request_ = glm::clamp(position, Vec2(0.0f), Vec2(1.0f));
  hasRequest_ = true;
  NoteLayoutChange(*this);
}

}  // namespace lr
