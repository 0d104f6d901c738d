#include "track/Intheitem.h"

#include "platform/time.h"
#include "platform/world.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

constexpr float kTurnDegreesPerSecond = 50.0f;

}  // namespace

void Intheitem::OnCreate() { conitem = gameObject().FindChild("conitem"); }

void Intheitem::OnFrame() {
  if (conitem) conitem->transform().Rotate({0.0f, 0.0f, kTurnDegreesPerSecond * time().deltaTime}, Space::Self);
  if (!Playermuving::isplay) world().Destroy(&gameObject());
}

}  // namespace lr
