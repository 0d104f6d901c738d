// Coins on the track: the coin row, the coin layout of each pattern, the rows at `Map4` and
// after a revive, and clearing every coin laid.

#include <cstddef>
#include <vector>

#include "platform/random.h"
#include "platform/sequence.h"
#include "platform/world.h"
#include "track/Makesupway.h"
#include "track/track_geometry.h"

namespace lr {

namespace {

using S = stylecreatecoin;
using P = stylecreatecoinposisition;
using I = createitemposition;

// A line of 5 coins starting at z 6 stands at 6, 8, 10, 12 and 14, so the offsets of rows that
// follow on in the same lane have to allow for this length.
constexpr float kCoinStep = 2.0f;      // along z between the coins of a line or diagonal
// Three coins are two steps apart from end to end, so a diagonal shifts by twice `kHalfLane` in
// all.
constexpr float kDiagonalStep = kHalfLane;  // across per coin of a diagonal
constexpr int kDiagonalCoins = 3;      // a diagonal has three coins whatever it is asked for
constexpr float kArcStep = 1.6f;       // along z between the coins of an arc
constexpr float kArcRise = 1.0f;       // up per coin on the way up an arc

// One step of a coin layout: a row, an item spot, or a pause with neither.
struct LayoutStep {
  // `count`, `style` and `at` matter for a Row only and `item` for an Item only; `dz` serves both,
  // and a Pause reads none of them.
  enum class Kind { Row, Item, Pause };
  Kind kind = Kind::Pause;
  int count = 0;
  S style = S::line;
  P at = P::bettwen;
  float dz = 0.0f;                 // from the layout's z
  I item = I::betten;
  bool withNext = false;           // the next step follows with no wait
};

// The shift moves a whole layout without touching its steps: with 26, a row at -7 starts 19 past
// the z the layout is laid from.
struct CoinLayout {
  float shift = 0.0f;              // added to the layout's z for every step
  std::vector<LayoutStep> steps;
};

LayoutStep Row(int count, S style, P at, float dz) {
  LayoutStep step;
  step.kind = LayoutStep::Kind::Row;
  step.count = count;
  step.style = style;
  step.at = at;
  step.dz = dz;
  return step;
}

LayoutStep Item(float dz, I item) {
  LayoutStep step;
  step.kind = LayoutStep::Kind::Item;
  step.dz = dz;
  step.item = item;
  return step;
}

// A default step is already a pause. It lays nothing but still costs one `timedelay`, so the step
// after it comes two delays after the step before it.
LayoutStep Pause() { return {}; }

// Wrap the earlier of the two steps: the flag drops the wait after the wrapped step, not the one
// before it.
LayoutStep Together(LayoutStep step) {
  step.withNext = true;
  return step;
}

// Layouts 1 ... 17, each fitted to the obstacles of the pattern with its number.
std::vector<CoinLayout> BuildLayouts() {
  // The place in this list is the map number, so a layout inserted in the middle renumbers all
  // those after it. The order of steps within a layout sets only when they are laid; where they
  // stand comes from `dz` alone.
  return {
      {0.0f,
       {Row(3, S::line, P::bettwen, -6), Row(3, S::backtoright, P::bettwen, 0), Row(5, S::line, P::right, 6),
        Row(3, S::backtolef, P::right, 16), Row(8, S::up, P::left, 35), Row(8, S::up, P::rightup, 45)}},
      {0.0f,
       {Row(5, S::line, P::bettwen, 0), Row(5, S::line, P::left, 31), Row(3, S::backtolef, P::bettwen, 25),
        Row(8, S::up, P::bettwen, 10), Row(8, S::line, P::right, 0), Item(0, I::righ)}},
      {0.0f, {Row(8, S::line, P::leftup, 25), Row(15, S::line, P::right, 0), Row(8, S::line, P::rightup, 50)}},
      {26.0f,
       {Row(8, S::up, P::betwenup, -7), Row(6, S::line, P::betwenup, -20), Row(6, S::line, P::betwenup, 20),
        Row(8, S::up, P::rightup, -7), Row(8, S::up, P::leftup, -7), Item(0, I::jumpupbetten)}},
      {0.0f,
       {Row(4, S::line, P::bettwen, 15), Row(4, S::line, P::left, 15), Row(10, S::line, P::right, 3),
        Row(8, S::up, P::right, 25), Together(Item(18, I::betten)), Row(8, S::line, P::left, 40)}},
      {0.0f,
       {Row(8, S::line, P::betwenup, 10), Row(8, S::up, P::rightup, 10), Row(8, S::up, P::leftup, 10),
        Row(8, S::line, P::betwenup, 40), Row(8, S::up, P::rightup, 44), Row(8, S::up, P::leftup, 44),
        Item(50, I::jumpupbetten)}},
      {0.0f,
       {Row(5, S::line, P::bettwen, 20), Row(10, S::line, P::right, 35), Row(12, S::line, P::left, 35),
        Item(26, I::betten)}},
      {0.0f,
       {Row(3, S::line, P::left, 20), Row(3, S::line, P::right, 20), Pause(), Row(8, S::up, P::bettwen, 25),
        Item(26, I::betten)}},
      {0.0f,
       {Row(3, S::line, P::left, 20), Row(3, S::line, P::right, 20), Row(3, S::line, P::bettwen, 6),
        Row(8, S::up, P::bettwen, 25), Item(26, I::betten)}},
      {0.0f,
       {Row(3, S::line, P::bettwen, 20), Row(3, S::backtoright, P::left, 6), Item(26, I::betten),
        Row(8, S::line, P::left, 30), Row(8, S::line, P::right, 30)}},
      {0.0f, {Row(4, S::line, P::bettwen, 10), Row(8, S::up, P::bettwen, 18), Row(8, S::line, P::left, 50)}},
      {0.0f, {Row(3, S::line, P::left, 11), Row(8, S::line, P::bettwen, 40), Row(8, S::up, P::bettwen, 24)}},
      {0.0f,
       {Row(4, S::line, P::betwenup, 30), Row(4, S::backtolef, P::bettwen, 6), Item(40, I::jumpupbetten),
        Row(8, S::up, P::bettwen, -6)}},
      {0.0f,
       {Row(4, S::line, P::right, 34), Row(4, S::backtolef, P::right, 42), Row(4, S::line, P::left, 34),
        Row(8, S::line, P::bettwen, 48), Row(4, S::backtoright, P::left, 42), Row(3, S::line, P::rightup, 4),
        Row(3, S::line, P::leftup, 4), Row(3, S::line, P::rightup, 4)}},
      {0.0f,
       {Row(3, S::line, P::bettwen, -4), Row(4, S::backtolef, P::bettwen, 1), Row(3, S::line, P::left, 8),
        Row(4, S::backtoright, P::left, 12), Row(3, S::line, P::bettwen, 18), Row(4, S::backtoright, P::bettwen, 22),
        Row(6, S::line, P::right, 28), Row(4, S::backtolef, P::right, 38), Together(Row(3, S::line, P::bettwen, 44)),
        Item(50, I::lef)}},
      {0.0f, {Row(10, S::line, P::left, 0), Row(4, S::line, P::bettwen, 1)}},
      {0.0f,
       {Row(8, S::line, P::bettwen, 1), Row(8, S::up, P::bettwen, 18), Row(8, S::line, P::rightup, 10),
        Row(8, S::line, P::leftup, 10)}},
  };
}

// Map numbers count from 1, so map 1 is index 0, and 0 or 18 gives null. The table is built on the
// first call and never changed, which lets a sequence keep the returned pointer across its waits.
const CoinLayout* FindLayout(int map) {
  static const std::vector<CoinLayout> layouts = BuildLayouts();
  if (map < 1 || map > static_cast<int>(layouts.size())) return nullptr;
  return &layouts[static_cast<std::size_t>(map - 1)];
}

struct RowStart {
  float x, y;
};

// The heights are for the first coin of a row; an arc climbs from there.
RowStart StartOf(P at) {
  switch (at) {
    case P::left: return {kLeftLane, 0.5f};
    case P::bettwen: return {0.0f, 0.5f};
    case P::right: return {kRightLane, 0.5f};
    case P::leftup: return {kLeftLane, 3.6f};
    case P::betwenup: return {0.0f, 3.6f};
    case P::rightup: return {kRightLane, 3.6f};
    case P::foritemfle: break;
  }
  return {0.0f, 0.5f};
}

// The row sets after a revive: every row of a set starts at the same z.
struct ReviveRow {
  int count;
  S style;
  P at;
};

// The number of sets is tied to the random range in `CreateCoinWenDie`; change both together.
const std::vector<std::vector<ReviveRow>>& ReviveSets() {
  static const std::vector<std::vector<ReviveRow>> sets = {
      {{5, S::line, P::right}, {5, S::line, P::bettwen}, {5, S::line, P::left}},
      {{5, S::line, P::right}, {5, S::line, P::left}},
      {{5, S::line, P::bettwen}, {5, S::line, P::left}},
      {{5, S::line, P::bettwen}, {5, S::line, P::right}},
      {{8, S::up, P::bettwen}, {8, S::line, P::right}},
      {{8, S::up, P::bettwen}, {8, S::up, P::left}, {8, S::up, P::right}},
  };
  return sets;
}

// Distances along z from the position of `Map4`, one row of three coins each.
constexpr float kMap4Rows[] = {30.0f, 48.0f, 60.0f};
// Seconds after the last row before `CreaTeCoinInmap5` may lay rows again.
constexpr float kMap4Closed = 10.0f;

}  // namespace

// Places one coin at `tranformcoin` and leaves the position alone; the caller moves it on. Only
// coins recorded in `ManagerAllcoin` are found by `Delaydestroi`, so a coin made some other way
// must be added there too.
void Makesupway::PlaceCoin() {
  if (GameObject* made = world().Instantiate(makeitemcoin, tranformcoin, transform().rotation()))
    ManagerAllcoin.push_back(made);
}

// The row does all its work in one frame, so rows laid at once never disturb each other
// through the shared `tranformcoin`.
Sequence Makesupway::Createitem(int value, float tranformz, stylecreatecoin style,
                                stylecreatecoinposisition styleposison) {
  // The only wait comes before the first write to `tranformcoin`. Another one further down would
  // let a second row change the position halfway through this one.
  co_await next_frame();
  tranformcoin.z = tranformz;
  // With `foritemfle` only z is set, and the row goes on from the x and y the previous row left
  // behind.
  if (styleposison != P::foritemfle) {
    const RowStart start = StartOf(styleposison);
    tranformcoin.x = start.x;
    tranformcoin.y = start.y;
  }
  switch (style) {
    case S::line:
      for (int k = 0; k < value; ++k) {
        PlaceCoin();
        tranformcoin.z += kCoinStep;
      }
      break;
    case S::backtolef:
    case S::backtoright: {
      // `value` plays no part here: a row asked for 4 coins still gets three, at 0, 1 and 2 steps
      // across from its start.
      const float across = style == S::backtolef ? -kDiagonalStep : kDiagonalStep;
      for (int k = 0; k < kDiagonalCoins; ++k) {
        PlaceCoin();
        tranformcoin.z += kCoinStep;
        tranformcoin.x += across;
      }
      break;
    }
    case S::up: {
      // For 8 coins `top` is 5: coins 1 to 4 stand 0, 1, 2 and 3 above the start and coins 5 to 8
      // at 3, 2, 1 and 0. Keep the count even, so that the arc comes down to the height it began
      // at.
      const int top = (value + 2) / 2;  // the coin after which the arc goes down again
      for (int k = 1; k <= value; ++k) {
        if (k < top) {
          PlaceCoin();
          tranformcoin.z += kArcStep;
          tranformcoin.y += kArcRise;
        } else {
          // Going down, the height drops before the coin is placed, which undoes the rise left
          // over from the coin before and gives the two middle coins the same height.
          tranformcoin.y -= kArcRise;
          PlaceCoin();
          tranformcoin.z += kArcStep;
        }
      }
      break;
    }
  }
}

// Starts the steps of one layout one after another without waiting for any to finish. The z is
// fixed at the start, so the delays spread the work over time but do not move the coins. A number
// with no layout lays nothing.
Sequence Makesupway::Createcoinformap(int map, float tranormzz) {
  const CoinLayout* layout = FindLayout(map);
  if (!layout) co_return;
  const float t = tranormzz + layout->shift;
  const std::vector<LayoutStep>& steps = layout->steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const LayoutStep& step = steps[i];
    if (step.kind == LayoutStep::Kind::Row) StartSequence(Createitem(step.count, t + step.dz, step.style, step.at));
    if (step.kind == LayoutStep::Kind::Item) StartSequence(createallitem(t + step.dz, step.item));
    // No wait follows the last step or one marked `withNext`; in layout 5 the item at 18 and the
    // left row at 40 start together.
    if (i + 1 < steps.size() && !step.withNext) co_await wait_seconds(timedelay);
  }
}

Sequence Makesupway::CreaTeCoinInmap5() {
  // Both checks come before the flag is cleared, so a call without `Map4` does not block later
  // ones.
  if (!ismakecoin || !Map4) co_return;
  ismakecoin = false;
  for (std::size_t i = 0; i < std::size(kMap4Rows); ++i) {
    if (i > 0) co_await wait_seconds(timedelay);
    // The position of `Map4` is read anew for each row, so a row laid after a wait follows the map
    // if it has moved.
    StartSequence(Createitem(3, Map4->transform().position().z + kMap4Rows[i], S::line, P::bettwen));
  }
  co_await wait_seconds(kMap4Closed);
  ismakecoin = true;
}

Sequence Makesupway::CreateCoinWenDie(float ztranform) {
  // The upper bound is exclusive, so this draws index 0 to 5, one for each of the six sets.
  const std::vector<ReviveRow>& set = ReviveSets()[static_cast<std::size_t>(random().Range(0, 6))];
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (i > 0) co_await wait_seconds(timedelay);
    StartSequence(Createitem(set[i].count, ztranform, set[i].style, set[i].at));
  }
}

// Returns before anything is gone: the lists are emptied a frame later, and whatever is added to
// them until then is destroyed too.
void Makesupway::Deletecoin() { StartSequence(Delaydestroi()); }

Sequence Makesupway::Delaydestroi() {
  co_await next_frame();
  // The flight trails add their coins to this list once they are complete, so finished trails go
  // along with the rows.
  for (const Ref<GameObject>& laid : ManagerAllcoin) world().Destroy(laid.get());
  // Emptied along with the destroying, so the next clearing does not go over the same objects
  // again.
  ManagerAllcoin.clear();
  for (const Ref<GameObject>& laid : ManagerAllitem) world().Destroy(laid.get());
  ManagerAllitem.clear();
}

}  // namespace lr
