#include "scenes/track/coins.h"

#include "platform/audio.h"
#include "platform/physics.h"
#include "player/Chekdestroi.h"
#include "scenes/track/track_kit.h"
#include "track/effectcoin.h"

namespace scenes::track {

using namespace lr;

namespace {

MeshHandle CoinLook() {
  Shape s;
  s.Rod(Vec3(0.0f), 0.38f, 0.1f, paint::kGold, {90.0f, 0.0f, 0.0f});
  s.Rod(Vec3(0.0f), 0.26f, 0.14f, {1.0f, 0.9f, 0.45f, 1.0f}, {90.0f, 0.0f, 0.0f});
  return s.Build();
}

MeshHandle FlashLook() {
  Shape s;
  s.Ball(Vec3(0.0f), 0.22f, paint::kLamp);
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 60.0f;
    s.Box(Vec3(0.0f), {0.06f, 0.8f, 0.06f}, paint::kGold, {0.0f, 0.0f, a});
  }
  return s.Build();
}

void BuildFlash(GameObject& root, const MeshHandle& look, const AudioClip& chime) {
  Dress(root, look, Glowing());
  root.AddComponent<AudioSource>(chime);  // before the effect: it plays the chime as it is created
  root.AddComponent<effectcoin>();
}

}  // namespace

void RegisterCoinTemplates(World& world) {
  const MeshHandle coinLook = CoinLook();
  world.RegisterTemplate(kCoinTemplate, [coinLook](GameObject& root) {
    root.SetTag("coin");
    root.AddComponent<SphereCollider>(Vec3(0.0f), kCoinRadius).SetTrigger(true);
    GameObject& disc = root.world().CreateObject("Coincon", &root);
    Dress(disc, coinLook);
    // `Chekdestroi` rather than `coin`: the rows laid after a death must outlast the revive
    // offer, while no run is on. Clearings and the visibility volume remove the coins.
    root.AddComponent<Chekdestroi>().SetEnabled(false);
  });

  const MeshHandle flash = FlashLook();
  const AudioClip chime = SynthChime(NoteFrequency("E6"), 0.25f, 0.45f);
  world.RegisterTemplate(kCoinEffectTemplate, [flash, chime](GameObject& root) { BuildFlash(root, flash, chime); });
  world.RegisterTemplate(kSilentEffectTemplate, [flash, chime](GameObject& root) { BuildFlash(root, flash, chime); });
}

}  // namespace scenes::track
