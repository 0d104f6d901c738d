#include "engine/render/visibility.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/services.h"

namespace lr {

struct VisibilityAccess {
  static bool& visible(MeshRenderer& r) { return r.visible_; }
  static std::int64_t& seen(MeshRenderer& r) { return r.seenFrame_; }
};

namespace {

// Every component of a shown object hears it, switched on or not; a hook that hides or
// destroys the object ends the delivery.
void Deliver(MeshRenderer& renderer, void (Component::*hook)()) {
  GameObject& object = renderer.gameObject();
  if (object.destroyed() || !object.activeInHierarchy()) return;
  const std::shared_ptr<const Lifetime> life = object.lifetime();
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (!c.destroyed()) (c.*hook)();
    if (!life->alive || !object.activeInHierarchy()) return;
  }
}

}  // namespace

VisibilityStage::VisibilityStage(World& world) : world_(world) {}

float VisibilityStage::aspect() const {
  const Screen* screen = world_.services().screen;
  if (!screen || screen->width <= 0 || screen->height <= 0) return 1080.0f / 1920.0f;
  return static_cast<float>(screen->width) / static_cast<float>(screen->height);
}

void VisibilityStage::Draw() {
  // Once a frame, whichever asks first: this stage's own turn or the renderer's.
  const std::int64_t frame = world_.time().frameCount;
  if (frame == readFrame_) return;
  readFrame_ = frame;
  ++check_;
  GatherScene(world_, &snapshot_, drawnPoses_);
  main_ = MainCameraOf(snapshot_);
  mainVisible_.clear();
  if (main_) {
    mainVolume_ = MakeViewVolume(*main_, aspect());
    CullItems(snapshot_, *main_, mainVolume_, &mainVisible_);
  }
  // The same renderers in the same places, the same of them seen: nobody entered or left.
  if (snapshot_.sameItems && mainVisible_ == hooked_) return;
  SendHooks();
  // Grown as the list it copies grows (a copy would take only the room it needs each time).
  if (hooked_.capacity() < mainVisible_.size()) hooked_.reserve(std::max(mainVisible_.size(), 2 * hooked_.capacity()));
  hooked_.assign(mainVisible_.begin(), mainVisible_.end());
}

void VisibilityStage::SendHooks() {
  entering_.clear();
  for (const std::uint32_t index : mainVisible_) {
    MeshRenderer& r = *snapshot_.items[index].renderer;
    VisibilityAccess::seen(r) = check_;
    if (!VisibilityAccess::visible(r)) entering_.push_back(&r);
  }
  // The ones still shown keep their places and move up over the ones that left (moved, not
  // copied: a copy of a Ref is a count on its shared lifetime), the entering ones go after.
  leaving_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    Ref<MeshRenderer>& ref = shown_[i];
    MeshRenderer* r = ref.get();
    if (!r) continue;
    if (VisibilityAccess::seen(*r) == check_) {
      if (kept != i) shown_[kept] = std::move(ref);
      ++kept;
    } else {
      VisibilityAccess::visible(*r) = false;
      leaving_.push_back(std::move(ref));
    }
  }
  shown_.resize(kept);
  for (const Ref<MeshRenderer>& ref : entering_) {
    VisibilityAccess::visible(*ref.get()) = true;
    shown_.push_back(ref);
  }

  for (const Ref<MeshRenderer>& ref : leaving_)
    if (MeshRenderer* r = ref.get()) Deliver(*r, &Component::OnBecameInvisible);
  for (const Ref<MeshRenderer>& ref : entering_)
    if (MeshRenderer* r = ref.get()) Deliver(*r, &Component::OnBecameVisible);
  leaving_.clear();
}

void VisibilityStage::SceneUnloaded() {
  shown_.clear();
  entering_.clear();
  snapshot_ = SceneSnapshot{};
  main_ = nullptr;
  mainVisible_.clear();
  hooked_.clear();
}

}  // namespace lr
