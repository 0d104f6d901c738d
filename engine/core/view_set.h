#pragma once
// The components the visibility stage reads each frame (mesh renderers, cameras, blob
// shadows, render settings) that are live now, kept in scene order as they come and go, so
// that a frame reads them without walking the scene.
//
// Live: the component is enabled and not destroyed, and its object and every object above it
// is shown, not destroyed and holds no model view (a model view's model is drawn into its own
// picture). Scene order is the order of a depth-first walk from the roots: an object's
// components in the order they were added, then its children in the order they came.
//
// The host notes what may have changed (a component added, switched on or off; an object
// shown or hidden, moved under another parent, drawn between steps or set to fade; a model
// view added or destroyed); the list is brought up to date when next read. Destroyed
// components leave it by their lifetimes, which the entries hold.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/ref.h"

namespace lr {

class ViewSet {
 public:
  struct Entry {
    Component* component = nullptr;
    std::shared_ptr<const Lifetime> life;
    std::uint32_t listing = 0;                      // the component's listing this entry is for
    const GameObject* interpolatedAbove = nullptr;  // the nearest object at or above drawn between physics steps
    const GameObject* fadeGroup = nullptr;          // the topmost object at or above set to fade in front
  };

  // What may have changed. `replace` drops the component's entry even if it stays live: its
  // place in scene order, or what stands above it, changed.
  void Note(Component& component, bool replace = false);
  void NoteObject(GameObject& object, bool replace = false);  // its own read components
  void NoteTree(GameObject& top, bool replace = false);       // its subtree's
  void NoteDeath(const Component& component);                 // a listed component is being destroyed

  // The live components in scene order, up to date. Valid until the scene changes again.
  const std::vector<Entry>& Read();

  // Changes whenever a transform's world pose is made anew (it or an object above moved), so
  // what was worked out from the pose can be kept until then.
  static std::uint32_t WorldStamp(const Transform& transform) { return transform.worldStamp_; }
  // The same once the world pose is up to date (made anew here if it or an object above moved).
  static std::uint32_t FreshWorldStamp(const Transform& transform) {
    if (transform.worldDirty_) transform.UpdateWorld();  // most of a scene stands still: no call for those
    return transform.worldStamp_;
  }

  // The transform's local-to-world matrix as Transform::localToWorld gives it, but not kept
  // there: the one it holds if made, else the same numbers built without the products with
  // the identity's zeros (which can turn only the sign of a zero): the rotation's columns
  // times the scale, and the position. Most moved meshes' matrices are read by nothing else
  // in a frame that is not drawn.
  static Mat4 WorldMatrix(const Transform& transform) {
    if (transform.worldDirty_) transform.UpdateWorld();
    if (!transform.matrixDirty_) return transform.worldMatrix_;
    const Vec3& at = transform.worldPosition_;
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) return transform.localToWorld();
    const Vec3& scale = transform.worldScale_;
    const glm::mat3 turn = glm::mat3_cast(transform.worldRotation_);
    Mat4 matrix;
    matrix[0] = Vec4(turn[0], 0.0f) * scale.x;
    matrix[1] = Vec4(turn[1], 0.0f) * scale.y;
    matrix[2] = Vec4(turn[2], 0.0f) * scale.z;
    matrix[3] = Vec4(at, 1.0f);
    return matrix;
  }

  // Changes whenever the list read changes (an entry added or dropped): a reading made from it
  // can match its items to the last reading's by place while this stays.
  std::uint64_t version() const { return version_; }

  static bool IsLive(const Component& component);
  static bool InSceneOrder(const Component& a, const Component& b);  // a comes before b

 private:
  struct Noted {
    Component* component = nullptr;
    std::shared_ptr<const Lifetime> life;
    bool replace = false;
  };

  std::vector<Entry> entries_;          // scene order
  std::vector<Noted> noted_;
  std::vector<Entry> adding_;           // working room of Read, kept for its capacity
  std::vector<std::size_t> places_;
  bool deaths_ = false;                 // a listed component died since the last read
  std::uint64_t version_ = 0;
};

}  // namespace lr
