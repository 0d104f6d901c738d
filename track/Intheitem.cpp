/*
 * Spins one child by elapsed time and checks each frame whether a run is on, removing the whole
 * item if not.
 */
#include "track/Intheitem.h"

#include "platform/time.h"
#include "platform/world.h"
#include "player/Playermuving.h"

namespace lr {

void Intheitem::OnCreate() { conitem = gameObject().FindChild("conitem"); }

void Intheitem::OnFrame() {
  if (conitem) {
    Transform& part = conitem->transform();
    // Multiplying on the right applies the turn in the part's own axes, whichever way it already
    // faces.
    part.SetLocalRotation(part.localRotation() * turn_.Over(time().deltaTime));  // Rotate(..., Space::Self)
  }
  if (!Playermuving::isplay) world().Destroy(&gameObject());
}

}  // namespace lr
