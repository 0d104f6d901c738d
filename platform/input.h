#pragma once
// The primary pointer (touch, mouse, or what keys, gamepad, console and bot turn into
// pointer moves) and the screen. Positions are in screen pixels, origin bottom left, y up.

#include <deque>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/math.h"

namespace lr {

struct Screen {
  int width = 1080;
  int height = 1920;
  float dpi = 160.0f;
  // Margins kept clear of notches and rounded corners, in pixels.
  float safeLeft = 0.0f, safeRight = 0.0f, safeTop = 0.0f, safeBottom = 0.0f;
  // The player's text size: every label is drawn this much larger (1 to 2), as far as its
  // rect holds the text, and never smaller than its own size.
  float textScale = 1.0f;

  bool operator==(const Screen&) const = default;
};

// The pointer as the game reads it during one frame.
struct PointerState {
  Vec2 position{0.0f};
  bool pressed = false;   // went down this frame
  bool released = false;  // came up this frame
  bool held = false;      // is down
};

enum class PointerAction { None, Down, Move, Up };

struct PointerEvent {
  PointerAction action = PointerAction::None;
  Vec2 position{0.0f};
};

enum class SwipeDirection { Up, Down, Left, Right };

class Input {
 public:
  const PointerState& pointer() const { return pointer_; }

  // ---- Keys and gamepad buttons (platform/controls.h names them) ----
  // The presses that reached the game this frame, in order. The interface takes them for a
  // menu's focus while one is up; otherwise the bindings make them the game's moves.
  const std::vector<std::string>& keys() const { return keys_; }
  void PushKey(std::string name);  // from the window or the console: applies at the next frame
  // While capturing, the presses are left for the one who asked (a "press a key" prompt):
  // no focus moves and no moves are made.
  bool capturingKeys() const { return capturing_; }
  void SetCapturingKeys(bool capturing) { capturing_ = capturing; }
  ControlBindings& bindings() { return bindings_; }
  const ControlBindings& bindings() const { return bindings_; }
  float framesPerSecond = 60.0f;  // for the double tap's gap in frames

  // The interface took this frame's press (a button was hit): game input leaves it alone
  // until the pointer is released.
  bool pointerTakenByUi() const { return takenByUi_; }
  void TakePointerForUi() { takenByUi_ = true; }

  // ---- Feeding the pointer (engine side) ----
  void Push(PointerEvent event);                        // from a window: applies at the next frame
  void Script(const std::vector<PointerEvent>& frames);  // one event a frame, from the next frame on
  bool scripted() const { return !script_.empty(); }
  void BeginFrame();                                    // makes the next frame's state

  // ---- Recording and replay ----
  // The events the last BeginFrame applied, in order: all that reached the game this frame
  // from the window, the console, the bot or a replay.
  const std::vector<PointerEvent>& appliedThisFrame() const { return applied_; }
  // While replaying, BeginFrame applies only what Replay handed it for the frame; what the
  // window, the console or the bot feed is dropped (the window's events stay readable in
  // heldBack(), for controls drawn over a replay).
  void SetReplaying(bool replaying);
  bool replaying() const { return replaying_; }
  void Replay(std::vector<PointerEvent> frame);         // the next frame's events
  void ReplayKeys(std::vector<std::string> keys);       // and its key presses
  std::vector<PointerEvent> TakeHeldBack();             // the window's events since the last call

 private:
  void Apply(const PointerEvent& event);

  PointerState pointer_;
  std::vector<PointerEvent> pending_;
  std::deque<PointerEvent> script_;
  std::vector<PointerEvent> applied_;
  std::vector<PointerEvent> replayFrame_;
  std::vector<std::string> replayKeys_;
  std::vector<PointerEvent> heldBack_;
  std::vector<std::string> pendingKeys_;
  std::vector<std::string> keys_;
  ControlBindings bindings_ = ControlBindings::Defaults();
  bool capturing_ = false;
  bool takenByUi_ = false;
  bool replaying_ = false;
};

// The pointer track of a swipe: a drag from the screen centre, a fifth of the screen width
// long, over three frames, released on the fourth. Keys, gamepad, console and bot all use it.
std::vector<PointerEvent> SwipeTrack(SwipeDirection direction, const Screen& screen);
// The pointer track a control makes in a run: the four swipes, and the board's double tap at
// the screen's centre; none for pause (the game's pause button takes it).
std::vector<PointerEvent> ControlTrack(Control control, const Screen& screen, float framesPerSecond);
inline constexpr float kDoubleTapGapSeconds = 0.1f;
// A press and release at a point (two frames).
std::vector<PointerEvent> TapTrack(Vec2 position);
// Two taps at a point, the second starting `gapSeconds` after the first, at `framesPerSecond`.
std::vector<PointerEvent> DoubleTapTrack(Vec2 position, float gapSeconds, float framesPerSecond);

}  // namespace lr
