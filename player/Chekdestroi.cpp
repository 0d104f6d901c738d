#include "player/Chekdestroi.h"

#include <string_view>

#include <glm/geometric.hpp>

#include "platform/random.h"
#include "platform/time.h"
#include "platform/world.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

constexpr float kMagnetSpeed = 10.0f;
constexpr float kLongFlightGrowth = 1.3f;  // each frame, compounding
constexpr float kMagnetAhead = 7.0f;
constexpr float kMagnetReach = 9.0f;

}  // namespace

void Chekdestroi::OnCreate() {
  if (!gameObject().CompareTag("coin")) return;
  coin = gameObject().FindChild("Coincon");
  look = coin ? coin->GetComponent<MeshRenderer>() : nullptr;
  StartSequence(StartSpin());
}

Sequence Chekdestroi::StartSpin() {
  co_await wait_seconds(random().Range(0.0f, 1.0f));
  rotaychidcoi = true;
}

void Chekdestroi::OnFrame() {
  Playermuving* runner = Playermuving::player.get();
  if (!runner) return;
  if (!gameObject().CompareTag("coin")) return;
  // Where the coin and the runner stand matters only to a trail's end marker and to the
  // magnet's pull; the other coins only spin, and reading two world positions for each of
  // them every frame was most of the hook.
  const std::string_view name = gameObject().name();  // compared by length first: most coins are no marker
  const bool longEnd = name == "coinendtem2";
  const bool marker = longEnd || name == "coinend";
  if (marker || Manageritem::hutcoin) {
    const Vec3 at = runner->transform().position();
    const Vec3 here = transform().position();
    if (marker) {
      if (here.z < at.z) {
        runner->StartSequence(longEnd ? runner->exitdelaydestroiitemlong() : runner->exitdelaydestroiitem());
        world().Destroy(&gameObject());
        return;
      }
    } else if (here.z <= at.z + kMagnetAhead && glm::distance(here, at) < kMagnetReach) {
      Attract(at);
    }
  }
  if (MeshRenderer* disc = look.get(); rotaychidcoi && disc)
    disc->drawnTurn = glm::normalize(disc->drawnTurn * spin_.Over(time().deltaTime));
}

void Chekdestroi::Attract(Vec3 runner) {
  speed = Manageritem::baylongcoin ? speed * kLongFlightGrowth : kMagnetSpeed;
  const float step = speed * time().deltaTime;
  const Vec3 here = transform().position();
  Vec3 move{0.0f};
  if (here.z < runner.z) move.z += 2.0f * step;
  if (here.z > runner.z) move.z -= 2.0f * step;
  if (here.x < runner.x) move.x += step;
  if (here.x > runner.x) move.x -= step;
  if (here.y < runner.y) move.y += step;
  if (here.y > runner.y) move.y -= step;
  transform().Translate(move, Space::Self);
}

}  // namespace lr
