// Two-bone reaching by the law of cosines: first the elbow angle gives the right shoulder
// to hand distance, then the shoulder turns that line onto the goal.

#include "engine/anim/arm_ik.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/object.h"

namespace lr {
namespace {

constexpr float kTiny = 1e-6f;

float AngleBetween(Vec3 a, Vec3 b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

Vec3 BendAxis(Vec3 toElbow, Vec3 elbowToHand, Vec3 toGoal, Vec3 hint) {
  // The plane the elbow bends in now; for a straight arm, the plane of the arm and the goal.
  // Each choice is square to the upper arm, so turning the forearm about it opens the elbow.
  Vec3 axis = glm::cross(-toElbow, elbowToHand);
  if (glm::length(axis) > 1e-3f * glm::length(toElbow) * glm::length(elbowToHand)) return glm::normalize(axis);
  axis = glm::cross(toElbow, toGoal);
  if (glm::length(axis) > kTiny) return glm::normalize(axis);
  axis = glm::cross(toElbow, hint);
  if (glm::length(axis) > kTiny) return glm::normalize(axis);
  axis = glm::cross(toElbow, kRight);
  if (glm::length(axis) > kTiny) return glm::normalize(axis);
  return glm::normalize(glm::cross(toElbow, kUp));
}

}  // namespace

void ReachTwoBone(Transform& upper, Transform& fore, const Transform& hand, Vec3 goal, Vec3 bendHint) {
  const Vec3 a = upper.position();
  const Vec3 b = fore.position();
  const Vec3 c = hand.position();
  const float upperLength = glm::length(b - a);
  const float foreLength = glm::length(c - b);
  if (upperLength < kTiny || foreLength < kTiny || glm::length(goal - a) < kTiny) return;

  // Elbow: the interior angle at b that puts the hand at the goal's distance from a.
  const float reach = std::clamp(glm::length(goal - a), std::abs(upperLength - foreLength) + 1e-4f,
                                 upperLength + foreLength - 1e-4f);
  const float wanted = std::acos(std::clamp(
      (upperLength * upperLength + foreLength * foreLength - reach * reach) / (2.0f * upperLength * foreLength),
      -1.0f, 1.0f));
  const float now = AngleBetween(a - b, c - b);
  const Vec3 axis = BendAxis(b - a, c - b, goal - a, bendHint);
  fore.SetRotation(glm::normalize(glm::angleAxis(wanted - now, axis) * fore.rotation()));

  // Shoulder: the shoulder-to-hand line onto the shoulder-to-goal line.
  const Vec3 reached = hand.position() - a;
  if (glm::length(reached) < kTiny) return;
  const Quat turn = glm::rotation(glm::normalize(reached), glm::normalize(goal - a));
  upper.SetRotation(glm::normalize(turn * upper.rotation()));
}

}  // namespace lr
