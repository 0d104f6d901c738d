// Blending and writing poses.

#include "engine/anim/pose.h"

#include <algorithm>
#include <tuple>

#include "platform/object.h"

namespace lr {
namespace {

auto KeyOf(const PoseValue& v) { return std::make_tuple(v.target, v.channel, v.property); }

bool Before(const PoseValue& a, const PoseValue& b) { return KeyOf(a) < KeyOf(b); }

Vec4 Mix(PoseChannel channel, Vec4 a, Vec4 b, float weight) {
  if (channel == PoseChannel::Rotation)
    return PackRotation(glm::normalize(glm::slerp(UnpackRotation(a), UnpackRotation(b), weight)));
  return a + (b - a) * weight;
}

// What the part shows now, for a channel the lower pose leaves alone.
Vec4 PresentValue(const PoseValue& v) {
  const Transform& t = v.target->transform();
  switch (v.channel) {
    case PoseChannel::Position: return Vec4(t.localPosition(), 0.0f);
    case PoseChannel::Rotation: return PackRotation(t.localRotation());
    case PoseChannel::Scale: return Vec4(t.localScale(), 0.0f);
    case PoseChannel::Property: break;
  }
  return v.value;  // widget properties cannot be read back: the upper value stands
}

}  // namespace


// A merge sort between the pose and the scratch, stable as std::stable_sort, whose buffer
// would be a heap allocation each call: both poses keep their capacity from frame to frame.
void SortPose(Pose& pose, Pose& scratch) {
  const std::size_t n = pose.size();
  if (n < 2) return;
  scratch.resize(n);
  Pose* from = &pose;
  Pose* to = &scratch;
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t low = 0; low < n; low += 2 * width) {
      const std::size_t mid = std::min(low + width, n);
      const std::size_t high = std::min(low + 2 * width, n);
      std::merge(from->begin() + static_cast<std::ptrdiff_t>(low), from->begin() + static_cast<std::ptrdiff_t>(mid),
                 from->begin() + static_cast<std::ptrdiff_t>(mid), from->begin() + static_cast<std::ptrdiff_t>(high),
                 to->begin() + static_cast<std::ptrdiff_t>(low), Before);
    }
    std::swap(from, to);
  }
  if (from != &pose) pose.swap(scratch);
}

// The same order as the merge sort's: an insertion sort of the places (a pose holds a few
// dozen values), stable as the merge is, when the listed channels differ from the last time.
void SortPose(Pose& pose, Pose& scratch, PoseOrder& order) {
  const std::size_t n = pose.size();
  const auto same = [](const PoseOrder::Key& k, const PoseValue& v) {
    return k.target == v.target && k.channel == v.channel && k.property == v.property;
  };
  // Put in the kept order while checking that it still holds (one pass over the pose).
  scratch.resize(n);
  bool kept = order.from.size() == n;
  for (std::size_t k = 0; kept && k < n; ++k) {
    const PoseValue& v = pose[order.from[k]];
    kept = same(order.sorted[k], v);
    scratch[k] = v;
  }
  if (!kept) {
    order.from.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
      std::size_t at = k;
      for (; at > 0 && Before(pose[k], pose[order.from[at - 1]]); --at) order.from[at] = order.from[at - 1];
      order.from[at] = static_cast<std::uint32_t>(k);
    }
    order.sorted.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
      const PoseValue& v = pose[order.from[k]];
      order.sorted[k] = PoseOrder::Key{v.target, v.channel, v.property};
      scratch[k] = v;
    }
  }
  pose.swap(scratch);
}

void BlendPose(Pose& base, const Pose& over, float weight, Pose& scratch) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  if (over.empty()) return;
  Pose& merged = scratch;
  merged.clear();
  merged.reserve(base.size() + over.size());
  std::size_t i = 0, j = 0;
  while (i < base.size() || j < over.size()) {
    if (j == over.size() || (i < base.size() && Before(base[i], over[j]))) {
      merged.push_back(base[i++]);
    } else if (i == base.size() || Before(over[j], base[i])) {
      PoseValue v = over[j++];
      v.value = Mix(v.channel, PresentValue(v), v.value, weight);
      merged.push_back(v);
    } else {
      PoseValue v = base[i++];
      v.value = Mix(v.channel, v.value, over[j++].value, weight);
      merged.push_back(v);
    }
  }
  base.swap(merged);
}

void ApplyPose(const Pose& pose) {
  for (const PoseValue& v : pose) {
    Transform& t = v.target->transform();
    switch (v.channel) {
      case PoseChannel::Position: t.SetLocalPosition(Vec3(v.value)); break;
      case PoseChannel::Rotation: t.SetLocalRotation(UnpackRotation(v.value)); break;
      case PoseChannel::Scale: t.SetLocalScale(Vec3(v.value)); break;
      case PoseChannel::Property:
        for (const auto& c : v.target->components())
          if (auto* animated = dynamic_cast<Animated*>(c.get()); animated && !c->destroyed())
            if (animated->SetAnimatedProperty(v.property, v.value.x)) break;
        break;
    }
  }
}

}  // namespace lr
