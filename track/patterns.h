#pragma once
// The library of obstacle patterns as data: for each pattern, its nine rows (8 units apart
// along z) with the obstacles of each row, and the pattern built after it.

#include <optional>
#include <string_view>
#include <vector>

#include "track/Makesupway.h"

namespace lr {

// Obstacle kinds: the names `createemty` takes.
inline constexpr std::string_view kCar = "makeemtyshipdie";          // stationary train car
inline constexpr std::string_view kLowTrain = "makeemtyship";        // low train with a ramp
inline constexpr std::string_view kMovingTrain = "makeemtyshipdiemuving";
inline constexpr std::string_view kSmallBarrier = "makeembars_smore";
inline constexpr std::string_view kBigBarrier = "makeembars_big";
inline constexpr std::string_view kBiggerBarrier = "makeembars_biger";
inline constexpr std::string_view kBridge = "makeembridge";
inline constexpr std::string_view kBridgeLeft = "makeembridgeleft";
inline constexpr std::string_view kBridgeRight = "makeembridgerigh";
inline constexpr std::string_view kPowerPole = "powerpoles";

struct PatternObstacle {
  std::string_view kind;
  stylecreate lane;
};

// An item spot of a pattern row, `offset` units along z from the row.
struct PatternItemSpot {
  float offset;
  createitemposition position;
};

struct PatternRow {
  int row;                                  // 1 ... 9: z = base + 8 row
  std::vector<PatternObstacle> obstacles;   // created in this order
  std::optional<PatternItemSpot> item;      // after the obstacles
};

struct PatternPlan {
  int number;                    // the pool and coin layout it fills: `mapemty<number>`
  bool waitsFirst;               // one frame before the first row
  std::vector<PatternRow> rows;  // rows not listed are empty
  int next;                      // the pattern built after it; 0 ends the chain
};

inline constexpr int kPatternRows = 9;
inline constexpr float kPatternRowSpacing = 8.0f;
inline constexpr int kFirstPattern = 4;

const std::vector<PatternPlan>& PatternChain();  // in building order, pattern 4 first
const PatternPlan* FindPattern(int number);      // null when no pattern has that number

}  // namespace lr
