#include "player/SwipeControls.h"

#include <cmath>

#include "audio_settings/GameManager.h"
#include "platform/input.h"
#include "platform/services.h"
#include "player/Playermuving.h"

namespace lr {

void SwipeControls::OnFrame() {
  if (const GameManager* selections = GameManager::instance.get(); selections && selections->isPause) return;
  const Playermuving* runner = Playermuving::player.get();
  if (!Playermuving::isplay || !runner || runner->transform().position().z <= 1.0f) return;
  if (Playermuving::speedmuving <= 10.0f) return;
  const Input* input = services().input;
  const Screen* screen = services().screen;
  if (!input || !screen || input->pointerTakenByUi()) return;

  // Outside the band nothing changes, not even a release: the touch goes on being tracked.
  const PointerState& pointer = input->pointer();
  const int bandTop = screen->height - screen->height / 8;
  if (!(pointer.position.y > 0.0f && pointer.position.y < static_cast<float>(bandTop))) return;

  if (iTouchStateFlag == 0 && pointer.pressed) {
    fInitialX = pointer.position.x;
    fInitialY = pointer.position.y;
    sSwipeDirection = SwipeDirection::Null;
    iTouchStateFlag = 1;
  }
  if (iTouchStateFlag == 1) {
    fFinalX = pointer.position.x;
    fFinalY = pointer.position.y;
    sSwipeDirection = swipeDirection();
    if (sSwipeDirection != SwipeDirection::Null) iTouchStateFlag = 2;
  }
  // One swipe per touch: once recognised, the rest of the drag is not looked at.
  if (iTouchStateFlag == 2 || pointer.released) iTouchStateFlag = 0;

  if (sSwipeDirection != SwipeDirection::Null) {
    const SwipeDirection recognised = sSwipeDirection;
    sSwipeDirection = SwipeDirection::Null;
    if (only != SwipeDirection::Null && recognised != only) return;
    ++swipes;
    ++made[static_cast<std::size_t>(recognised)];
    Act(recognised);
  }
}

// Rows are tried in order; a drag exactly on a diagonal (|slope| = 1) matches none.
SwipeControls::SwipeDirection SwipeControls::swipeDirection() {
  inputX = fFinalX - fInitialX;
  inputY = fFinalY - fInitialY;
  slope = inputY / inputX;  // a vertical drag: +-infinity, which rows 1 and 7 take
  fDistance = std::sqrt(inputX * inputX + inputY * inputY);
  const Screen* screen = services().screen;
  const float width = static_cast<float>(screen ? screen->width : Screen{}.width);
  if (!(fDistance > width / fSensitivity)) return SwipeDirection::Null;

  const float dx = inputX, dy = inputY, s = slope;
  if (dx >= 0 && dy > 0 && s > 1) return SwipeDirection::Jump;
  if (dx <= 0 && dy > 0 && s < -1) return SwipeDirection::Jump;
  if (dx > 0 && dy >= 0 && s >= 0 && s < 1) return SwipeDirection::Right;
  if (dx > 0 && dy <= 0 && s > -1 && s <= 0) return SwipeDirection::Right;
  if (dx < 0 && dy >= 0 && s > -1 && s <= 0) return SwipeDirection::Left;
  if (dx < 0 && dy <= 0 && s >= 0 && s < 1) return SwipeDirection::Left;
  if (dx >= 0 && dy < 0 && s < -1) return SwipeDirection::Duck;
  if (dx <= 0 && dy < 0 && s > 1) return SwipeDirection::Duck;
  return SwipeDirection::Null;
}

// A swipe to the right moves the runner toward +x: the change the runner calls Muvingleft.
void SwipeControls::Act(SwipeDirection direction) {
  Playermuving* runner = Playermuving::player.get();
  if (!runner) return;
  switch (direction) {
    case SwipeDirection::Duck: runner->StartSequence(runner->Muvingdow()); break;
    case SwipeDirection::Jump: runner->Jump(); break;
    case SwipeDirection::Right: runner->StartSequence(runner->Muvingleft()); break;
    case SwipeDirection::Left: runner->StartSequence(runner->Muvingright()); break;
    case SwipeDirection::Null: break;
  }
}

}  // namespace lr
