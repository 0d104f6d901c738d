#pragma once
// The interface stage: lays out every shown canvas, hands the pointer to the widgets and
// builds the draw list the renderer puts over the scene.
//
// It sits in the Interface slot, after the input stage: at the start of each frame it lays
// out (again only when something it lays out changed since, World::Impl::interfaceVersion,
// or the screen did), then a press on a clickable button (or on anything drawn inside one)
// presses it and takes the pointer for the interface (game input leaves that touch alone),
// a release still on it clicks it; a press on a scroll window (or anything inside one that is not a clickable
// button) starts a drag, and so does a press on a button inside a window once it moves
// further than the drag threshold. What was let go while moving glides on (ScrollView).
// Scroll views whose position changed then hear of it.
// Buttons and drags take effect before any frame hook runs.
// Then the keys of the frame (Input::keys): while anything is focusable (ui_focus.h) they move
// and press the focus; otherwise the player's bindings make them the run's moves, as the
// pointer tracks of swipes and the double tap, and pause calls `onPause`. A press by key is
// a tap at the button's centre, so it goes the pointer's way a frame later.

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/ui_draw.h"
#include "engine/text/text.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_text.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace lr {

class UiSystem final : public FrameStage {
 public:
  // `text` may be null: labels are then laid out but never drawn.
  UiSystem(World& world, Input& input, const Screen& screen, TextEngine* text = nullptr);

  // ---- Frame stage ----
  void BeginFrame() override;     // layout, then the pointer: presses, clicks, drags, scroll reports
  void Draw() override;           // rebuilds the draw list while drawing is on
  void SceneUnloaded() override;  // lets go of the pressed button and the drag

  // ---- Drawing ----
  void SetDrawing(bool drawing) { drawing_ = drawing; }  // off at first: Draw leaves the list alone
  bool drawing() const { return drawing_; }
  const UiDrawList& BuildDrawList();                     // lays out and fills the list now
  const UiDrawList& drawList() const { return list_; }   // for the renderer's SetInterface
  const UiPicture* textPicture() const;                  // the glyph atlas labels draw from; null without text

  // ---- Keys ----
  std::function<void()> onPause;            // the bound pause key with no menu up: the game's pause
  GameObject* focused() const;              // the focused widget while the ring shows; else null
  std::vector<GameObject*> FocusOrder();    // what takes focus now, in order (laid out now)

  // ---- Queries ----
  GameObject* PickAt(Vec2 pixel);   // what a press there would reach now: a button, scroll window or blocking panel
  float dragThreshold() const;      // pixels a press on a button in a window moves before it becomes a drag
  long long layoutPasses() const { return layoutPasses_; }  // times it laid the canvases out

 private:
  void Layout();
  void HandlePointer();
  void Press(Vec2 at);
  void Move(Vec2 at);
  void Release(Vec2 at);
  void StartDrag(ScrollView& view, Vec2 at);
  void Slide(Vec2 at);  // the held slider's value follows the pointer along its track
  const LaidOutScroll* FindScroll(const ScrollView* view, const ScreenMap** map) const;
  void ReportScrolls();
  void Glide(float dt);  // what was let go moves on, slows down and comes to rest
  void HandleKeys();
  void MoveFocus(FocusKey key, const std::vector<FocusItem>& items);
  void PressFocus(const std::vector<FocusItem>& items);
  void PressBack();
  void StepStrip(ScrollView& view, int step);
  void Build();
  void DrawFocus(DrawListBuilder& out);
  void DrawWidget(DrawListBuilder& out, const LaidOutWidget& w);

  World& world_;
  Input& input_;
  const Screen& screen_;
  std::unique_ptr<UiText> text_;
  bool drawing_ = false;
  UiDrawList list_;
  // Kept while nothing it lays out changes: laid out at that version of the world's
  // interface and for that screen.
  std::vector<CanvasLayout> layouts_;
  bool laidOut_ = false;
  std::uint64_t laidOutVersion_ = 0;
  Screen laidOutScreen_;
  long long layoutPasses_ = 0;
  // Working room kept between frames, so a steady frame allocates nothing.
  std::vector<Canvas*> canvasOrder_;
  std::vector<FillVertex> scratch_;
  std::vector<FillVertex> fill_;
  FocusScratch focusScratch_;
  std::vector<FocusItem> focusItems_;
  struct ScrollReport {
    Ref<ScrollView> view;
    std::function<void(Vec2)> handler;
    Vec2 position;
  };
  std::vector<ScrollReport> reports_;

  // The pointer's hold.
  Ref<Button> pressed_;
  Vec2 pressAt_{0.0f};
  Ref<ScrollView> dragCandidate_;  // the window around the pressed button
  Ref<ScrollView> drag_;
  Ref<Slider> slide_;              // an interactable slider being set by the pointer
  Vec2 dragFrom_{0.0f};            // press point in the window's frame
  Vec2 dragStartOffset_{0.0f};
  Vec2 lastDragOffset_{0.0f};      // the content's offset at the drag's previous move
  bool scrollMoved_ = false;
  bool clicked_ = false;

  // The keys' focus.
  Ref<GameObject> focus_;
  bool ringShown_ = false;
};

}  // namespace lr
