/*
 * Scalar, vector and rotation helpers over glm, taking and giving angles in degrees. The
 * interpolating functions clamp their factor to 0..1, so they do not run past their ends.
 * FromEuler and ToEuler share one order, z first, then x, then y, and must change together.
 * SteadyTurn keeps its last FromEuler result for reuse.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtx/norm.hpp>

#include "platform/bit.h"
#include "platform/math.h"

namespace lr {

// With the bounds crossed, `low` wins.
float Clamp(float value, float low, float high) { return std::max(low, std::min(high, value)); }
int Clamp(int value, int low, int high) { return std::max(low, std::min(high, value)); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

// The shortest signed turn, above -180 and up to 180: from 350 to 10, fmod leaves -340, which
// becomes 20. An exact half turn comes out as +180.
float DeltaAngle(float from, float to) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta <= -180.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Quat Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length2(forward) < 1e-12f) return kIdentityRotation;
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::length2(r) < 1e-12f) r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kRight, f);  // up parallel to forward
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat FromEuler(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::normalize(glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward));
}

static float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Rounding noise just under a full turn reads as 0, so -0.0001 does not show as 359.9999.
  if (wrapped >= 359.9995f) wrapped = 0.0f;
  return wrapped;
}

Vec3 ToEuler(Quat rotation) {
  // For R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] / R[2][2] give y, R[1][0] / R[1][1] give z
  // (rows and columns; glm stores columns first).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX), y, z;
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: roll folds into yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

float Angle(Quat a, Quat b) {
  // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
  // keeps acos from giving NaN.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Quat SteadyTurn::Over(float seconds) {
  // Comparing bits makes the reuse exact: any other duration, however close, builds a new turn,
  // while a fixed step costs one build.
  if (!made_ || std::bit_cast<std::uint32_t>(seconds) != std::bit_cast<std::uint32_t>(seconds_)) {
    step_ = FromEuler(degreesPerSecond_ * seconds);
    seconds_ = seconds;
    made_ = true;
  }
  return step_;
}

}  // namespace lr
