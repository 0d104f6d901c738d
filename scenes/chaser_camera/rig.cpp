/*
 * Supplies the camera rig's moves and two light effects. The controller keys just the camera
 * child's position, and its start clip also fires the event that begins the run, so gameplay
 * timing hangs on that clip. Both effects merge their pieces into one glowing mesh: the flight
 * streaks are built once and toggled, while the revive burst is registered as a template to be
 * created on demand.
 */
#include "scenes/chaser_camera/rig.h"

#include <cmath>
#include <numbers>
#include <string>

#include "chaser_camera/Effectswendie.h"
#include "platform/render.h"
#include "scenes/models/model_kit.h"

namespace scenes::chaser_camera {

using lr::AnimationClip;
using lr::GameObject;
using lr::Vec3;
using lr::Vec4;

namespace {
const Vec4 kStreak{0.75f, 0.9f, 1.0f, 0.55f};
const Vec4 kBurst{1.0f, 0.85f, 0.35f, 1.0f};
const Vec4 kSpark{0.6f, 1.0f, 0.75f, 1.0f};
}  // namespace

std::shared_ptr<const lr::AnimatorController> MakeRigController() {
  const std::string camera(kRigCamera);
  auto c = std::make_shared<lr::AnimatorController>("camerarig");
  c->AddBool("play");
  c->AddBool("again");
  AnimationClip idle("idle", 4.0f, true);
  // The menu view drifts a little from side to side.
  idle.AddPositionKey(camera, 0.0f, kMenuView)
      .AddPositionKey(camera, 2.0f, kMenuView + Vec3(0.35f, 0.1f, 0.0f))
      .AddPositionKey(camera, 4.0f, kMenuView);
  AnimationClip start("start", kStartLength, false);
  // Begins at the idle clip's resting point and swings out to x 2.2 on the way, so the camera
  // passes beside the character, not through it.
  start.AddPositionKey(camera, 0.0f, kMenuView)
      .AddPositionKey(camera, 0.5f, {2.2f, -0.3f, -4.0f})
      .AddPositionKey(camera, kStartLength, kFollowPoint)
      .AddEvent(kRunStartAt, std::string(kRunStartEvent));
  c->AddState("idle", std::move(idle));
  c->AddState("start", std::move(start));
  c->SetDefaultState("idle");
  c->AddTransition("idle", "start").When("play");
  // "play" must be down as well, or "idle" would go straight back into "start".
  c->AddTransition("start", "idle").When("again").When("play", false).Crossfade(0.5f);
  return c;
}

GameObject& BuildFlightEffect(lr::World& world, GameObject& rig) {
  GameObject& effect = models::AddPart(world, rig, "EffctsFly", kFollowPoint + Vec3(0.0f, 0.0f, 3.0f));
  models::Shape streaks;
  constexpr int kCount = 14;
  for (int i = 0; i < kCount; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCount;
    // The three remainders run out of step, so the ring looks irregular without random numbers.
    // Streak 4 gets radius 1.95, length 2.5 and depth 3.4.
    const float r = 1.6f + 0.35f * static_cast<float>(i % 3);
    streaks.Box({0.025f, 0.025f, 2.5f + 0.5f * static_cast<float>(i % 4)},
                {std::cos(a) * r, std::sin(a) * r * 0.75f, 1.0f + 0.6f * static_cast<float>(i % 5)}, kStreak);
  }
  models::Dress(effect, streaks, models::MakeGlowMaterial());
  // Built hidden, so showing it later is only a matter of activating the object.
  effect.SetActive(false);
  return effect;
}

const lr::ObjectTemplate* RegisterReviveEffect(lr::World& world) {
  // The builder captures nothing, so it can run long after this function has returned.
  return world.RegisterTemplate("reviveeffect", [](GameObject& root) {
    const lr::MaterialHandle glow = models::MakeGlowMaterial();
    models::Shape ring;
    constexpr int kSparks = 16;
    for (int i = 0; i < kSparks; ++i) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSparks;
      // An even count makes the two colours alternate all the way round, including where spark 15
      // meets spark 0.
      ring.Ball(0.12f, {std::cos(a) * 1.1f, std::sin(a) * 1.1f, 0.0f}, i % 2 ? kSpark : kBurst);
    }
    ring.Ball(0.5f, Vec3(0.0f), kBurst);
    GameObject& burst = models::AddPart(root.world(), root, "burst", Vec3(0.0f));
    models::Dress(burst, ring, glow);
    root.AddComponent<lr::Effectswendie>();
  });
}

}  // namespace scenes::chaser_camera
