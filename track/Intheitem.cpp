#include "track/Intheitem.h"

#include "platform/bit.h"
#include "platform/time.h"
#include "platform/world.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

constexpr float kTurnDegreesPerSecond = 50.0f;

}  // namespace

void Intheitem::OnCreate() { conitem = gameObject().FindChild("conitem"); }

void Intheitem::OnFrame() {
  if (conitem) {
    const float seconds = time().deltaTime;
    if (const auto bits = std::bit_cast<std::uint32_t>(seconds); !turnMade_ || bits != turnFor_) {
      turn_ = FromEuler({0.0f, 0.0f, kTurnDegreesPerSecond * seconds});
      turnFor_ = bits;
      turnMade_ = true;
    }
    Transform& part = conitem->transform();
    part.SetLocalRotation(part.localRotation() * turn_);  // Rotate(..., Space::Self) with the turn kept
  }
  if (!Playermuving::isplay) world().Destroy(&gameObject());
}

}  // namespace lr
