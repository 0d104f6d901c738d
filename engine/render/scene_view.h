#pragma once
// What the scene shows this frame, read without GL: the cameras in draw order, the meshes to
// draw and the blob shadows, and which of them a camera sees (its frustum, far clip plane,
// per-layer cull distances and culling mask). The visibility hooks and the renderer share it,
// so a headless run culls exactly as a drawn one.

#include <cstdint>
#include <vector>

#include "platform/camera.h"
#include "platform/render.h"
#include "platform/world.h"

namespace lr {

// ---- The scene's drawables -------------------------------------------------------------------

struct DrawItem {
  MeshRenderer* renderer = nullptr;
  Mat4 model{1.0f};        // object to world (the physics state: the visibility hooks)
  Vec3 centre{0.0f};       // bounding sphere in the world
  float radius = 0.0f;
  int layer = 0;
  Mat4 drawn{1.0f};        // object to world as the picture shows it (drawn_pose.h)
  Vec3 drawnCentre{0.0f};
  const GameObject* fadeGroup = nullptr;  // the topmost object above set to fade in front: it fades whole
  std::uint32_t stamp = 0;  // the transform's world stamp (ViewSet::WorldStamp) `model` was made at
};

struct ShadowItem {
  BlobShadow* shadow = nullptr;
  BlobShadow::Placement placement;
  int layer = 0;
};

struct SceneSnapshot {
  std::vector<Camera*> cameras;    // enabled cameras on shown objects, in draw order (main last)
  std::vector<Mat4> cameraPoses;   // each camera's drawn local-to-world, beside `cameras`
  std::vector<DrawItem> items;     // enabled renderers with a mesh and a material, on shown objects, scene order
  // The last reading's items stand in the same places, the same renderers, as many of them.
  bool sameItems = false;
  std::vector<ShadowItem> shadows; // enabled blob shadows that show, on shown objects
  SceneLighting lighting;          // the first RenderSettings found, else the defaults
  bool drawn = true;               // holds the drawn poses (GatherScene)
  // The list the items were read from and its version then: while both stay, the next reading
  // finds each renderer at the same place and keeps the matrix of one that did not move.
  const void* readFrom = nullptr;
  std::uint64_t readVersion = 0;
};

// `drawn`: also the items and cameras where the picture shows them (DrawItem::drawn and
// drawnCentre, cameraPoses); a reading nothing draws from can leave them out. Shadows are
// placed either way.
void GatherScene(const World& world, SceneSnapshot* out, bool drawn = true);
Camera* MainCameraOf(const SceneSnapshot& snapshot);         // the camera drawn last, or null

// ---- What a camera sees ----------------------------------------------------------------------

struct ViewVolume {
  Vec4 planes[6];          // inward-facing planes (xyz normal, w offset) of the frustum
  Vec3 eye{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
};

ViewVolume MakeViewVolume(const Camera& camera, float aspect);
ViewVolume MakeViewVolume(const Camera& camera, float aspect, const Mat4& pose);  // seen from a drawn pose
const Mat4* DrawnPoseOfCamera(const SceneSnapshot& snapshot, const Camera& camera);  // null if not in it
bool SphereInView(const ViewVolume& volume, const Camera& camera, Vec3 centre, float radius, int layer);  // frustum, cull distance, mask
void CullItems(const SceneSnapshot& snapshot, const Camera& camera, const ViewVolume& volume,
               std::vector<std::uint32_t>* visible);           // indices of items the camera sees, scene order
void CullDrawnItems(const SceneSnapshot& snapshot, const Camera& camera, const ViewVolume& volume,
                    std::vector<std::uint32_t>* visible);      // the same for the items as drawn

}  // namespace lr
