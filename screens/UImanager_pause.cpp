// The game-flow controller's side of the pause: the app going to the background during a run
// opens the pause panel.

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

}  // namespace lr
