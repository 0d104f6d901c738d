#pragma once
// The characters' shared skeleton: joint places and bone lengths in model units (metres). The
// models are built on it and the clips bend it, so both read the same lengths.

namespace scenes::models::skeleton {

inline constexpr float kWaist = 0.06f;      // body joint above the hips
inline constexpr float kNeck = 0.46f;       // head joint above the body joint
inline constexpr float kShoulderY = 0.42f;  // shoulders above the body joint
inline constexpr float kUpperArm = 0.28f;
inline constexpr float kForearm = 0.25f;
inline constexpr float kHipX = 0.1f;        // each hip joint beside the hips' centre
inline constexpr float kHipJoint = 0.06f;   // hip joints below the hips' centre
inline constexpr float kThigh = 0.38f;
inline constexpr float kShin = 0.38f;
inline constexpr float kAnkle = 0.08f;      // from the ankle joint to the sole

}  // namespace scenes::models::skeleton
