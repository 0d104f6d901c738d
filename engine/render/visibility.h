#pragma once
// The "became visible / invisible" hooks, from the main camera's view, with no GL: a frame
// stage that runs in the drawing step of every frame, drawn or headless.
//
// Each frame it reads the scene (GatherScene), culls for the main camera and tells the
// objects whose renderers entered or left the view. The hooks reach every component of the
// object, enabled or not, so a component that switched itself off when it went out of sight
// can switch itself on again when it comes back. A renderer that stops drawing (its object
// hidden, itself switched off or destroyed) has left the view; a hidden object's components
// hear nothing, as for every hook. The renderer draws from the same reading.

#include <cstdint>
#include <vector>

#include "engine/render/scene_view.h"
#include "platform/ref.h"
#include "platform/world.h"

namespace lr {

struct VisibilityAccess;

class VisibilityStage final : public FrameStage {
 public:
  explicit VisibilityStage(World& world);

  // ---- Frame stage --------------------------------------------------------------------------
  void Draw() override;                  // reads the scene, culls for the main camera, sends the hooks (once a frame)
  void SceneUnloaded() override;         // forgets the old scene's renderers
  // Whether the reading holds the items and cameras as drawn (SceneSnapshot::drawn): a
  // renderer that draws from it each frame asks for them; culling and the hooks never read them.
  void SetDrawnPoses(bool drawn) { drawnPoses_ = drawn; }

  // ---- This frame's reading (for the renderer) ------------------------------------------
  const SceneSnapshot& snapshot() const { return snapshot_; }
  Camera* mainCamera() const { return main_; }                                  // null: nothing is seen
  const ViewVolume& mainVolume() const { return mainVolume_; }
  const std::vector<std::uint32_t>& mainVisible() const { return mainVisible_; }  // indices into snapshot().items
  float aspect() const;                                                         // the screen's width / height
  World& world() const { return world_; }

 private:
  void SendHooks();

  World& world_;
  SceneSnapshot snapshot_;
  Camera* main_ = nullptr;
  ViewVolume mainVolume_;
  std::vector<std::uint32_t> mainVisible_;
  std::vector<Ref<MeshRenderer>> shown_;   // renderers in view after the last check
  std::vector<std::uint32_t> hooked_;      // mainVisible_ as the hooks last went out for it
  std::vector<Ref<MeshRenderer>> entering_;
  // Working lists of SendHooks, kept for their room; a hook may load a scene while they are
  // read, so only SendHooks empties them.
  std::vector<Ref<MeshRenderer>> leaving_;
  bool drawnPoses_ = true;
  std::int64_t check_ = 0;
  std::int64_t readFrame_ = -1;  // the world frame of the last reading
};

}  // namespace lr
