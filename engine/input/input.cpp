/*
 * Gathers pointer events and key names between frames and turns them into one frame's pointer
 * state and key list. BeginFrame drains the live queue plus one scripted event or, while
 * replaying, what Replay and ReplayKeys handed over, so those two must come before it. The track
 * functions build gestures as one event per frame, the form Script queues.
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lr {

// During a replay live events wait in heldBack_, out of the replayed frames, until TakeHeldBack
// empties it.
void Input::Push(PointerEvent event) { (replaying_ ? heldBack_ : pending_).push_back(event); }

void Input::PushKey(std::string name) {
  if (!replaying_ && !name.empty()) pendingKeys_.push_back(std::move(name));
}

void Input::Script(const std::vector<PointerEvent>& frames) {
  if (replaying_) return;
  script_.insert(script_.end(), frames.begin(), frames.end());
}

// Every queue is dropped, held-back events included, so call TakeHeldBack first to keep them.
// pointer_ is untouched: a held pointer stays held across the switch.
void Input::SetReplaying(bool replaying) {
  replaying_ = replaying;
  script_.clear();
  pending_.clear();
  replayFrame_.clear();
  heldBack_.clear();
  pendingKeys_.clear();
  replayKeys_.clear();
}

void Input::Replay(std::vector<PointerEvent> frame) { replayFrame_ = std::move(frame); }

void Input::ReplayKeys(std::vector<std::string> keys) { replayKeys_ = std::move(keys); }

std::vector<PointerEvent> Input::TakeHeldBack() { return std::exchange(heldBack_, {}); }

void Input::Apply(const PointerEvent& event) {
  switch (event.action) {
    case PointerAction::None: return;
    case PointerAction::Down:
      pointer_.position = event.position;
      // A second Down while held only moves the pointer; likewise an Up without a Down reports no
      // release.
      if (!pointer_.held) pointer_.pressed = true;
      pointer_.held = true;
      return;
    case PointerAction::Move: pointer_.position = event.position; return;
    case PointerAction::Up:
      pointer_.position = event.position;
      if (pointer_.held) pointer_.released = true;
      pointer_.held = false;
      return;
  }
}

void Input::BeginFrame() {
  // A release last frame ends the interface's hold on the pointer.
  if (pointer_.released) takenByUi_ = false;
  // Cleared only after the check above, which needs last frame's release.
  pointer_.pressed = false;
  pointer_.released = false;
  applied_.clear();
  keys_ = std::exchange(pendingKeys_, {});
  if (replaying_) {
    applied_ = std::move(replayFrame_);
    // A frame is played once; without a new Replay call the next one is empty.
    replayFrame_.clear();
    keys_ = std::move(replayKeys_);
    replayKeys_.clear();
  } else {
    if (!script_.empty()) {
      // A None entry adds no event but still uses up its frame, which is how scripts wait.
      if (script_.front().action != PointerAction::None) applied_.push_back(script_.front());
      script_.pop_front();
    }
    for (const PointerEvent& e : pending_)
      if (e.action != PointerAction::None) applied_.push_back(e);
    pending_.clear();
  }
  for (const PointerEvent& e : applied_) Apply(e);
}

std::vector<PointerEvent> SwipeTrack(SwipeDirection direction, const Screen& screen) {
  const Vec2 centre{screen.width * 0.5f, screen.height * 0.5f};
  // On a screen 1000 wide, a swipe right runs from x 500 through 600 to 700.
  const float length = screen.width / 5.0f;
  Vec2 step{0.0f};
  switch (direction) {
    case SwipeDirection::Up: step = {0.0f, 1.0f}; break;
    case SwipeDirection::Down: step = {0.0f, -1.0f}; break;
    case SwipeDirection::Left: step = {-1.0f, 0.0f}; break;
    case SwipeDirection::Right: step = {1.0f, 0.0f}; break;
  }
  const Vec2 end = centre + step * length;
  return {{PointerAction::Down, centre},
          {PointerAction::Move, centre + step * (length * 0.5f)},
          {PointerAction::Move, end},
          {PointerAction::Up, end}};
}

std::vector<PointerEvent> ControlTrack(Control control, const Screen& screen, float framesPerSecond) {
  switch (control) {
    case Control::Left: return SwipeTrack(SwipeDirection::Left, screen);
    case Control::Right: return SwipeTrack(SwipeDirection::Right, screen);
    case Control::Jump: return SwipeTrack(SwipeDirection::Up, screen);
    case Control::Roll: return SwipeTrack(SwipeDirection::Down, screen);
    case Control::Board:
      return DoubleTapTrack({screen.width * 0.5f, screen.height * 0.5f}, kDoubleTapGapSeconds, framesPerSecond);
    case Control::Pause: return {};
  }
  return {};
}

std::vector<PointerEvent> TapTrack(Vec2 position) {
  return {{PointerAction::Down, position}, {PointerAction::Up, position}};
}

std::vector<PointerEvent> DoubleTapTrack(Vec2 position, float gapSeconds, float framesPerSecond) {
  // Frames from press to press: 0.2 s at 60 frames per second gives 12, so the second Down is at
  // index 12. The minimum of 2 keeps the resize from cutting off the first tap's Up.
  const int gapFrames = std::max(2, static_cast<int>(std::lround(gapSeconds * framesPerSecond)));
  std::vector<PointerEvent> track = TapTrack(position);
  track.resize(static_cast<std::size_t>(gapFrames));  // idle frames until the second press
  const std::vector<PointerEvent> second = TapTrack(position);
  track.insert(track.end(), second.begin(), second.end());
  return track;
}

}  // namespace lr
