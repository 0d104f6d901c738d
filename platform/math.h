#pragma once
// Vectors, rotations and the small math helpers the game uses, on glm.
// Angles the game reads and writes are in degrees; rotations are unit quaternions.
// Euler angles are applied z first, then x, then y (roll, pitch, yaw), so a y angle alone
// turns about the vertical axis.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

float Clamp(float value, float low, float high);          // value held within [low, high]
int Clamp(int value, int low, int high);
float Clamp01(float value);
float Lerp(float a, float b, float t);                    // t clamped to [0, 1]
Vec3 Lerp(Vec3 a, Vec3 b, float t);                       // t clamped to [0, 1]
float LerpAngle(float a, float b, float t);               // degrees, the short way round
float DeltaAngle(float from, float to);                   // signed shortest difference in degrees, (-180, 180]
float MoveTowards(float current, float target, float maxDelta);
Quat Slerp(Quat a, Quat b, float t);                      // t clamped to [0, 1]
Quat LookRotation(Vec3 forward, Vec3 up = kUp);           // rotation whose +z points along forward
Quat FromEuler(Vec3 degrees);                             // z, then x, then y
Vec3 ToEuler(Quat rotation);                              // degrees, each in [0, 360)
Quat AngleAxis(float degrees, Vec3 axis);
float Distance(Vec3 a, Vec3 b);
float Angle(Quat a, Quat b);                              // degrees between two rotations

// A steady turn, in degrees a second about each axis, as the rotation of one frame. Frames
// repeat their time (alike unless the time scale changes), so the rotation is made anew only
// when the frame time is new.
class SteadyTurn {
 public:
  explicit SteadyTurn(Vec3 degreesPerSecond) : degreesPerSecond_(degreesPerSecond) {}
  Quat Over(float seconds);

 private:
  Vec3 degreesPerSecond_;
  float seconds_ = 0.0f;  // the frame time of `step_`, compared bit for bit
  bool made_ = false;
  Quat step_ = kIdentityRotation;
};

}  // namespace lr
