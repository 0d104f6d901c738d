#pragma once
// The primary pointer (touch, mouse, or what keys, gamepad, console and bot turn into
// pointer moves) and the screen. Positions are in screen pixels, origin bottom left, y up.

#include <deque>
#include <vector>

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
  std::vector<PointerEvent> TakeHeldBack();             // the window's events since the last call

 private:
  void Apply(const PointerEvent& event);

  PointerState pointer_;
  std::vector<PointerEvent> pending_;
  std::deque<PointerEvent> script_;
  std::vector<PointerEvent> applied_;
  std::vector<PointerEvent> replayFrame_;
  std::vector<PointerEvent> heldBack_;
  bool takenByUi_ = false;
  bool replaying_ = false;
};

// The pointer track of a swipe: a drag from the screen centre, a fifth of the screen width
// long, over three frames, released on the fourth. Keys, gamepad, console and bot all use it.
std::vector<PointerEvent> SwipeTrack(SwipeDirection direction, const Screen& screen);
// A press and release at a point (two frames).
std::vector<PointerEvent> TapTrack(Vec2 position);
// Two taps at a point, the second starting `gapSeconds` after the first, at `framesPerSecond`.
std::vector<PointerEvent> DoubleTapTrack(Vec2 position, float gapSeconds, float framesPerSecond);

}  // namespace lr
