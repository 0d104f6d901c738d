#pragma once
// A headless game world for the runner on the engine the game assembles: real Bullet physics,
// the animation stage, the pointer fed through the input stage, a SQLite profile in a temp folder and the null sound device.
//
// Its "mainlv" is a small stand-in for the game scene: the profile store, the sound manager,
// the power-up holder and the scene selections first (their character models are the
// runner's characters, each with a look-at and a neck point); the game-flow controller with
// no widgets, whose timer bars count the power-ups' lives; the swipe and double-tap
// watchers; a long ground on which the runner stands at y = 0.8; the runner with a body, a
// standing capsule, the three characters (each with feet and a board holder of three boards,
// all hidden until chosen), its props and a child "head"; the companion `checkdie`.

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "audio_settings/GameManager.h"
#include "audio_settings/Soundmanager.h"
#include "economy/managerdata.h"
#include "engine/physics/bullet_physics.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/world.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "player/SwipeControls.h"
#include "player/input.h"
#include "screens/UImanager.h"
#include "scenes/runner.h"
#include "tests/support/game_world.h"

namespace lr::test {

inline constexpr float kPhysicsStep = 0.02f;

inline const char* const kBoards[] = {"vanchinh", "vantron", "vancamap"};
inline const char* const kCharacters[] = {"nvchinh", "nvgirl", "nvgau"};  // by their "Player" index
inline const char* const kRunnerBools[] = {
    "play", "again", "die", "jump", "down", "cut", "cash", "nam", "downhavevan", "muvinftoright",
    "muvingtolef", "phaitruot", "traitruot", "touchship", "van", "bay", "flylong", "rungiay"};

// Takes every press for the interface, as a button under the pointer would.
struct ButtonEverywhere final : FrameStage {
  explicit ButtonEverywhere(Input& in) : input(in) {}
  void BeginFrame() override {
    if (on && input.pointer().pressed) input.TakePointerForUi();
  }
  Input& input;
  bool on = false;
};

// Writes down where the runner stands in each physics step, after the runner's own step hook
// and before the physics world moves it: what the runner's clamps left.
struct StepProbe final : Component {
  std::vector<Vec3> positions;
  void OnPhysicsStep() override {
    if (Playermuving* p = Playermuving::player.get()) positions.push_back(p->transform().position());
  }
};

// The stages of the runner's world: the pointer, animation and physics.
inline EngineStages RunnerStages() {
  EngineStages stages = EngineStages::None();
  stages.input = stages.animation = stages.physics = true;
  return stages;
}

class RunnerWorld : public GameWorld {
 protected:
  explicit RunnerWorld(EngineStages stages = RunnerStages(), bool drawn = false)
      : GameWorld(stages, drawn),
        pointerInput(engine->input()),
        screen(engine->screen()),
        physics(engine->physics()),
        button(std::make_unique<ButtonEverywhere>(pointerInput)) {
    // Without the interface, a stand-in takes presses for it when a test says so.
    if (!world->stage(StageSlot::Interface)) world->SetStage(StageSlot::Interface, button.get());

    // Run-wide statics live as long as the process: each test starts from the game's start.
    Playermuving::speedmuving = 15.0f;
    UImanager::coinmuving = 0;
    UImanager::getvan = true;
    UImanager::coinforuplv = INT_MAX;  // the controller never speeds these runs up
    Manageritem::box = false;
  }
  ~RunnerWorld() override { engine.reset(); }  // the scene goes before the stand-in it reports to

  // Loads the stand-in scene with the runner at `start`, after the profile's choices; the
  // character select's index "Player" names the same character.
  void LoadScene(Vec3 start = {0.0f, 0.8f, 0.0f}, const std::string& character = "nvgirl",
                 const std::string& board = "vanchinh") {
    store->SetString("nowcharacter", character);
    store->SetString("selectedvan", board);
    for (int i = 0; i < 3; ++i)
      if (character == kCharacters[i]) store->SetInt("Player", i);
    start_ = start;
    if (world->SceneIndexOf("mainlv") < 0) world->RegisterScene("mainlv", [this](World& w) { Build(w, start_); });
    world->LoadNow("mainlv");
    Frames(1);
  }

  // A run in progress at full speed, the runner at `start` (past z = 1, where swipes count).
  void StartRun(Vec3 start = {0.0f, 0.8f, 20.0f}) {
    LoadScene(start);
    Playermuving::isplay = true;
    Playermuving::speedmuving = 15.0f;
    Frames(2);
  }

  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kGameFrame + 0.5f)); }
  // A solid box with the tag, standing where the runner may meet it.
  GameObject& Box(const char* tag, Vec3 centre, Vec3 size) {
    GameObject& o = world->CreateObject(tag);
    o.SetTag(tag);
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>(Vec3(0.0f), size);
    return o;
  }
  void Steps(int count) {  // one physics step a frame
    for (int i = 0; i < count; ++i) world->RunFrame(kPhysicsStep);
  }

  Playermuving& runner() const { return *Playermuving::player; }
  Vec3 at() const { return runner().transform().position(); }
  Vec3 velocity() const { return runner().rb->velocity(); }
  void Place(Vec3 position) { runner().transform().SetPosition(position); }
  bool Bool(const char* name) const { return runner().animationPlayer->GetBool(name); }
  bool SwipePlayed() const { return world->Find("slide")->GetComponent<AudioSource>()->isPlaying(); }
  const ColliderShape& shape() const { return runner().gameObject().GetComponent<CapsuleCollider>()->shape(); }
  GameObject& Obj(const char* name) const {
    GameObject* o = world->FindIncludingHidden(name);
    EXPECT_TRUE(o) << name;
    return *o;
  }
  // Static boxes one unit thick with their top at `top`, `width` across, from z = -100 to
  // 1900 in tiles: Bullet loses a capsule's contact on a single box thousands of units long.
  static void Tiles(World& w, const char* name, float x, float top, float width) {
    for (float z = -75.0f; z < 1900.0f; z += 50.0f) {
      GameObject& o = w.CreateObject(name);
      o.transform().SetPosition({x, top - 0.5f, z});
      o.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(width, 1.0f, 50.0f));
    }
  }
  void Platform(const char* name, float x, float top, float width) { Tiles(*world, name, x, top, width); }
  void Script(const std::vector<PointerEvent>& track) { pointerInput.Script(track); }
  StepProbe& Probe() { return world->CreateObject("probe").AddComponent<StepProbe>(); }

  // More of the scene, added after the runner by fixtures that need it.
  virtual void AddToScene(World&) {}

  Input& pointerInput;
  Screen& screen;
  BulletPhysics* physics;
  std::unique_ptr<ButtonEverywhere> button;

 private:
  Vec3 start_{0.0f};

  static std::shared_ptr<AnimatorController> RunnerController() {
    auto controller = std::make_shared<AnimatorController>("runner");
    for (const char* name : kRunnerBools) controller->AddBool(name);
    controller->AddState("run", AnimationClip("run", 1.0f, true));
    return controller;
  }

  static GameObject& Child(World& w, GameObject& parent, const char* name, Vec3 local = Vec3(0.0f)) {
    GameObject& o = w.CreateObject(name, &parent);
    o.transform().SetLocalPosition(local);
    return o;
  }

  // A character: the object named after it, its model (the same object or a child), two
  // feet and a board holder with the three boards.
  struct Character {
    GameObject* root;
    GameObject* holder;
    GameObject* leftFoot;
    GameObject* rightFoot;
    GameObject* look;
    GameObject* neck;
  };
  static Character AddCharacter(World& w, GameObject& runnerObject, const char* name, const char* model,
                                const std::shared_ptr<AnimatorController>& controller) {
    GameObject& root = Child(w, runnerObject, name, {0.0f, -1.0f, 0.0f});
    GameObject& body = std::string(model) == name ? root : Child(w, root, model);
    body.AddComponent<Animator>(controller);
    GameObject& left = Child(w, body, (std::string(name) + "footL").c_str(), {-0.15f, 0.1f, 0.0f});
    GameObject& right = Child(w, body, (std::string(name) + "footR").c_str(), {0.15f, 0.1f, 0.0f});
    GameObject& holder = Child(w, body, (std::string(name) + "boards").c_str());
    for (const char* board : kBoards) Child(w, holder, board);
    GameObject& look = Child(w, body, (std::string(name) + "look").c_str(), {0.0f, 1.2f, 0.0f});
    GameObject& neck = Child(w, body, (std::string(name) + "neck").c_str(), {0.0f, 1.5f, 0.0f});
    root.SetActive(false);
    return {&root, &holder, &left, &right, &look, &neck};
  }

  void Build(World& w, Vec3 start) {
    w.CreateObject("managerdata").AddComponent<managerdata>();
    GameObject& sounds = w.CreateObject("Soundmanager");
    sounds.AddComponent<Soundmanager>();
    w.CreateObject("slide", &sounds).AddComponent<AudioSource>(SynthChime(660.0f, 0.5f)).SetPlayOnAwake(false);
    w.CreateObject("Manageritem").AddComponent<Manageritem>();
    GameManager& selections = w.CreateObject("GameManager").AddComponent<GameManager>();
    w.CreateObject("UImanager").AddComponent<UImanager>();
    w.CreateObject("SwipeControls").AddComponent<SwipeControls>();
    w.CreateObject("input").AddComponent<input>();

    Tiles(w, "ground", 0.0f, kGroundTop, 20.0f);
    Playermuving& p = scenes::BuildRunnerBody(w, start);
    GameObject& r = p.gameObject();

    const auto controller = RunnerController();
    const Character chinh = AddCharacter(w, r, "nvchinh", "nvchinh", controller);
    const Character girl = AddCharacter(w, r, "nvgirl", "Boy", controller);
    const Character gau = AddCharacter(w, r, "nvgau", "nvgau", controller);
    for (const Character* c : {&chinh, &girl, &gau}) {
      selections.Players.push_back(c->root);
      selections.LookAt.push_back(c->look);
      selections.Neck.push_back(c->neck);
    }
    GameObject& down = Child(w, r, "downvan");
    for (const char* board : kBoards) Child(w, down, board);

    p.Allplayer = {chinh.root, girl.root, gau.root};
    p.vantranform = p.van = chinh.holder;
    p.vantranformgirl = p.vangirl = girl.holder;
    p.vantranformgau = p.vangau = gau.holder;
    p.vantranformdown = p.downvan = &down;
    p.tagettranformgiayleft = chinh.leftFoot;
    p.tagettranformgiayright = chinh.rightFoot;
    p.tagettranformgiayleftgirl = girl.leftFoot;
    p.tagettranformgiayrightgirl = girl.rightFoot;
    p.tagettranformgiayleftgau = gau.leftFoot;
    p.tagettranformgiayrightgau = gau.rightFoot;
    p.giayleft = &Child(w, r, "giayleft");
    p.giayrigh = &Child(w, r, "giayrigh");
    p.baycao = &Child(w, r, "baycao");
    p.baycaodai = &Child(w, r, "baycaodai");
    p.baycaodai1 = &Child(w, r, "baycaodai1");
    p.baycaodai2 = &Child(w, r, "baycaodai2");
    for (const char* name : {"biinhxit", "biinhxit1", "biinhxit2"}) w.CreateObject(name);
    p.biinhxit = w.FindIncludingHidden("biinhxit");
    p.biinhxit1 = w.FindIncludingHidden("biinhxit1");
    p.biinhxit2 = w.FindIncludingHidden("biinhxit2");
    AddToScene(w);
  }
};

}  // namespace lr::test
