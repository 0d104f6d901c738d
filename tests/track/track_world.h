#pragma once
// A headless game world for the track: real Bullet physics, a SQLite profile in a temp
// folder and the null sound device. Its "mainlv" holds the profile store, the sound manager,
// the power-up holder, a runner (body, standing capsule, `Playermuving`) and either the
// whole track with its generator, or only the track's templates over plain road, for
// obstacles placed by hand.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio_settings/Soundmanager.h"
#include "economy/managerdata.h"
#include "engine/physics/bullet_physics.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/world.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "scenes/track/segments.h"
#include "scenes/track/track.h"
#include "screens/UImanager.h"
#include "tests/support/game_world.h"
#include "track/Makesupway.h"

namespace lr::test {

// Frames from the scene's load until both start patterns are in place (the layout's rows,
// its 0.5 s and 3 s waits), with some to spare.
inline constexpr int kLayoutFrames = 260;

// Every solid contact the runner begins, by the tag of what it touched.
struct ContactLog final : Component {
  std::vector<std::string> tags;
  void OnContactBegin(const Contact& contact) override {
    if (contact.other) tags.push_back(contact.other->tag());
  }
  bool Touched(const std::string& tag) const {
    for (const std::string& t : tags)
      if (t == tag) return true;
    return false;
  }
};

inline EngineStages PhysicsOnly() {
  EngineStages stages = EngineStages::None();
  stages.physics = true;
  return stages;
}

class TrackWorld : public GameWorld {
 protected:
  TrackWorld() : GameWorld(PhysicsOnly()), physics(engine->physics()) {

    // Run-wide statics live as long as the process: each test starts from the game's start.
    Playermuving::isplay = false;
    Playermuving::speedmuving = 15.0f;
    Makesupway::isnewgame = false;
    Makesupway::backtobehigh = 1.0f;
    Soundmanager::pitchsound = 0.75f;
  }
  ~TrackWorld() override {
    engine.reset();  // the scene goes before the run-wide values are reset
    Playermuving::isplay = false;
    Manageritem::baylongcoin = false;
  }

  // The game scene with the whole track. Without "hd" in the profile it is the tutorial run.
  void LoadTrack(bool tutorial = false, Vec3 runnerAt = {0.0f, 0.8f, 0.0f}) {
    if (!tutorial) store->SetInt("hd", 1);
    Load(runnerAt, [](World& w) { scenes::track::BuildTrack(w); });
  }

  // The track's templates over `segments` of plain road from z = -80, and no generator.
  void LoadCourse(Vec3 runnerAt, int segments = 6) {
    Load(runnerAt, [segments](World& w) {
      scenes::track::RegisterTrackTemplates(w);
      scenes::track::BuildStartArea(w);
      for (int i = 0; i < segments; ++i) scenes::track::BuildMap1(w, 80.0f * static_cast<float>(i), true);
    });
  }

  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kGameFrame + 0.5f)); }

  Makesupway& gen() const { return *Makesupway::makemap; }
  Playermuving& runner() const { return *Playermuving::player; }
  Vec3 at() const { return runner().transform().position(); }
  void PlaceRunner(float z, float x = 0.0f) { runner().transform().SetPosition({x, 0.8f, z}); }
  GameObject* Instantiate(const char* name, Vec3 position) {
    return world->Instantiate(world->FindTemplate(name), position, kIdentityRotation);
  }
  std::vector<GameObject*> Coins() const { return world->FindAllWithTag("coin"); }

  BulletPhysics* physics;
  ContactLog* contacts = nullptr;

 private:
  void Load(Vec3 runnerAt, std::function<void(World&)> track) {
    runnerAt_ = runnerAt;
    track_ = std::move(track);
    if (world->SceneIndexOf("mainlv") < 0) world->RegisterScene("mainlv", [this](World& w) { Build(w); });
    world->LoadNow("mainlv");
    Frames(1);
  }

  void Build(World& w) {
    w.CreateObject("managerdata").AddComponent<managerdata>();
    GameObject& sounds = w.CreateObject("Soundmanager");
    sounds.AddComponent<Soundmanager>();
    w.CreateObject("Manageritem").AddComponent<Manageritem>();
    track_(w);
    GameObject& r = w.CreateObject("Player");
    r.SetTag("Player");
    r.transform().SetPosition(runnerAt_);
    r.AddComponent<Rigidbody>().SetFreezeRotation(true);
    r.AddComponent<CapsuleCollider>(kStandingShape.center, kStandingShape.radius, kStandingShape.height);
    r.AddComponent<Playermuving>();
    contacts = &r.AddComponent<ContactLog>();
  }

  Vec3 runnerAt_{0.0f};
  std::function<void(World&)> track_;
};

}  // namespace lr::test
