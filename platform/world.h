#pragma once
// The scene host: owns the loaded scene's objects, runs the frame, loads scenes.
//
// The frame (RunFrame). Engine services take part through stages, each in a fixed slot
// (StageSlot, in this order); every step below calls the filled slots in slot order.
//   1. input: each stage's BeginFrame — the pointer's state for this frame (Input), the
//      outcomes of connection checks that ended since the last frame (Network), layout,
//      presses and BUTTON CLICKS (Interface: game code), a press no widget took cast into the
//      scene, its nearest collider's TAPPED HOOKS (Taps: game code), the ends of colliders that left
//      between frames (Physics: game code); then the START HOOKS of components created or
//      enabled since the last frame
//   2. physics steps from scaled time, at most kMaxPhysicsStepsPerFrame: for each whole fixed
//      step, the PHYSICS-STEP HOOKS, each stage's StepPhysics (the physics world advances and
//      delivers CONTACT AND TRIGGER EVENTS), SEQUENCES waiting for the step, then start hooks
//   3. FRAME HOOKS; then SEQUENCES waiting one frame or whose wait has run out; delayed
//      destroys that are due
//   4. animation: each stage's Animate (scaled or unscaled time per controller), with CLIP
//      EVENTS (Animation); the rewarded-video card's countdown (Ads)
//   5. late events: the Physics slot delivers the CONTACT AND TRIGGER ENDS of colliders
//      switched off or destroyed during the frame (game code)
//   6. drawing: each stage's Draw — the interface's draw list (Interface), the "became
//      visible / invisible" VISIBILITY HOOKS (Visibility: game code), the picture (Drawing)
//   then: removal of destroyed objects, a requested scene load.
// Between frames, the window or the console delivers APP EVENTS (focus, pause, quit) to
// the components' hooks (SendAppFocus and the rest).
// Capitals mark where game code runs. Game code that runs after step 5 (the visibility
// hooks) may switch colliders off: their ends come at the next frame's step 1, and only
// between colliders that still exist then.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/time.h"

namespace lr {

struct Services;
class Random;

// An object prepared in scene data that code copies at a position and rotation.
struct ObjectTemplate {
  std::string name;
  std::function<void(GameObject& root)> build;  // adds the components and children to a fresh root
};

using SceneBuilder = std::function<void(World&)>;

// Progress of a scene loaded in the background.
struct SceneLoad {
  float progress = 0.0f;  // 0 to 1
  bool done = false;
};

// The app lifecycle's events, as the window or the console sends them.
enum class AppEvent : std::uint8_t { Focus, Blur, Pause, Resume, Quit };

// The frame's stages, in frame order. Each slot holds at most one stage.
enum class StageSlot : std::uint8_t { Input, Network, Interface, Taps, Animation, Ads, Physics, Visibility, Drawing };
inline constexpr std::size_t kStageSlotCount = 9;

// An engine service that takes part in the frame, in one slot. Each call is optional.
class FrameStage {
 public:
  virtual ~FrameStage() = default;
  virtual void BeginFrame() {}                     // 1: input and app events
  virtual void StepPhysics(float /*seconds*/) {}   // 2: advance and deliver events
  virtual void Animate(float /*scaled*/, float /*unscaled*/) {}  // 4
  // 5, the Physics slot only. `gameCodeFollows`: a stage in a later slot may still run game
  // code in this frame (the visibility hooks).
  virtual void DeliverLateEvents(bool /*gameCodeFollows*/) {}
  virtual void Draw() {}                           // 6
  virtual void SceneUnloaded() {}                  // after the old scene's objects are gone
};

class World {
 public:
  World(Services& services);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Services& services() const;
  Time& time();
  const Time& time() const;
  Random& random() const;

  // ---- Objects ----------------------------------------------------------------------
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* Instantiate(const ObjectTemplate* from, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  void Destroy(GameObject* object, float delaySeconds = 0.0f);  // gone at once; memory freed after the frame
  void Destroy(Component* component);
  GameObject* Find(std::string_view name) const;                // first shown object of that name, scene order
  GameObject* FindIncludingHidden(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;          // first shown object with the tag
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeHidden = false) const {
    for (std::size_t i = 0; i < rootCount(); ++i)
      if (GameObject* root = rootAt(i))
        if (T* found = root->GetComponentInChildren<T>(includeHidden)) return found;
    return nullptr;
  }
  std::vector<GameObject*> roots() const;                        // scene order, objects kept across loads last
  // The same roots read in place, for a walk each frame without a copy: rootAt(i) for i below
  // rootCount(), nullptr for a root destroyed and not yet freed.
  std::size_t rootCount() const;
  GameObject* rootAt(std::size_t i) const;
  void KeepAcrossLoads(GameObject& object);                      // the object's topmost parent survives loads
  std::size_t objectCount() const;                               // live objects, all depths

  // ---- Object templates ---------------------------------------------------------------
  const ObjectTemplate* RegisterTemplate(std::string name, std::function<void(GameObject&)> build);
  const ObjectTemplate* FindTemplate(std::string_view name) const;

  // ---- Scenes ---------------------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder build);     // build positions follow registration order
  bool LoadScene(std::string_view name);                        // at the end of this frame; false if unknown
  bool LoadScene(int buildIndex);
  std::shared_ptr<const SceneLoad> LoadSceneInBackground(std::string_view name);
  void ReloadScene();
  const std::string& sceneName() const;
  int sceneIndex() const;
  int sceneCount() const;
  int SceneIndexOf(std::string_view name) const;                // -1 if unknown
  void LoadNow(std::string_view name);                          // loads at once: program start, console, tests
  void LoadNow(int buildIndex);

  // ---- App lifecycle (from the window or the console) --------------------------------
  void SendAppFocus(bool focused);
  void SendAppPause(bool paused);
  void SendAppQuit();
  void SendAppEvent(AppEvent event);
  // Sees each app event before the hooks do: a recording notes it; a replay answers false to
  // hold back what does not come from its file. Empty: every event goes through.
  void SetAppEventGate(std::function<bool(AppEvent)> gate);
  void DeliverAppEvent(AppEvent event);  // to the hooks, past the gate (a replay's own events)
  // The game asks to end (a quit button): the program stops after the current frame, with
  // the quit hooks as when its window closes.
  void Quit();
  bool quitRequested() const;

  // ---- The frame (engine side) ------------------------------------------------------------
  void RunFrame(float realSeconds);
  void SetStage(StageSlot slot, FrameStage* stage);              // null empties the slot
  FrameStage* stage(StageSlot slot) const;                       // null when empty
  std::size_t liveSequenceCount() const;
  static constexpr int kMaxPhysicsStepsPerFrame = 5;            // a longer hitch is dropped, not replayed

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace lr
