#include "engine/render/scene_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/drawn_pose.h"
#include "engine/core/world_impl.h"

namespace lr {

namespace {

// The component classes read here are final: their hook bits (HookBits) name them exactly.
template <class T>
T* As(Component& component, std::uint32_t bit) {
  return component.hooks() & bit ? static_cast<T*>(&component) : nullptr;
}

bool HoldsAny(const GameObject& object, std::uint32_t bits) { return object.subtreeHooks() & bits; }

float MaxScale(const Mat4& model) {
  return std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                             glm::dot(Vec3(model[2]), Vec3(model[2]))}));
}

}  // namespace

struct SceneReadAccess {
  static const Mesh* BoundsMesh(const MeshRenderer& r) { return r.boundsMesh_.get(); }
  // The renderer's sphere in the world, made again only when its transform's world pose, its
  // mesh or whether it is turned changed. A turned mesh's sphere is centred on the origin and
  // holds the mesh's sphere however it turns: the same sphere for a mesh centred there.
  static void Bounds(MeshRenderer& r, const Mat4& model, std::uint32_t stamp, DrawItem& item) {
    const bool turned = r.drawnTurn != kIdentityRotation;
    if (r.boundsMesh_ != r.mesh || r.boundsStamp_ != stamp || r.boundsTurned_ != turned) {
      const MeshBounds& local = r.mesh->bounds();
      const Vec3 centre = turned ? Vec3(0.0f) : local.centre;
      const float radius = turned ? local.radius + glm::length(local.centre) : local.radius;
      r.boundsCentre_ = Vec3(model * Vec4(centre, 1.0f));
      r.boundsRadius_ = radius * MaxScale(model);
      r.boundsMesh_ = r.mesh;
      r.boundsStamp_ = stamp;
      r.boundsTurned_ = turned;
    }
    item.centre = r.boundsCentre_;
    item.radius = r.boundsRadius_;
  }
};

namespace {

// Reads the live components the world keeps in scene order (ViewSet): what a walk of the shown
// objects would find, in the order it would find them, without the walk.
struct Gatherer {
  SceneSnapshot& out;
  bool drawn = true;
  float fraction = 1.0f;
  bool keep = false;       // the last reading's items stand in the same places (SceneSnapshot::readFrom)
  std::size_t count = 0;   // items read so far; the room beyond holds the last reading's
  bool lightingFound = false;
  bool sameItems = true;   // every item read so far stands where the last reading had it
  // The drawn correction of the last interpolated object met: the entries below one come
  // together, and each is worked out from the same state, so once serves them all.
  const GameObject* correctionOf = nullptr;
  Mat4 correction{1.0f};

  const Mat4* CorrectionFor(const ViewSet::Entry& entry) {
    if (!entry.interpolatedAbove) return nullptr;
    if (entry.interpolatedAbove != correctionOf) {
      correction = DrawnCorrectionOf(*entry.interpolatedAbove, fraction);
      correctionOf = entry.interpolatedAbove;
    }
    return &correction;
  }

  void Read(const ViewSet::Entry& entry) {
    Component& c = *entry.component;
    const GameObject& object = c.gameObject();
    if (MeshRenderer* r = As<MeshRenderer>(c, kIsMeshRenderer)) {
      // Meshes never change: the one the renderer's sphere was made from has triangles.
      const Mesh* mesh = r->mesh.get();
      if (!mesh || !r->material || (mesh != SceneReadAccess::BoundsMesh(*r) && mesh->indices().empty())) return;
      const Mat4* above = drawn ? CorrectionFor(entry) : nullptr;
      const Transform& transform = object.transform();
      const std::uint32_t stamp = ViewSet::FreshWorldStamp(transform);
      const std::size_t index = count++;
      DrawItem& item = index < out.items.size() ? out.items[index] : out.items.emplace_back();
      if (item.renderer != r) sameItems = false;
      // The same renderer at the same place in an unchanged list, its world pose not made anew
      // since: the matrix it has is the one the transform would give.
      if (!keep || item.renderer != r || item.stamp != stamp) {
        item.renderer = r;
        item.model = ViewSet::WorldMatrix(transform);
        item.stamp = stamp;
      }
      SceneReadAccess::Bounds(*r, item.model, stamp, item);
      item.layer = object.layer();
      item.fadeGroup = entry.fadeGroup;
      if (!drawn) return;
      item.drawn = above ? *above * item.model : item.model;
      if (r->drawnTurn != kIdentityRotation) item.drawn = item.drawn * glm::mat4_cast(r->drawnTurn);
      item.drawnCentre = above ? Vec3(*above * Vec4(item.centre, 1.0f)) : item.centre;
    } else if (Camera* camera = As<Camera>(c, kIsCamera)) {
      const Mat4* above = drawn ? CorrectionFor(entry) : nullptr;
      out.cameras.push_back(camera);
      out.cameraPoses.push_back(above ? *above * object.transform().localToWorld() : object.transform().localToWorld());
    } else if (BlobShadow* shadow = As<BlobShadow>(c, kIsBlobShadow)) {
      // Placed in every reading: a shadow's ground probe may be a physics query.
      const Mat4* above = CorrectionFor(entry);
      ShadowItem item;
      item.shadow = shadow;
      item.layer = object.layer();
      const Vec3 at = object.transform().position();
      const Vec3 drawnAt = above ? Vec3(*above * Vec4(at, 1.0f)) : at;
      if (shadow->Place(drawnAt, &item.placement)) out.shadows.push_back(item);
    } else if (RenderSettings* settings = As<RenderSettings>(c, kIsRenderSettings); settings && !lightingFound) {
      out.lighting = *settings;
      lightingFound = true;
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

void GatherScene(const World& world, SceneSnapshot* out, bool drawn) {
  out->cameras.clear();
  out->cameraPoses.clear();
  out->shadows.clear();
  out->lighting = SceneLighting{};
  out->drawn = drawn;
  ViewSet& viewSet = world.impl().viewSet;
  const std::vector<ViewSet::Entry>& entries = viewSet.Read();
  Gatherer gatherer{*out, drawn, StepFraction(world)};
  gatherer.keep = out->readFrom == &viewSet && out->readVersion == viewSet.version();
  for (const ViewSet::Entry& entry : entries) gatherer.Read(entry);
  out->sameItems = gatherer.sameItems && gatherer.count == out->items.size();
  out->items.resize(gatherer.count);  // the last reading's leftovers go
  out->readFrom = &viewSet;
  out->readVersion = viewSet.version();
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

namespace {

// SphereInView for many spheres: what the camera says of each layer, asked once.
class LayerCulling {
 public:
  LayerCulling(const ViewVolume& volume, const Camera& camera) : volume_(volume) {
    // The planes by lanes, four at a time (the second four repeat the far plane): the same
    // sums, in the same order, as glm::dot(normal, centre) + offset for each plane alone.
    for (std::size_t lane = 0; lane < 8; ++lane) {
      const Vec4& plane = volume.planes[std::min<std::size_t>(lane, 5)];
      Planes& p = planes_[lane / 4];
      p.x[lane % 4] = plane.x;
      p.y[lane % 4] = plane.y;
      p.z[lane % 4] = plane.z;
      p.w[lane % 4] = plane.w;
    }
    // Camera::DrawsLayer and Camera::CullDistanceFor for every layer, read in one go.
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
      Layer& l = layers_[layer];
      l.drawn = (camera.cullingMask & (1u << layer)) != 0;
      const float distance = camera.layerCullDistances[layer];
      l.distance = distance > 0.0f ? std::min(distance, camera.farClipPlane) : camera.farClipPlane;
      l.limited = l.distance < camera.farClipPlane;
    }
  }

  bool InView(Vec3 centre, float radius, int layer) const {
    if (layer < 0 || layer >= kLayerCount) return false;  // as Camera::DrawsLayer
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (!l.drawn) return false;
    // All six planes at once: most items are in view and pass them all.
    const Lanes x = {centre.x, centre.x, centre.x, centre.x};
    const Lanes y = {centre.y, centre.y, centre.y, centre.y};
    const Lanes z = {centre.z, centre.z, centre.z, centre.z};
    const Lanes least = {-radius, -radius, -radius, -radius};
    const auto behind = [&](const Planes& p) { return ((p.x * x + p.y * y) + p.z * z) + p.w < least; };
    const LaneMask outside = behind(planes_[0]) | behind(planes_[1]);
    std::uint64_t halves[2];
    std::memcpy(halves, &outside, sizeof halves);
    if (halves[0] | halves[1]) return false;
    if (l.limited && glm::dot(centre - volume_.eye, volume_.forward) - radius > l.distance) return false;
    return true;
  }

 private:
  using Lanes = float __attribute__((vector_size(16)));
  using LaneMask = std::int32_t __attribute__((vector_size(16)));
  struct Planes {
    Lanes x, y, z, w;
  };
  struct Layer {
    bool drawn = false;
    bool limited = false;  // drawn less far than the far plane
    float distance = 0.0f;
  };
  const ViewVolume& volume_;
  Planes planes_[2];
  std::array<Layer, kLayerCount> layers_;
};

}  // namespace

void CullItems(const SceneSnapshot& snapshot, const Camera& camera, const ViewVolume& volume, std::vector<std::uint32_t>* visible) {
  visible->clear();
  const LayerCulling culling(volume, camera);
  const std::size_t n = snapshot.items.size();
  const DrawItem* items = snapshot.items.data();
  for (std::size_t i = 0; i < n; ++i) {
    const DrawItem& item = items[i];
    if (culling.InView(item.centre, item.radius, item.layer)) visible->push_back(static_cast<std::uint32_t>(i));
  }
}

void CullDrawnItems(const SceneSnapshot& snapshot, const Camera& camera, const ViewVolume& volume, std::vector<std::uint32_t>* visible) {
  visible->clear();
  const LayerCulling culling(volume, camera);
  for (std::size_t i = 0; i < snapshot.items.size(); ++i) {
    const DrawItem& item = snapshot.items[i];
    if (culling.InView(item.drawnCentre, item.radius, item.layer)) visible->push_back(static_cast<std::uint32_t>(i));
  }
}

}  // namespace lr
