// Animation clips: keyed tracks, events and their sampling.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/sampling.h"
#include "platform/animation.h"

namespace lr {
namespace {

// Keeps the list in time order as it grows, which every search below relies on. upper_bound places
// a key after those already at the same time, so two keys added at 1.0 keep their order and make a
// step: just before 1.0 sampling heads for the first, and from 1.0 on it leaves from the second.
template <class T>
void InsertKey(std::vector<Keyframe<T>>& keys, float time, T value) {
  const auto at = std::upper_bound(keys.begin(), keys.end(), time,
                                   [](float t, const Keyframe<T>& k) { return t < k.time; });
  keys.insert(at, Keyframe<T>{time, value});
}

// The first key after `time`, as std::upper_bound finds it: from the key the last sample
// stood on when `time` still lies between it and the next (or the next two), else by search.
template <class T>
std::size_t UpperKey(const std::vector<Keyframe<T>>& keys, float time, std::uint32_t& cursor) {
  const std::size_t n = keys.size();
  // With keys at 0, 1, 2 and 3, a cursor of 0 and time 1.5, the first try fails as key 1 is not
  // after 1.5; the second finds key 2 after it, sets the cursor to 1 and returns 2. The bound on
  // lower + 1 also covers a cursor too large for this list.
  for (std::size_t lower = cursor, tries = 0; tries < 2 && lower + 1 < n; ++lower, ++tries) {
    // Time has moved back, as when a loop wraps, so stepping forward cannot find the place.
    if (keys[lower].time > time) break;
    if (keys[lower + 1].time > time) {
      cursor = static_cast<std::uint32_t>(lower);
      return lower + 1;
    }
  }
  const auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float v, const Keyframe<T>& k) { return v < k.time; });
  const std::size_t at = static_cast<std::size_t>(upper - keys.begin());
  cursor = static_cast<std::uint32_t>(at > 0 ? at - 1 : 0);
  return at;
}

// The pair of keys around `time` and how far between them it is.
template <class T>
bool Bracket(const std::vector<Keyframe<T>>& keys, float time, std::size_t& lower, float& t, std::uint32_t& cursor) {
  if (keys.empty()) return false;
  // The result tells the caller whether keys[lower + 1] may be read. At or before the first key
  // that holds once there are two keys, and t = 0 then yields the first key's value.
  if (time <= keys.front().time) {
    lower = 0;
    t = 0.0f;
    return keys.size() > 1;
  }
  // Nothing follows the last key, so false makes the caller hold its value.
  if (time >= keys.back().time) {
    lower = keys.size() - 1;
    t = 0.0f;
    return false;
  }
  // Past both tests the time lies between the first and last keys, so UpperKey returns at least 1
  // and at most the last index: the subtraction cannot wrap and lower + 1 exists. Keys at 1 and 3
  // with time 1.5 give t = 0.25.
  lower = UpperKey(keys, time, cursor) - 1;
  const float span = keys[lower + 1].time - keys[lower].time;
  t = span > 0.0f ? (time - keys[lower].time) / span : 1.0f;
  return true;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, lengthSeconds)), loop_(loop) {}

TransformTrack& AnimationClip::Track(std::string_view path) {
  for (auto& track : transforms_)
    if (track.path == path) return track;
  transforms_.push_back(TransformTrack{std::string(path), {}, {}, {}});
  return transforms_.back();
}

// A track is identified by path and property together, so one part can have several property
// tracks.
PropertyTrack& AnimationClip::Property(std::string_view path, AnimatedProperty property) {
  for (auto& track : properties_)
    if (track.path == path && track.property == property) return track;
  properties_.push_back(PropertyTrack{std::string(path), property, {}});
  return properties_.back();
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time, Vec3 local) {
  InsertKey(Track(path).position, time, local);
  return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time, Quat local) {
  // Stored at unit length, because the dot product of two keys is taken as a cosine when sampling.
  InsertKey(Track(path).rotation, time, glm::normalize(local));
  return *this;
}

// The angles become a quaternion here, so sampling takes the shorter way between keys: 0 to 270
// degrees about one axis turns 90 the other way, and 0 to 360 does not turn. Longer turns need
// keys in between.
AnimationClip& AnimationClip::AddEulerKey(std::string_view path, float time, Vec3 degrees) {
  return AddRotationKey(path, time, FromEuler(degrees));
}

AnimationClip& AnimationClip::AddScaleKey(std::string_view path, float time, Vec3 local) {
  InsertKey(Track(path).scale, time, local);
  return *this;
}

AnimationClip& AnimationClip::AddPropertyKey(std::string_view path, AnimatedProperty property, float time,
                                             float value) {
  InsertKey(Property(path, property).keys, time, value);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> operation) {
  // Events at the same time stay in the order they were added, across both overloads.
  const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                   [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(at, ClipEvent{time, {}, std::move(operation)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string operationName) {
  const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                   [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(at, ClipEvent{time, std::move(operationName), {}});
  return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
  length_ = std::max(0.0f, seconds);
  return *this;
}

AnimationClip& AnimationClip::SetLoop(bool loop) {
  loop_ = loop;
  return *this;
}

const TransformTrack* AnimationClip::FindTrack(std::string_view path) const {
  for (const auto& track : transforms_)
    if (track.path == path) return &track;
  return nullptr;
}

// A zero length returns early, which also keeps fmod from dividing by zero. A looping clip of
// length 2 played for 5 seconds gives 1, and at exactly 4 it gives 0, not the end. Without looping
// only the upper end is clamped; a negative time passes through and samples as the first key. The
// remainder is taken in double so that long play keeps its precision.
float AnimationClip::ClipTime(double playedSeconds) const {
  if (length_ <= 0.0f) return 0.0f;
  if (!loop_) return static_cast<float>(std::min<double>(playedSeconds, length_));
  return static_cast<float>(std::fmod(std::max(0.0, playedSeconds), static_cast<double>(length_)));
}

Vec3 SampleKeys(const std::vector<Keyframe<Vec3>>& keys, float time, std::uint32_t& cursor) {
  std::size_t i = 0;
  float t = 0.0f;
  // An empty list samples as zero, even for scale, so test for keys first where zero is not meant.
  if (!Bracket(keys, time, i, t, cursor)) return keys.empty() ? Vec3{0.0f} : keys[i].value;
  return glm::mix(keys[i].value, keys[i + 1].value, t);
}

Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time, std::uint32_t& cursor) {
  std::size_t i = 0;
  float t = 0.0f;
  if (!Bracket(keys, time, i, t, cursor)) return keys.empty() ? kIdentityRotation : keys[i].value;
  return glm::normalize(glm::slerp(keys[i].value, keys[i + 1].value, t));
}

// glm::slerp with its first half (the dot product, the turn, acos and the sine of the whole
// angle) taken from the span: the same operations on the same numbers.
Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time, std::uint32_t& cursor, SlerpSpan& span) {
  std::size_t i = 0;
  float t = 0.0f;
  if (!Bracket(keys, time, i, t, cursor)) return keys.empty() ? kIdentityRotation : keys[i].value;
  const Quat& x = keys[i].value;
  // A span is recognised by the address of its lower key. Keep one per key list, and do not change
  // the keys while it is in use, or the old angle could be applied to new values.
  if (span.lower != &keys[i]) {
    span.lower = &keys[i];
    Quat z = keys[i + 1].value;
    float cosTheta = glm::dot(x, z);
    // q and -q are the same rotation; flipping one end picks the shorter arc.
    if (cosTheta < 0.0f) {
      z = -z;
      cosTheta = -cosTheta;
    }
    span.to = z;
    // Nearly equal rotations have a sine close to zero, which the last line would divide by, so
    // they are mixed linearly.
    span.linear = cosTheta > 1.0f - glm::epsilon<float>();
    span.angle = span.linear ? 0.0f : glm::acos(cosTheta);
    span.sinAngle = span.linear ? 0.0f : glm::sin(span.angle);
  }
  const Quat& z = span.to;
  if (span.linear) return glm::normalize(Quat(glm::mix(x.w, z.w, t), glm::mix(x.x, z.x, t), glm::mix(x.y, z.y, t), glm::mix(x.z, z.z, t)));
  // For keys a 90 degree turn apart, the angle is 45 degrees; at t = 0.5 both weights are sin 22.5
  // / sin 45, about 0.54.
  return glm::normalize((glm::sin((1.0f - t) * span.angle) * x + glm::sin(t * span.angle) * z) / span.sinAngle);
}

float SampleKeys(const std::vector<Keyframe<float>>& keys, float time, std::uint32_t& cursor) {
  std::size_t i = 0;
  float t = 0.0f;
  if (!Bracket(keys, time, i, t, cursor)) return keys.empty() ? 0.0f : keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * t;
}

Vec3 SampleKeys(const std::vector<Keyframe<Vec3>>& keys, float time) {
  std::uint32_t cursor = 0;
  return SampleKeys(keys, time, cursor);
}

Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time) {
  std::uint32_t cursor = 0;
  return SampleKeys(keys, time, cursor);
}

float SampleKeys(const std::vector<Keyframe<float>>& keys, float time) {
  std::uint32_t cursor = 0;
  return SampleKeys(keys, time, cursor);
}

}  // namespace lr
