#pragma once
// The scene host: owns the loaded scene's objects, runs the frame, loads scenes.
//
// The frame, in this order (RunFrame):
//   1. input: the pointer's state for this frame; app events reach the components' hooks
//   2. physics steps from scaled time: for each whole fixed step, the physics-step hooks, the
//      physics world advances, contact and trigger events, then sequences waiting for it
//   3. frame hooks; then sequences waiting one frame or whose wait has run out
//   4. animation (scaled or unscaled time per controller), with clip events
//   5. drawing, when a renderer is attached
//   then: removal of destroyed objects, a requested scene load.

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

// The engine services that take part in the frame. Each is optional.
class FrameStage {
 public:
  virtual ~FrameStage() = default;
  virtual void BeginFrame() {}                     // 1: input and app events
  virtual void StepPhysics(float /*seconds*/) {}   // 2: advance and deliver events
  virtual void Animate(float /*scaled*/, float /*unscaled*/) {}  // 4
  virtual void Draw() {}                           // 5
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
    for (GameObject* root : roots())
      if (T* found = root->GetComponentInChildren<T>(includeHidden)) return found;
    return nullptr;
  }
  std::vector<GameObject*> roots() const;                        // scene order, objects kept across loads last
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
  // The game asks to end (a quit button): the program stops after the current frame, with
  // the quit hooks as when its window closes.
  void Quit();
  bool quitRequested() const;

  // ---- The frame (engine side) ------------------------------------------------------------
  void RunFrame(float realSeconds);
  void AddStage(FrameStage* stage);                              // stages run in the order added
  void RemoveStage(FrameStage* stage);
  std::size_t liveSequenceCount() const;
  static constexpr int kMaxPhysicsStepsPerFrame = 5;            // a longer hitch is dropped, not replayed

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace lr
