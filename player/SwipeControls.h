#pragma once
// Turns one swipe per touch into a move of the runner: a lane change, a jump or a roll.
// A swipe acts as soon as the drag is long enough, while the finger is still down. Touches on
// the top eighth of the screen (the pause button), on its bottom row, and presses the
// interface took are left alone; so is every touch while paused, outside a run, before the
// runner has passed z = 1, and while the run is still slow.

#include <array>

#include "platform/object.h"

namespace lr {

class SwipeControls : public Component {
 public:
  enum class SwipeDirection { Null = 0, Duck = 1, Jump = 2, Right = 3, Left = 4 };

  float fSensitivity = 15.0f;        // a swipe is longer than screen width / fSensitivity pixels
  float fInitialX = 0.0f;            // pointer at the touch-down
  float fInitialY = 0.0f;
  float fFinalX = 0.0f;              // pointer now, during the drag
  float fFinalY = 0.0f;
  float inputX = 0.0f;               // drag vector: final - initial
  float inputY = 0.0f;
  float slope = 0.0f;                // inputY / inputX, infinite when inputX is 0
  float fDistance = 0.0f;            // length of the drag vector
  int iTouchStateFlag = 0;           // 0 idle, 1 tracking a touch, 2 swipe recognised
  SwipeDirection sSwipeDirection = SwipeDirection::Null;  // recognised in this frame
  SwipeDirection only = SwipeDirection::Null;  // while set (a first-run hint waits), the one swipe that acts
  int swipes = 0;                    // swipes acted on
  std::array<int, 5> made{};         // of them, by direction

  void OnFrame() override;           // tracks the touch and starts the runner's move
  SwipeDirection swipeDirection();   // classifies the drag from initial to final

 private:
  static void Act(SwipeDirection direction);
};

}  // namespace lr
