#pragma once
// Interface widgets: components on the objects below a Canvas, laid out in screen pixels
// (origin bottom left, y up) and drawn over the 3D scene in tree order (a parent before its
// children, children in order; later is on top).
//
// A Canvas sits on a root object. Each object below it is placed against its parent's rect
// by its Widget; the layout writes the result into the object's transform: its position is
// the widget's pivot, in pixels on screen. (An object without a Widget keeps its transform
// and spans its parent's rect.) The transform's rotation about z and its x/y scale turn and
// scale the widget and everything below it.
// Hiding an object hides its widget and the subtree. Label, Image, Slider and Panel draw the
// object's rect; Button and ScrollView take the pointer. The engine's interface stage lays
// out, handles the pointer and builds the drawing each frame; it lays out again only after
// something it lays out changed: the values that place widgets (LayoutValue below) say so
// when written, and the objects below a canvas when they are shown, hidden, moved,
// parented, given components or destroyed.
//
// Each animated property belongs to one component of an object: PositionX/Y, Rotation and
// ScaleX/Y to the Widget; Alpha to the object's graphic; Fill to an Image or a Slider.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/animated.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ref.h"
#include "platform/ui_picture.h"

namespace lr {

struct Screen;
struct UiAccess;     // engine side: reads and writes the layout results
struct LabelLayout;  // engine side: a label's shaped text, kept between frames

// A rectangle, min bottom left, max top right.
struct UiRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 centre() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// ---- Values the layout reads ------------------------------------------------------------

// Tells the interface that something it lays out changed; nothing for a component on no object.
void NoteLayoutChange(const Component& owner);

// A value of a widget component that places widgets. It reads as the value; writing it (whole:
// `widget.anchorMin = {0, 1}`) tells the interface to lay out again when the value differs.
template <class T>
class LayoutValue {
 public:
  LayoutValue(Component& owner, T value) : owner_(owner), value_(std::move(value)) {}
  LayoutValue(const LayoutValue&) = delete;
  LayoutValue& operator=(const LayoutValue& other) { return *this = other.value_; }
  LayoutValue& operator=(const T& value) {
    if (!Same(value_, value)) {
      value_ = value;
      NoteLayoutChange(owner_);
    }
    return *this;
  }

  const T& value() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT: reads as the value
  auto get() const
    requires requires(const T& t) { t.get(); }
  {
    return value_.get();  // a Ref's target
  }

 private:
  static bool Same(const T& a, const T& b) {
    if constexpr (requires { a.get(); })
      return a.get() == b.get();  // a Ref: the same target
    else
      return a == b;
  }

  Component& owner_;
  T value_;
};

// A vector that places widgets: its x and y read as a Vec2's (`widget.pivot.x`), and it is
// written whole, so no write of one of them goes unseen.
class LayoutVec2 : public LayoutValue<Vec2> {
 public:
  LayoutVec2(Component& owner, Vec2 value) : LayoutValue(owner, value) {}
  using LayoutValue::operator=;
  LayoutVec2& operator=(const LayoutVec2& other) {
    LayoutValue::operator=(other.value());
    return *this;
  }

  const float& x = value().x;
  const float& y = value().y;
};

// ---- Canvas -----------------------------------------------------------------------------

// How layout units become pixels, so one layout holds on phones from 9:16 to 9:21 and on
// desktop windows.
enum class CanvasScaling {
  ConstantPixelSize,   // scaleFactor pixels a unit
  ScaleWithWidth,      // screen width / reference width
  ScaleWithHeight,     // screen height / reference height
  MatchWidthOrHeight,  // between the two (geometric), by `match`
  Expand,              // the smaller of the two: the whole reference layout fits on screen
};

// The root of a widget tree: the whole screen, in layout units. Only on root objects.
class Canvas final : public Component {
 public:
  LayoutValue<CanvasScaling> scaling{*this, CanvasScaling::Expand};
  LayoutVec2 referenceSize{*this, {1080.0f, 1920.0f}};  // the screen the layout is made for, pixels
  LayoutValue<float> match{*this, 0.0f};        // MatchWidthOrHeight: 0 follows the width, 1 the height
  LayoutValue<float> scaleFactor{*this, 1.0f};  // ConstantPixelSize: pixels a unit
  LayoutValue<int> sortOrder{*this, 0};         // canvases draw by this, then scene order; higher is on top

  float ScaleFor(const Screen& screen) const;  // pixels a layout unit on that screen
  Vec2 SizeFor(const Screen& screen) const;    // the screen in layout units
};

// ---- Widget -----------------------------------------------------------------------------

// Where an object sits in its parent's rect. Units are the canvas's layout units.
class Widget final : public Component, public Animated {
 public:
  LayoutVec2 anchorMin{*this, Vec2(0.5f)};  // parent-rect fractions (0..1) the widget's corners hang from
  LayoutVec2 anchorMax{*this, Vec2(0.5f)};
  LayoutVec2 pivot{*this, Vec2(0.5f)};  // own-rect fraction that is the object's position, turned and scaled about
  LayoutVec2 anchoredPosition{*this, Vec2(0.0f)};  // pivot offset from the anchors' reference point
  LayoutVec2 sizeDelta{*this, Vec2(100.0f)};  // size beyond the anchors' span (the size itself when anchors meet)
  LayoutValue<bool> safeArea{*this, false};   // anchor to the parent's rect less the screen's safe-area margins

  void Place(Vec2 anchor, Vec2 position, Vec2 size);  // anchors and pivot at one point of the parent
  void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);  // fill the parent less margins

  UiRect rect() const { return rect_; }              // own rect about the pivot, layout units, as last laid out
  UiRect screenRect() const { return screenRect_; }  // on screen, pixels (bounds when turned), as last laid out
  bool laidOut() const { return laidOut_; }          // has been laid out at least once

  bool SetAnimatedProperty(AnimatedProperty property, float value) override;  // position, rotation, scale

 private:
  friend struct UiAccess;
  UiRect rect_;
  UiRect screenRect_;
  Vec2 placedAt_{0.0f};  // the position the layout last wrote: a move by code since then shifts anchoredPosition
  bool laidOut_ = false;
};

// ---- Label ------------------------------------------------------------------------------

enum class LabelAlign {
  Natural,  // the text's start: left for left-to-right text, right for Arabic
  Left,
  Centre,
  Right,
};
enum class LabelVerticalAlign { Top, Middle, Bottom };
enum class LabelDirection {
  Auto,  // from the text's first letter
  LeftToRight,
  RightToLeft,
};

// Text in the object's rect: shaped (Arabic letters joined), in visual order, wrapped.
class Label final : public Component, public Animated {
 public:
  std::string text;            // UTF-8
  float fontSize = 40.0f;      // em size, layout units
  int maxLines = 0;            // lines kept; 0 = all
  bool wrap = true;            // break lines at the rect's width
  LabelAlign alignment = LabelAlign::Natural;
  LabelVerticalAlign verticalAlignment = LabelVerticalAlign::Middle;
  LabelDirection direction = LabelDirection::Auto;
  float lineSpacing = 1.0f;    // multiplier on the font's line height
  Vec4 colour{1.0f};

  int lineCount() const { return lineCount_; }  // lines shown when last drawn; 0 before
  // As last drawn (0 before): the size it was drawn at, after the screen's text scale, and
  // the text's width (its widest line) and height, in layout units.
  float drawnSize() const { return drawnSize_; }
  Vec2 textExtent() const { return textExtent_; }

  bool SetAnimatedProperty(AnimatedProperty property, float value) override;  // Alpha

 private:
  friend struct UiAccess;
  std::shared_ptr<LabelLayout> layout_;
  int lineCount_ = 0;
  float drawnSize_ = 0.0f;
  Vec2 textExtent_{0.0f};
};

// Hands a label English or Arabic text: Arabic text reads right to left (so natural
// alignment is right) and its letters join. Sits on the label's object.
class ArabicShaper final : public Component {
 public:
  std::string text;  // what the label should show; picked up at the next frame

  void Refresh();    // hands `text` to the label now
  static bool HasArabic(std::string_view utf8);  // any letter of the Arabic script

  void OnFrame() override;  // a changed `text` reaches the label

 private:
  std::string given_;  // what the label was last handed
};

// ---- Image ------------------------------------------------------------------------------

enum class FillMethod {
  None,        // the whole picture
  Horizontal,  // a strip from the origin side (Left or Right)
  Vertical,    // a strip from the origin side (Bottom or Top)
  Radial,      // a sweep about the centre, starting at the origin side's middle
};
enum class FillOrigin { Left, Right, Bottom, Top };

// A picture (or flat colour) over the rect, whole or partly filled.
class Image final : public Component, public Animated {
 public:
  Picture picture;              // empty: a flat rectangle of the colour
  Vec4 colour{1.0f};            // multiplies the picture
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool clockwise = true;        // Radial sweep direction
  float fillAmount = 1.0f;      // 0 to 1

  bool SetAnimatedProperty(AnimatedProperty property, float value) override;  // Alpha, Fill
};

// ---- Slider -----------------------------------------------------------------------------

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar showing value between 0 and maxValue. Drawn while its object is shown, whether the
// component is enabled or not.
class Slider final : public Component, public Animated {
 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  Picture background;               // empty: flat colour
  Picture fill;
  Vec4 backgroundColour{0.0f, 0.0f, 0.0f, 0.45f};
  Vec4 fillColour{1.0f};
  float alpha = 1.0f;               // multiplies both colours
  // A slider the player sets: it takes the keys' focus, and left and right move it by
  // `keyStep` (0: a tenth of the range), telling `onValueChanged`.
  bool interactable = false;
  float keyStep = 0.0f;
  std::function<void(float)> onValueChanged;

  float maxValue() const { return maxValue_; }
  void SetMaxValue(float max);       // the value is held within the new range
  float value() const { return value_; }
  void SetValue(float value);        // held within 0..maxValue
  float normalizedValue() const;     // value / maxValue; 0 when the maximum is 0

  bool SetAnimatedProperty(AnimatedProperty property, float value) override;  // Fill (value share), Alpha

 private:
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
};

// ---- Button -----------------------------------------------------------------------------

// Pressed when the pointer goes down on it, clicked when it comes up still on it. It tints
// the graphics of its own object: darker while pressed, grey and faded when not interactable.
// A button that cannot click still hides the widgets below it from the pointer.
class Button final : public Component {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  Vec4 normalTint{1.0f};
  Vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledTint{0.55f, 0.55f, 0.55f, 0.6f};

  bool clickable() const { return interactable && isActiveAndEnabled(); }  // shown, enabled and interactable
  bool pressed() const { return pressed_; }  // the pointer went down on it and is still held
  Vec4 tint() const;                         // the tint its graphics get now

 private:
  friend struct UiAccess;
  bool pressed_ = false;
};

// ---- Panel ------------------------------------------------------------------------------

// A background picture over the rect. By default it keeps the pointer from the buttons
// under it (not from the game: a swipe that starts on a panel is still a swipe).
class Panel final : public Component, public Animated {
 public:
  Picture picture;  // empty: flat colour
  Vec4 colour{1.0f};
  bool blocksClicks = true;

  bool SetAnimatedProperty(AnimatedProperty property, float value) override;  // Alpha
};

// ---- Focus ----------------------------------------------------------------------------------

// Keys and the gamepad move a focus over what is on screen: every shown, clickable button, every
// interactable slider and every horizontal strip that snaps (a ScrollView with a snap spacing),
// that a press at its centre would reach now (nothing covers it), is focusable. The arrows
// and the d-pad go to the nearest one that way on screen (so in a mirrored layout "right"
// is still the one on the right); Return and the pad's A press the focused button; a
// focused slider or strip moves by left and right instead; Escape and the pad's B press the
// back button of the topmost group that has one. The focus ring shows from the first key on,
// until the pointer is next pressed.
//
// A FocusGroup on an object changes that for what is below it.
class FocusGroup final : public Component {
 public:
  bool skip = false;         // nothing below takes focus (the run's own display: its keys are the run's)
  Ref<GameObject> back;      // a button Escape and the pad's B press while it can be pressed
  Ref<GameObject> first;     // focused first when the group comes up; else the top-left one
  // Left and right call this (-1 left, +1 right on screen) instead of moving the focus,
  // while the group is shown (a 3D choice beside a few buttons).
  std::function<void(int)> sideways;
};

// ---- ScrollView -------------------------------------------------------------------------

// The object's rect is a window onto `content`, a child with a Widget: a drag that starts
// on the window (or on a button in it, once it moves) slides the content, held so that the
// content covers the window. Content outside the window is clipped and cannot be clicked.
// With inertia, let go while moving, the content glides on and slows down; with a snap spacing
// it then comes to rest a whole number of spacings from its start edge (left, or top), so a
// strip of evenly spaced items stops with one of them where the first one started.
class ScrollView final : public Component {
 public:
  LayoutValue<Ref<GameObject>> content{*this, nullptr};
  LayoutValue<bool> horizontal{*this, false};
  LayoutValue<bool> vertical{*this, true};
  bool inertia = false;
  float decelerationRate = 0.135f;  // share of the glide's speed left after one second
  Vec2 snapSpacing{0.0f};           // layout units a side; 0 = rests wherever it stops
  std::function<void(Vec2)> onValueChanged;  // the scroll position changed (a drag, a glide, code, new content)

  Vec2 velocity() const { return velocity_; }  // layout units a second of the drag or the glide

  // 0..1 a side: x 0 = content's left edge at the window's, 1 = its right edge;
  // y 0 = content's bottom edge at the window's, 1 = its top edge. As last laid out.
  Vec2 normalizedPosition() const { return normalized_; }
  void SetNormalizedPosition(Vec2 position);  // applied at the next layout (which it brings about)
  bool dragging() const { return dragging_; }

 private:
  friend struct UiAccess;
  Vec2 normalized_{0.0f, 1.0f};
  Vec2 reported_{0.0f, 1.0f};
  bool hasReported_ = false;
  bool hasRequest_ = false;
  Vec2 request_{0.0f};
  bool dragging_ = false;
  Vec2 velocity_{0.0f};
  const GameObject* reportedContent_ = nullptr;
};

}  // namespace lr
