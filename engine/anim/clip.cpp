// Animation clips: keyed tracks, events and their sampling.

#include <algorithm>
#include <cmath>

#include "platform/animation.h"

namespace lr {
namespace {

template <class T>
void InsertKey(std::vector<Keyframe<T>>& keys, float time, T value) {
  const auto at = std::upper_bound(keys.begin(), keys.end(), time,
                                   [](float t, const Keyframe<T>& k) { return t < k.time; });
  keys.insert(at, Keyframe<T>{time, value});
}

// The pair of keys around `time` and how far between them it is.
template <class T>
bool Bracket(const std::vector<Keyframe<T>>& keys, float time, std::size_t& lower, float& t) {
  if (keys.empty()) return false;
  if (time <= keys.front().time) {
    lower = 0;
    t = 0.0f;
    return keys.size() > 1;
  }
  if (time >= keys.back().time) {
    lower = keys.size() - 1;
    t = 0.0f;
    return false;
  }
  const auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float v, const Keyframe<T>& k) { return v < k.time; });
  lower = static_cast<std::size_t>(upper - keys.begin()) - 1;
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
  InsertKey(Track(path).rotation, time, glm::normalize(local));
  return *this;
}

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

float AnimationClip::ClipTime(double playedSeconds) const {
  if (length_ <= 0.0f) return 0.0f;
  if (!loop_) return static_cast<float>(std::min<double>(playedSeconds, length_));
  return static_cast<float>(std::fmod(std::max(0.0, playedSeconds), static_cast<double>(length_)));
}

Vec3 SampleKeys(const std::vector<Keyframe<Vec3>>& keys, float time) {
  std::size_t i = 0;
  float t = 0.0f;
  if (!Bracket(keys, time, i, t)) return keys.empty() ? Vec3{0.0f} : keys[i].value;
  return glm::mix(keys[i].value, keys[i + 1].value, t);
}

Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time) {
  std::size_t i = 0;
  float t = 0.0f;
  if (!Bracket(keys, time, i, t)) return keys.empty() ? kIdentityRotation : keys[i].value;
  return glm::normalize(glm::slerp(keys[i].value, keys[i + 1].value, t));
}

float SampleKeys(const std::vector<Keyframe<float>>& keys, float time) {
  std::size_t i = 0;
  float t = 0.0f;
  if (!Bracket(keys, time, i, t)) return keys.empty() ? 0.0f : keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * t;
}

}  // namespace lr
