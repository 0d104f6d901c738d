#include "engine/render/scene_view.h"

#include <algorithm>
#include <cmath>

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

float MaxScale(const Mat4& model) {
  return std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                             glm::dot(Vec3(model[2]), Vec3(model[2]))}));
}

struct Gatherer {
  SceneSnapshot& out;
  bool lightingFound = false;

  void Walk(const GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyed() || !HoldsAny(object, kReadByView)) return;
    if (object.componentHooks() & kReadByView) Read(object);
    for (int i = 0; i < object.childCount(); ++i) Walk(*object.child(i));
  }

  void Read(const GameObject& object) {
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
        out.items.push_back(item);
      } else if (Camera* camera = As<Camera>(c, kIsCamera)) {
        out.cameras.push_back(camera);
      } else if (BlobShadow* shadow = As<BlobShadow>(c, kIsBlobShadow)) {
        ShadowItem item;
        item.shadow = shadow;
        item.layer = object.layer();
        if (shadow->Place(object.transform().position(), &item.placement)) out.shadows.push_back(item);
      } else if (RenderSettings* settings = As<RenderSettings>(c, kIsRenderSettings); settings && !lightingFound) {
        out.lighting = *settings;
        lightingFound = true;
      }
    }
  }
};

void WalkCameras(const GameObject& object, std::vector<Camera*>& out) {
  if (!object.activeInHierarchy() || object.destroyed() || !HoldsAny(object, kIsCamera)) return;
  for (const auto& owned : object.components())
    if (Camera* camera = As<Camera>(*owned, kIsCamera); camera && camera->enabled() && !camera->destroyed()) out.push_back(camera);
  for (int i = 0; i < object.childCount(); ++i) WalkCameras(*object.child(i), out);
}

void SortCameras(std::vector<Camera*>& cameras) {
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Vec4 Normalised(Vec4 plane) {
  const float length = glm::length(Vec3(plane));
  return length > 0.0f ? plane / length : plane;
}

}  // namespace

void GatherScene(const World& world, SceneSnapshot* out) {
  out->cameras.clear();
  out->items.clear();
  out->shadows.clear();
  out->lighting = SceneLighting{};
  Gatherer gatherer{*out};
  for (const auto& root : world.impl().roots) gatherer.Walk(*root);  // no copy of the list
  SortCameras(out->cameras);
}

Camera* MainCameraOf(const SceneSnapshot& snapshot) { return snapshot.cameras.empty() ? nullptr : snapshot.cameras.back(); }

Camera* FindMainCamera(const World& world) {
  std::vector<Camera*> cameras;
  for (const auto& root : world.impl().roots) WalkCameras(*root, cameras);
  SortCameras(cameras);
  return cameras.empty() ? nullptr : cameras.back();
}

ViewVolume MakeViewVolume(const Camera& camera, float aspect) {
  ViewVolume v;
  v.view = camera.viewMatrix();
  v.projection = camera.projectionMatrix(aspect);
  v.eye = camera.transform().position();
  v.forward = camera.transform().forward();
  const Mat4 m = v.projection * v.view;
  const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  v.planes[0] = Normalised(row(3) + row(0));  // left
  v.planes[1] = Normalised(row(3) - row(0));  // right
  v.planes[2] = Normalised(row(3) + row(1));  // bottom
  v.planes[3] = Normalised(row(3) - row(1));  // top
  v.planes[4] = Normalised(row(3) + row(2));  // near
  v.planes[5] = Normalised(row(3) - row(2));  // far
  return v;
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

}  // namespace lr
