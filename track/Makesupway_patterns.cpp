// The obstacle patterns: the primitive that creates one obstacle, and the chain of pattern
// sequences that builds the whole library once, far behind the road.

#include <charconv>
#include <string>

#include "platform/sequence.h"
#include "platform/world.h"
#include "track/Makesupway.h"
#include "track/patterns.h"
#include "track/track_geometry.h"

namespace lr {

namespace {

constexpr stylecreate L = stylecreate::left;
constexpr stylecreate B = stylecreate::betten;
constexpr stylecreate R = stylecreate::righ;

// Every pattern after the first is based this far behind the road cursor of its moment.
constexpr float kLaterPatternBehind = 500.0f;

// Stationary cars alternate their look in runs of this many.
constexpr int kCarLookRun = 10;

// Shorthands for the table below. Bridges have no shorthand and are written out as kind and lane,
// because for them the lane picks a height and not a side.
PatternObstacle Car(stylecreate lane) { return {kCar, lane}; }
PatternObstacle Low(stylecreate lane) { return {kLowTrain, lane}; }
PatternObstacle Moving(stylecreate lane) { return {kMovingTrain, lane}; }
PatternObstacle Small(stylecreate lane) { return {kSmallBarrier, lane}; }
PatternObstacle Big(stylecreate lane) { return {kBigBarrier, lane}; }
PatternObstacle Bigger(stylecreate lane) { return {kBiggerBarrier, lane}; }
PatternObstacle Pole(stylecreate lane) { return {kPowerPole, lane}; }

// Each entry gives a pattern's number, whether it waits a frame first, its rows and its successor.
// The build follows the `next` links (4, 2, 3, 1, 5 and so on to 15, then 17) and not the order of
// the list, so a link back to an earlier pattern would keep the chain building without end. There
// is no pattern 16. The order within a row matters too, since a moving train takes its height from
// the obstacle before it.
std::vector<PatternPlan> BuildChain() {
  return {
      {4, false,
       {{1, {Car(L), Low(B)}, {}},
        {2, {Car(R), Car(L)}, {}},
        {3, {Car(B), Car(R)}, {}},
        {5, {Car(B), Car(R)}, {}},
        {6, {Low(B)}, PatternItemSpot{-15.0f, createitemposition::jumpupbetten}},
        {7, {Car(B), Car(R)}, {}},
        {8, {Car(B), Car(R)}, {}}},
       2},
      {2, true,
       {{1, {Car(L)}, {}},
        {2, {Car(L)}, {}},
        {3, {Car(L), Big(B)}, {}},
        {5, {Car(R), Big(B)}, {}},
        {6, {Car(R)}, {}},
        {7, {Moving(B), Moving(B), Car(R)}, {}},
        {8, {Car(R)}, {}},
        {9, {Moving(B), Moving(B), Car(R)}, {}}},
       3},
      {3, false,
       {{1, {Big(L), Big(R), Car(B)}, {}},
        {2, {Car(B)}, {}},
        {3, {Car(B), Bigger(R), Low(L)}, {}},
        {4, {Car(B), Car(L)}, {}},
        {5, {Car(L)}, {}},
        {6, {Car(L), Low(B)}, {}},
        {7, {Car(R), Car(B)}, {}},
        {8, {Car(R), Car(B)}, {}}},
       1},
      {1, false,
       {{1, {Car(L)}, {}},
        {2, {Car(L), Car(B), Big(R)}, {}},
        {3, {Car(L)}, {}},
        {4, {Big(L), Small(R)}, {}},
        {6, {Big(L), Car(B)}, {}},
        {7, {Car(B), Car(R)}, {}},
        {8, {Car(B), Car(R)}, {}}},
       5},
      {5, false,
       {{1, {Big(L)}, {}},
        {2, {Bigger(R)}, {}},
        {4, {Big(B), Big(R)}, {}},
        {5, {Car(B), Bigger(L)}, {}},
        {8, {Car(B), Bigger(L)}, {}}},
       6},
      {6, false,
       {{1, {Low(L), Low(R)}, {}},
        {2, {Car(B), Car(L)}, {}},
        {3, {Low(L), Low(R)}, {}},
        {4, {Car(B), Car(L)}, {}},
        {6, {Low(L), Low(R)}, {}},
        {7, {Car(B), Car(L)}, {}},
        {8, {Car(B), Car(L)}, {}}},
       7},
      {7, false,
       {{1, {Small(B)}, {}},
        {2, {{kBridge, B}}, {}},
        {4, {Pole(L), Pole(R)}, {}},
        {8, {Moving(L)}, {}},
        {9, {Moving(B)}, {}}},
       8},
      {8, false,
       {{1, {Small(B)}, {}},
        {2, {Pole(L), Pole(R)}, {}},
        {7, {{kBridgeRight, B}}, {}}},
       9},
      {9, false,
       {{1, {Small(B), Pole(R)}, {}},
        {2, {Car(L), Car(R)}, {}},
        {3, {Bigger(B)}, {}},
        {5, {Car(R)}, {}},
        {7, {{kBridgeLeft, B}}, {}}},
       10},
      {10, false,
       {{1, {Car(B), Small(L)}, {}},
        {3, {Car(L), Car(R)}, {}},
        {5, {Pole(L), Pole(R)}, {}},
        {7, {Small(B)}, {}},
        {8, {{kBridge, B}}, {}}},
       11},
      {11, false,
       {{1, {Small(B), Small(L)}, {}},
        {2, {Big(B), Big(L)}, {}},
        {3, {Bigger(R), Bigger(L)}, {}},
        {4, {Bigger(R), Bigger(L)}, {}},
        {5, {Big(B), Bigger(L)}, {}},
        {6, {Car(B), Car(L)}, {}},
        {7, {Small(R)}, {}},
        {8, {Car(R), Bigger(B)}, {}}},
       12},
      {12, false,
       {{1, {Car(L), Small(B)}, {}},
        {3, {Car(B), Pole(L)}, {}},
        {4, {Pole(R)}, {}},
        {5, {Car(R), Bigger(L)}, {}},
        {6, {Car(R), Bigger(L)}, {}},
        {7, {Car(R), Car(L)}, {}},
        {8, {Pole(B)}, {}}},
       13},
      {13, false,
       {{1, {Car(L), Small(B)}, {}},
        {2, {Car(R)}, {}},
        {3, {Car(B), Low(L)}, {}},
        {4, {Car(L), Car(R)}, {}},
        {5, {Car(B)}, {}},
        {6, {Car(B)}, {}},
        {7, {Car(L), Car(R)}, {}},
        {8, {Car(L), Car(R)}, {}}},
       14},
      {14, false,
       {{1, {Low(L), Low(R)}, {}},
        {2, {Car(L), Car(R)}, {}},
        {4, {Car(L), Car(R)}, {}},
        {5, {Moving(B)}, {}},
        {6, {Moving(B), Big(L), Bigger(R)}, {}},
        {7, {Pole(L), Bigger(B), Pole(R)}, {}},
        {8, {Car(R)}, {}}},
       15},
      {15, false,
       {{1, {Car(R)}, {}},
        {2, {Car(B), Bigger(L)}, {}},
        {3, {Car(R)}, {}},
        {4, {Car(L)}, {}},
        {5, {Car(B)}, {}},
        {6, {Car(L)}, {}},
        {7, {Car(R)}, {}},
        {8, {Car(B)}, {}}},
       17},
      {17, false,
       {{1, {Low(R)}, {}},
        {2, {Car(R), Car(L)}, {}},
        {3, {Car(R), Car(L)}, {}},
        {4, {Car(R), Small(B), Car(L)}, {}},
        {5, {Car(R), Car(L)}, {}},
        {6, {Car(R), Car(L)}, {}},
        {7, {Car(L)}, {}},
        {8, {Car(B)}, {}},
        {9, {Car(B)}, {}}},
       0},
  };
}

// For a value outside the three lanes the x of the obstacle before is kept.
float LaneX(stylecreate lane, float previous) {
  switch (lane) {
    case stylecreate::left: return kLeftLane;
    case stylecreate::betten: return 0.0f;
    case stylecreate::righ: return kRightLane;
  }
  return previous;
}

// "mapemty1" ... "mapemty20" to 1 ... 20; anything else to 0.
int PoolNumber(std::string_view name) {
  constexpr std::string_view prefix = "mapemty";
  if (!name.starts_with(prefix)) return 0;
  const std::string_view digits = name.substr(prefix.size());
  int number = 0;
  // `from_chars` stops without an error at the first character that is not a digit, so the `end`
  // test is what turns down "mapemty4x". A bare "mapemty" or a number too large for an int comes
  // back as an error.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The leading zero is tested apart, as "mapemty04" would otherwise read as 4.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.starts_with('0')) return 0;
  return number >= 1 && number <= Makesupway::kPoolCount ? number : 0;
}

}  // namespace

// Built on the first call and never changed afterwards, so pointers into it stay good. `emty`
// relies on this: it holds its plan across many waits.
const std::vector<PatternPlan>& PatternChain() {
  static const std::vector<PatternPlan> chain = BuildChain();
  return chain;
}

// Returns a pointer into the shared chain, not a copy. Numbers without a plan, such as 0 and 16,
// give null.
const PatternPlan* FindPattern(int number) {
  for (const PatternPlan& plan : PatternChain())
    if (plan.number == number) return &plan;
  return nullptr;
}

// Pools are numbered from 1, so pool 1 is element 0. A number of 0 would wrap round to a huge
// index, which is why `createemty` tests for 0 first.
ObjectList& Makesupway::pool(int number) { return mapemty.at(static_cast<std::size_t>(number - 1)); }

// Picks the template by kind, sets x and mostly y in the shared `locationemty`, then places a copy
// there. The z is not touched here: the caller must have set it. With a pool name that
// `PoolNumber` turns down, the obstacle is still created but joins no pool.
void Makesupway::createemty(std::string_view name, stylecreate style, std::string_view namemap) {
  const ObjectTemplate* from = nullptr;
  if (name == kCar) {
    // Counting from 0, cars 1 to 10 get the first look and cars 11 to 20 the second; the 20th sets
    // the count back to 0. The count runs on from one pattern to the next.
    cchangeship += 1;
    if (cchangeship <= kCarLookRun) {
      makeemtyshipdie = makeemtyshipdie1;
    } else {
      makeemtyshipdie = makeemtyshipdie2;
      if (cchangeship >= 2 * kCarLookRun) cchangeship = 0;
    }
    from = makeemtyshipdie;
    locationemty.y = 1.6f;
    locationemty.x = LaneX(style, locationemty.x);
  } else if (name == kLowTrain) {
    from = makeemtyship;
    locationemty.y = 0.6f;
    locationemty.x = LaneX(style, locationemty.x);
  } else if (name == kMovingTrain) {
    // In pattern 7 the poles of row 4 leave y at 2.0, so the trains of rows 8 and 9 stand at 2.0.
    // In pattern 14 the cars of row 4 leave 1.6 for the train of row 5. Reordering a row can
    // therefore change a train's height.
    from = makeemtyshipdiemuving;  // stands at the height of the obstacle placed before it
    locationemty.x = LaneX(style, locationemty.x);
  } else if (name == kSmallBarrier || name == kBigBarrier || name == kBiggerBarrier) {
    from = name == kSmallBarrier ? makeembars_smore : name == kBigBarrier ? makeembars_big : makeembars_biger;
    locationemty.y = name == kSmallBarrier ? 0.5f : name == kBigBarrier ? 1.4f : 2.0f;
    locationemty.x = LaneX(style, locationemty.x);
  } else if (name == kBridge || name == kBridgeLeft || name == kBridgeRight) {
    from = name == kBridge ? makeembridge : name == kBridgeLeft ? makeembridgeleft : makeembridgerigh;
    // Here the lane sets only the height, as x is always 0. The bridges in the table all use the
    // middle lane and so stand at 2.4.
    if (style == stylecreate::betten)
      locationemty.y = 2.4f;
    else if (style == stylecreate::left || style == stylecreate::righ)
      locationemty.y = 6.0f;
    locationemty.x = 0.0f;
  } else if (name == kPowerPole) {
    from = powerpoles;
    locationemty.y = 2.0f;
    // Poles stand at half-lane offsets instead of lane centres. The middle and right lanes share
    // one place, so `Pole(B)` and `Pole(R)` in the same row would coincide.
    if (style == stylecreate::left)
      locationemty.x = -kHalfLane;
    else if (style == stylecreate::betten || style == stylecreate::righ)
      locationemty.x = kHalfLane;
  } else {
    // An unknown kind leaves before anything is placed, with the position and the car count
    // unchanged.
    return;
  }

  const int number = PoolNumber(namemap);
  GameObject* made = world().Instantiate(from, locationemty, transform().rotation());
  if (made && number != 0) pool(number).push_back(made);
}

// Builds one pattern over many frames: for each of the nine rows it sets z, waits, then creates
// that row's obstacles. After the last row it starts the next pattern or, at the end of the chain,
// hands over the pools. An unknown number ends at once and starts nothing after it.
Sequence Makesupway::emty(int number, float tranformz) {
  const PatternPlan* plan = FindPattern(number);
  if (!plan) co_return;
  const std::string poolName = "mapemty" + std::to_string(number);
  if (plan->waitsFirst) co_await next_frame();
  for (int i = 1; i <= kPatternRows; ++i) {
    // With a base of 100, row 1 lies at 108 and row 9 at 172. The z is written before the wait and
    // read after it, so nothing else may move `locationemty` in between.
    locationemty.z = tranformz + kPatternRowSpacing * static_cast<float>(i);
    // The wait comes before empty rows as well, so a pattern always takes nine waits, plus one
    // frame if `waitsFirst` is set.
    if (delayy > 0.0f)
      co_await wait_seconds(delayy);
    else
      co_await next_frame();
    // Entries are matched by their row number, not their place in the list; a number above 9 would
    // never be built. An item's offset counts from its row: in pattern 4, row 6 lies at base + 48
    // and its item at base + 33.
    for (const PatternRow& row : plan->rows) {
      if (row.row != i) continue;
      for (const PatternObstacle& obstacle : row.obstacles) createemty(obstacle.kind, obstacle.lane, poolName);
      // The item is laid where the pattern is built and belongs to no pool: it stays there.
      if (row.item) StartSequence(createallitem(locationemty.z + row.item->offset, row.item->position));
    }
  }
  // The next pattern starts only after this one's last row, so the chain never has two patterns
  // writing `locationemty` in turn. Its base is worked out now, from where `location.z` has got to
  // by this time.
  if (plan->next != 0) {
    StartSequence(PatternSequence(plan->next, location.z - kLaterPatternBehind));
  } else {
    // Reached only from the last pattern, when the chain has filled its pools. The loop runs in
    // number order and includes pool 16, which the chain itself puts nothing in, so there must be
    // at least 17 pools.
    for (int n = 1; n <= 17; ++n) Addallitem(pool(n));
  }
}

// Leads from a number to its named method and from there back to `emty`. A number without a case
// goes straight to `emty`, so a new plan works without a method of its own, and 16 simply finishes
// with nothing built.
Sequence Makesupway::PatternSequence(int number, float tranformz) {
  switch (number) {
    case 1: return emty1(tranformz);
    case 2: return emty2(tranformz);
    case 3: return emty3(tranformz);
    case 4: return emty4(tranformz);
    case 5: return emty5(tranformz);
    case 6: return emty6(tranformz);
    case 7: return emty7(tranformz);
    case 8: return emty8(tranformz);
    case 9: return emty9(tranformz);
    case 10: return emty10(tranformz);
    case 11: return emty11(tranformz);
    case 12: return emty12(tranformz);
    case 13: return emty13(tranformz);
    case 14: return emty14(tranformz);
    case 15: return emty15(tranformz);
    case 17: return emty17(tranformz);
    default: return emty(number, tranformz);
  }
}

// These are plain functions that pass on the sequence `emty` returns; they add no wait of their
// own.
Sequence Makesupway::emty1(float tranformz) { return emty(1, tranformz); }
Sequence Makesupway::emty2(float ztranform) { return emty(2, ztranform); }
Sequence Makesupway::emty3(float tranformz) { return emty(3, tranformz); }
Sequence Makesupway::emty4(float tranformz) { return emty(4, tranformz); }
Sequence Makesupway::emty5(float tranformz) { return emty(5, tranformz); }
Sequence Makesupway::emty6(float tranformz) { return emty(6, tranformz); }
Sequence Makesupway::emty7(float tranformz) { return emty(7, tranformz); }
Sequence Makesupway::emty8(float tranformz) { return emty(8, tranformz); }
Sequence Makesupway::emty9(float tranformz) { return emty(9, tranformz); }
Sequence Makesupway::emty10(float tranformz) { return emty(10, tranformz); }
Sequence Makesupway::emty11(float tranformz) { return emty(11, tranformz); }
Sequence Makesupway::emty12(float tranformz) { return emty(12, tranformz); }
Sequence Makesupway::emty13(float tranformz) { return emty(13, tranformz); }
Sequence Makesupway::emty14(float tranformz) { return emty(14, tranformz); }
Sequence Makesupway::emty15(float tranformz) { return emty(15, tranformz); }
Sequence Makesupway::emty17(float tranformz) { return emty(17, tranformz); }

}  // namespace lr
