#pragma once
// Sampling keys from where the last sample of the same list stood: an Animator plays its
// clips forward a frame at a time, so the key it needs is nearly always the one it read last
// or the next. The result is the same as the plain sampling's (platform/animation.h).

#include <cstdint>
#include <vector>

#include "platform/animation.h"

namespace lr {

// `cursor` is the index of the key the last sample started from (0 for a list not read yet);
// any value is safe, a stale one only costs a search.
Vec3 SampleKeys(const std::vector<Keyframe<Vec3>>& keys, float time, std::uint32_t& cursor);
Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time, std::uint32_t& cursor);
float SampleKeys(const std::vector<Keyframe<float>>& keys, float time, std::uint32_t& cursor);

// What a slerp between two neighbouring rotation keys works out before it looks at how far
// between them it is: the same for every sample between them, so kept for the next one.
struct SlerpSpan {
  const Keyframe<Quat>* lower = nullptr;  // the first key of the pair it was made for
  Quat to{1.0f, 0.0f, 0.0f, 0.0f};       // the second key, turned to the short way round
  float angle = 0.0f;
  float sinAngle = 0.0f;
  bool linear = false;                    // the keys so near that it mixes them instead
};

// The same value, bit for bit, as the sampling with the cursor alone.
Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time, std::uint32_t& cursor, SlerpSpan& span);

}  // namespace lr
