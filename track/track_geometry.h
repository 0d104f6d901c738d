#pragma once
// The road's lanes: three tracks side by side, the middle one on x = 0. Everything that places
// or moves something by lane (the runner, the generator, coins, items, trains, the scenery)
// reads these.

namespace lr {

inline constexpr float kLaneWidth = 2.5f;  // from one lane's centre to the next
inline constexpr float kHalfLane = kLaneWidth / 2.0f;
inline constexpr float kLeftLane = -kLaneWidth;
inline constexpr float kMiddleLane = 0.0f;
inline constexpr float kRightLane = kLaneWidth;
inline constexpr float kLaneCentres[3] = {kLeftLane, kMiddleLane, kRightLane};  // left to right

// Heights of the road (world y).
inline constexpr float kGroundTop = -0.165f;  // a standing runner rests here with its centre at y = 0.8
inline constexpr float kRoofTop = 3.135f;     // roofs of the trains: a runner on them stands at y = 4.1

}  // namespace lr
