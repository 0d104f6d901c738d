#pragma once
// A pose: the values one animation step gives the channels of an object's parts, gathered
// before anything is written so that crossfades and layers can blend them.

#include <cstdint>
#include <vector>

#include "platform/animated.h"
#include "platform/math.h"

namespace lr {

class GameObject;

enum class PoseChannel : std::uint8_t { Position, Rotation, Scale, Property };

struct PoseValue {
  GameObject* target = nullptr;
  PoseChannel channel = PoseChannel::Position;
  AnimatedProperty property = AnimatedProperty::Alpha;  // for Property channels
  Vec4 value{0.0f};                                     // xyz, a quaternion's xyzw, or x alone
};

using Pose = std::vector<PoseValue>;

// The order a sort put a pose in, kept for the next pose that lists the same channels in the
// same order (a clip's sample, frame after frame): that one is put in order without a sort.
struct PoseOrder {
  struct Key {
    GameObject* target = nullptr;
    PoseChannel channel = PoseChannel::Position;
    AnimatedProperty property = AnimatedProperty::Alpha;
  };
  std::vector<Key> sorted;          // the channels in sorted order
  std::vector<std::uint32_t> from;  // beside `sorted`: where each stood in the pose as listed
};

// `scratch` is working room the caller keeps, so that a frame's poses allocate nothing.
void SortPose(Pose& pose, Pose& scratch);                                  // by part and channel, stable, for blending
void SortPose(Pose& pose, Pose& scratch, PoseOrder& order);                // the same, the order kept
void BlendPose(Pose& base, const Pose& over, float weight, Pose& scratch); // both sorted; result sorted
void ApplyPose(const Pose& pose);                           // writes transforms and widget properties

// A rotation as a pose holds it (xyzw) and back; each sampled rotation passes through both.
inline Vec4 PackRotation(Quat rotation) { return Vec4(rotation.x, rotation.y, rotation.z, rotation.w); }
inline Quat UnpackRotation(Vec4 packed) { return Quat(packed.w, packed.x, packed.y, packed.z); }

}  // namespace lr
