#pragma once
// The obstacle templates of the track, and how a runner reads each of them.
//
// Every obstacle shows which move passes it: a train car is tall and solid (change lane, or
// run along the roofs), the low train has a ramp up to its roof (run up it), the moving train
// has headlights (leave its lane), the small barrier is a knee-high hurdle (jump), the big
// one a bar at chest height with open space below (roll, or jump), the bigger one a tall
// board on legs (roll), a bridge spans the track high up, and its left and right variants
// stand a stair tower in one outer lane. Power poles stand between the lanes.
//
// Tags: deadly fronts "die" (trains) and "death" (barriers, towers); sides "ship" (cars and
// moving trains), "shipnotdie" (the low train), "thanhchan" (barrier legs, poles), "cau"
// (bridges); roofs "mai" and, on the moving train, "headship"; the ramp "upcamera"; parts a
// runner never touches from the front "taucat". Zones: "down" just past the low train's roof
// (a runner running off it falls in the jump pose), "dowleft" under a bridge's deck (the
// camera comes down). The moving train drives toward the runner (`Shipmuving`); the pole's
// lamp "cd" blinks (`Cotdien`).

#include <array>
#include <string_view>

#include "platform/world.h"

namespace scenes::track {

// Template names, as the generator's fields are named.
inline constexpr const char* kCarLook1 = "makeemtyshipdie1";
inline constexpr const char* kCarLook2 = "makeemtyshipdie2";
inline constexpr const char* kLowTrainTemplate = "makeemtyship";
inline constexpr const char* kMovingTrainTemplate = "makeemtyshipdiemuving";
inline constexpr const char* kSmallBarrierTemplate = "makeembars_smore";
inline constexpr const char* kBigBarrierTemplate = "makeembars_big";
inline constexpr const char* kBiggerBarrierTemplate = "makeembars_biger";
inline constexpr const char* kBridgeTemplate = "makeembridge";
inline constexpr const char* kBridgeLeftTemplate = "makeembridgeleft";
inline constexpr const char* kBridgeRightTemplate = "makeembridgerigh";
inline constexpr const char* kPowerPoleTemplate = "powerpoles";
inline constexpr const char* kHighBridgeTemplate = "makeembridgebehig";

// Lengths along z, centred on the obstacle's position: trains fill their 8-unit pattern row
// so that the roofs of consecutive rows join; the low train's ramp reaches 8 further back.
inline constexpr float kTrainLength = 8.0f;
inline constexpr float kRampLength = 8.0f;

void RegisterObstacleTemplates(lr::World& world);

// ---- Reading an obstacle ---------------------------------------------------------------------

// What a runner in a lane must do to get past what stands there.
enum class Way {
  Open,        // run on
  Jump,        // jump over
  Roll,        // roll under
  JumpOrRoll,  // either
  Ramp,        // run up the ramp onto the roof
  Roof,        // only along the roofs: from the ground it is a crash
  Closed,      // no way: leave the lane
};

struct Reading {
  std::array<Way, 3> lanes;  // the three lanes, x = -2.5, 0, 2.5
  bool fillsRow;             // takes the whole 8-unit row (trains); else it is short
};

// How an obstacle kind, placed in `lane` (0 ... 2), reads in each lane; unknown kinds leave
// every lane open.
Reading ReadObstacle(std::string_view kind, int lane);

}  // namespace scenes::track
