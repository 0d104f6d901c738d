#include "engine/render/scene_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/drawn_pose.h"
#include "engine/core/world_impl.h"

namespace lr {

namespace {

// The component classes read here are final: their hook bits (HookBits) name them exactly.
// Objects with none of them below are passed over whole.
template <class T>
T* As(Component& component, std::uint32_t bit) {
  return component.hooks() & bit ? static_cast<T*>(&component) : nullptr;
}

bool HoldsAny(const GameObject& object, std::uint32_t bits) { return object.subtreeHooks() & bits; }

// A model view's model is drawn into the view's picture by the renderer, never by a camera.
bool HoldsModelView(const GameObject& object) {
  if (!(object.componentHooks() & kIsModelView)) return false;
  for (const auto& c : object.components())
    if ((c->hooks() & kIsModelView) && !c->destroyed()) return true;
  return false;
}

float MaxScale(const Mat4& model) {
  return std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                             glm::dot(Vec3(model[2]), Vec3(model[2]))}));
}

// Where the walk stands: the drawn correction of the nearest interpolated object above
// (null: none, drawn where it stands) and whether one above fades in front of the subject.
struct Above {
  const Mat4* correction = nullptr;
  const GameObject* fadeGroup = nullptr;
};

struct Gatherer {
  SceneSnapshot& out;
  float fraction = 1.0f;
  bool lightingFound = false;

  void Walk(const GameObject& object, Above above) {
    if (!object.activeInHierarchy() || object.destroyed() || !HoldsAny(object, kReadByView)) return;
    if (HoldsModelView(object)) return;
    Mat4 own;
    if (object.interpolated()) {
      own = DrawnCorrectionOf(object, fraction);
      above.correction = &own;
    }
    if (!above.fadeGroup && object.fadesInFront()) above.fadeGroup = &object;
    if (object.componentHooks() & kReadByView) Read(object, above);
    for (int i = 0; i < object.childCount(); ++i) Walk(*object.child(i), above);
  }

  void Read(const GameObject& object, const Above& above) {
    for (const auto& owned : object.components()) {
      Component& c = *owned;
      if (c.destroyed() || !c.enabled()) continue;
      if (MeshRenderer* r = As<MeshRenderer>(c, kIsMeshRenderer)) {
        if (!r->mesh || !r->material || r->mesh->indices().empty()) continue;
        DrawItem item;
        item.renderer = r;
        item.model = object.transform().localToWorld();
        item.centre = Vec3(item.model * Vec4(r->mesh->bounds().centre, 1.0f));
        item.radius = r->mesh->bounds().radius * MaxScale(item.model);
        item.layer = object.layer();
        item.drawn = above.correction ? *above.correction * item.model : item.model;
        item.drawnCentre = above.correction ? Vec3(*above.correction * Vec4(item.centre, 1.0f)) : item.centre;
        item.fadeGroup = above.fadeGroup;
        out.items.push_back(item);
      } else if (Camera* camera = As<Camera>(c, kIsCamera)) {
        out.cameras.push_back(camera);
        out.cameraPoses.push_back(above.correction ? *above.correction * object.transform().localToWorld()
                                                   : object.transform().localToWorld());
      } else if (BlobShadow* shadow = As<BlobShadow>(c, kIsBlobShadow)) {
        ShadowItem item;
        item.shadow = shadow;
        item.layer = object.layer();
        const Vec3 at = object.transform().position();
        const Vec3 drawnAt = above.correction ? Vec3(*above.correction * Vec4(at, 1.0f)) : at;
        if (shadow->Place(drawnAt, &item.placement)) out.shadows.push_back(item);
      } else if (RenderSettings* settings = As<RenderSettings>(c, kIsRenderSettings); settings && !lightingFound) {
        out.lighting = *settings;
        lightingFound = true;
      }
    }
  }
};

// The camera drawn last: the deepest, the last in scene order among equals.
void WalkCameras(const GameObject& object, Camera*& last) {
  if (!object.activeInHierarchy() || object.destroyed() || !HoldsAny(object, kIsCamera)) return;
  for (const auto& owned : object.components())
    if (Camera* camera = As<Camera>(*owned, kIsCamera); camera && camera->enabled() && !camera->destroyed())
      if (!last || camera->depth >= last->depth) last = camera;
  for (int i = 0; i < object.childCount(); ++i) WalkCameras(*object.child(i), last);
}

// By depth, stably; a scene has a few cameras, so an insertion sort in place (a stable sort's
// buffer would be a heap allocation each frame).
void SortCameras(std::vector<Camera*>& cameras, std::vector<Mat4>& poses) {
  for (std::size_t i = 1; i < cameras.size(); ++i) {
    for (std::size_t k = i; k > 0 && cameras[k]->depth < cameras[k - 1]->depth; --k) {
      std::swap(cameras[k], cameras[k - 1]);
      std::swap(poses[k], poses[k - 1]);
    }
  }
}

Vec4 Normalised(Vec4 plane) {
  const float length = glm::length(Vec3(plane));
  return length > 0.0f ? plane / length : plane;
}

}  // namespace

void GatherScene(const World& world, SceneSnapshot* out) {
  out->cameras.clear();
  out->cameraPoses.clear();
  out->items.clear();
  out->shadows.clear();
  out->lighting = SceneLighting{};
  Gatherer gatherer{*out, StepFraction(world)};
  for (const auto& root : world.impl().roots) gatherer.Walk(*root, Above{});  // no copy of the list
  SortCameras(out->cameras, out->cameraPoses);
}

Camera* MainCameraOf(const SceneSnapshot& snapshot) { return snapshot.cameras.empty() ? nullptr : snapshot.cameras.back(); }

Camera* FindMainCamera(const World& world) {
  Camera* last = nullptr;
  for (const auto& root : world.impl().roots) WalkCameras(*root, last);
  return last;
}

namespace {

void MakePlanes(ViewVolume& v) {
  const Mat4 m = v.projection * v.view;
  const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  v.planes[0] = Normalised(row(3) + row(0));  // left
  v.planes[1] = Normalised(row(3) - row(0));  // right
  v.planes[2] = Normalised(row(3) + row(1));  // bottom
  v.planes[3] = Normalised(row(3) - row(1));  // top
  v.planes[4] = Normalised(row(3) + row(2));  // near
  v.planes[5] = Normalised(row(3) - row(2));  // far
}

}  // namespace

ViewVolume MakeViewVolume(const Camera& camera, float aspect) {
  ViewVolume v;
  v.view = camera.viewMatrix();
  v.projection = camera.projectionMatrix(aspect);
  v.eye = camera.transform().position();
  v.forward = camera.transform().forward();
  MakePlanes(v);
  return v;
}

ViewVolume MakeViewVolume(const Camera& camera, float aspect, const Mat4& pose) {
  ViewVolume v;
  // As Camera::viewMatrix: the pose's frame without its scale.
  const Vec3 eye(pose[3]);
  const Vec3 forward = glm::normalize(Vec3(pose[2]));
  const Quat rotation = glm::normalize(glm::quat_cast(glm::mat3(glm::normalize(Vec3(pose[0])), glm::normalize(Vec3(pose[1])), forward)));
  v.view = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(Mat4(1.0f), -eye);
  v.projection = camera.projectionMatrix(aspect);
  v.eye = eye;
  v.forward = forward;
  MakePlanes(v);
  return v;
}

const Mat4* DrawnPoseOfCamera(const SceneSnapshot& snapshot, const Camera& camera) {
  for (std::size_t i = 0; i < snapshot.cameras.size() && i < snapshot.cameraPoses.size(); ++i)
    if (snapshot.cameras[i] == &camera) return &snapshot.cameraPoses[i];
  return nullptr;
}

bool SphereInView(const ViewVolume& volume, const Camera& camera, Vec3 centre, float radius, int layer) {
  if (!camera.DrawsLayer(layer)) return false;
  for (const Vec4& plane : volume.planes)
    if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
  // A layer drawn less far than the far plane: the whole sphere must lie beyond to be culled.
  const float distance = camera.CullDistanceFor(layer);
  if (distance < camera.farClipPlane && glm::dot(centre - volume.eye, volume.forward) - radius > distance) return false;
  return true;
}

void CullItems(const SceneSnapshot& snapshot, const Camera& camera, const ViewVolume& volume, std::vector<std::uint32_t>* visible) {
  visible->clear();
  for (std::size_t i = 0; i < snapshot.items.size(); ++i) {
    const DrawItem& item = snapshot.items[i];
    if (SphereInView(volume, camera, item.centre, item.radius, item.layer)) visible->push_back(static_cast<std::uint32_t>(i));
  }
}

void CullDrawnItems(const SceneSnapshot& snapshot, const Camera& camera, const ViewVolume& volume, std::vector<std::uint32_t>* visible) {
  visible->clear();
  for (std::size_t i = 0; i < snapshot.items.size(); ++i) {
    const DrawItem& item = snapshot.items[i];
    if (SphereInView(volume, camera, item.drawnCentre, item.radius, item.layer)) visible->push_back(static_cast<std::uint32_t>(i));
  }
}

}  // namespace lr
