/*
 * Lays convoys from one timed sequence. `LayConvoys` steps z on by car lengths and on some steps
 * calls `Convoy`, which draws a length and a lane and creates the cars. Both share `locationship`:
 * `Convoy` moves its z on, and the next step sets it afresh from `datalocation`.
 */
#include "track/Makeship.h"

#include "platform/random.h"
#include "platform/sequence.h"
#include "platform/world.h"
#include "track/track_geometry.h"

namespace lr {

namespace {

constexpr float kConvoyY = 1.6f;
constexpr float kCarLength = 8.0f;
constexpr int kSteps = 30;
constexpr float kStepWait = 0.01f;
constexpr float kLaneX[] = {kMiddleLane, kLeftLane, kRightLane};  // by the drawn spawn index
constexpr int kCars[] = {1, 3, 5};

// True for 0, 5, 10, 15, 20, 25 and 29; with `datalocation` at 0 the convoys start at z = 0, 40,
// 80, 120, 160, 200 and 232.
bool ConvoyStep(int i) { return i % 5 == 0 || i == kSteps - 1; }

}  // namespace

void Makeship::OnCreate() {
  locationship.z = 40.0f;
  StartSequence(LayConvoys());
}

Sequence Makeship::LayConvoys() {
  co_await wait_seconds(1.0f);
  locationship = {0.0f, kConvoyY, 60.0f};
  for (int i = 0; i < kSteps; ++i) {
    if (i > 0) co_await wait_seconds(kStepWait);
    locationship.z = datalocation + kCarLength * static_cast<float>(i);
    if (ConvoyStep(i)) Convoy();
  }
  // Read after the last convoy has moved z: from 232 it is still 232 for one car, 256 for three
  // and 272 for five.
  datalocation = locationship.z;
}

void Makeship::Convoy() {
  locationz = random().Range(0, 3);
  randumlocation = random().Range(0, 3);
  locationship.x = kLaneX[randumlocation];
  locationship.y = kConvoyY;
  for (int car = 0; car < kCars[locationz]; ++car) {
    world().Instantiate(ship, locationship, transform().rotation());
    if (locationz >= 1) locationship.z += kCarLength;
  }
}

}  // namespace lr
