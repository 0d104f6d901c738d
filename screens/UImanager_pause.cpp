// The game-flow controller's side of the pause: the app going to the background, or its
// window losing the focus, during a run opens the pause panel.

#include "player/Playermuving.h"
#include "screens/UImanager.h"
#include "screens/inthepanelpause.h"

namespace lr {

void UImanager::OnAppPause(bool) {
  // Going to the background and coming back both ask: the second finds the game paused and
  // keeps the time scale saved by the first.
  if (!Playermuving::isplay) return;
  if (inthepanelpause* panel = inthepanelpause::pauses.get()) panel->pause();
}

void UImanager::OnAppFocus(bool focused) {
  // A click in another window or an alt-tab leaves the run to itself just as minimising does;
  // coming back is the player's own resume.
  if (focused || !Playermuving::isplay) return;
  if (inthepanelpause* panel = inthepanelpause::pauses.get()) panel->pause();
}

}  // namespace lr
