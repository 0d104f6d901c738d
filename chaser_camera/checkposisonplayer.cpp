/*
 * Copies the character's height and forward position undamped while a run is on; the character is
 * looked up once, at start.
 */
#include "chaser_camera/checkposisonplayer.h"

#include "chaser_camera/selection.h"
#include "player/Playermuving.h"

namespace lr {

void checkposisonplayer::OnStart() { taget = ActiveCharacter(); }

void checkposisonplayer::OnFrame() {
  if (!Playermuving::isplay || !taget) return;
  const Vec3 followed = taget->transform().position();
  transform().SetPosition({transform().position().x, followed.y, followed.z});
}

}  // namespace lr
