// Items on the track: the item spots of the coin layouts and patterns, and the coin trails laid
// high above the track for a jetpack flight and for a long flight.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "economy/managerdata.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/sequence.h"
#include "platform/world.h"
#include "track/Makesupway.h"
#include "track/track_geometry.h"

namespace lr {

namespace {

using I = createitemposition;

constexpr float kTrailHeight = 14.5f;
constexpr float kTrailStep = 2.0f;        // along z between the coins of a lane

// The jetpack's trail: 19 rows of three coins, then three items.
constexpr int kShortTrailRows = 20;
constexpr float kShortTrailWait = 0.005f;
// The centre marker's trigger reaches from far below the trail to just above it and across
// all three lanes, so a runner anywhere under the trail's end collects it.
constexpr Vec3 kShortMarkerCentre{-0.177f, -120.0f, 2.467f};
constexpr Vec3 kShortMarkerSize{18.0f, 273.0f, 4.0f};

// The long flight's trail: 150 coins and 45 more for each level of the jetpack upgrade.
constexpr int kLongTrailCoins = 150;
constexpr int kLongTrailCoinsPerLevel = 45;
constexpr int kLaneEvery = 10;            // coins between the draws of a lane
constexpr float kLongTrailWait = 0.01f;
constexpr Vec3 kLongMarkerCentre{-0.389f, -100.0f, 9.8f};
constexpr Vec3 kLongMarkerSize{20.0f, 307.0f, 20.1f};
constexpr Vec3 kLongMarkerSphereCentre{0.0f, 0.0f, 4.4f};

struct ItemSpot {
  float x;
  float y;
  bool keepsY;  // the `jump...` positions stand at the height of the spot before
};

ItemSpot SpotOf(I position) {
  switch (position) {
    case I::lef: return {kLeftLane, 0.7f, false};
    case I::righ: return {kRightLane, 0.7f, false};
    case I::betten: return {0.0f, 0.7f, false};
    case I::lefup: return {kLeftLane, 4.0f, false};
    case I::righup: return {kRightLane, 4.0f, false};
    case I::bettenup: return {0.0f, 4.0f, false};
    case I::jumpleft: return {kLeftLane, 0.0f, true};
    case I::jupmrifht: return {kRightLane, 0.0f, true};
    case I::jumpbetten: return {0.0f, 0.0f, true};
    case I::jumpupleft: return {kLeftLane, 6.7f, false};
    case I::jumpupright: return {kRightLane, 6.7f, false};
    case I::jumpupbetten: return {0.0f, 6.7f, false};
  }
  return {0.0f, 0.7f, false};
}

// One lane change of the long trail, read from the lane of the coin before it and of this one:
// the coins before the change are moved onto a diagonal toward the new lane.
struct Smoothing {
  float from, to;
  int coins;                // 1 for a change of one lane, 3 across the track
  float firstX;             // x of the coin just before the change; the others step back half a lane
};

constexpr Smoothing kSmoothings[] = {
    {kLeftLane, kMiddleLane, 1, -kHalfLane},  {kLeftLane, kRightLane, 3, kHalfLane},
    {kMiddleLane, kLeftLane, 1, -kHalfLane},  {kMiddleLane, kRightLane, 1, kHalfLane},
    {kRightLane, kMiddleLane, 1, kHalfLane},  {kRightLane, kLeftLane, 3, -kHalfLane},
};

void MarkTrailEnd(GameObject& coin, const char* name, Vec3 centre, Vec3 size) {
  coin.SetName(name);
  coin.AddComponent<BoxCollider>(centre, size).SetTrigger(true);
}

}  // namespace

// ==== Item spots ================================================================================

Sequence Makesupway::createallitem(float transformz, createitemposition stylecreate) {
  const ItemSpot spot = SpotOf(stylecreate);
  tranformitem.z = transformz;
  tranformitem.x = spot.x;
  if (!spot.keepsY) tranformitem.y = spot.y;

  // Eight kinds, one in sixteen each; the other half of the draws leaves the spot empty.
  const ObjectTemplate* const kinds[] = {makeitemx2coin, makeitemnhay, makeitemhutcoin, makeitembay,
                                         makeitembaylong, makeitemkey,  makeitembox,     makeitemvan};
  const int r = random().Range(0, 16);
  if (r < static_cast<int>(std::size(kinds)))
    if (GameObject* item = world().Instantiate(kinds[r], tranformitem, transform().rotation()))
      ManagerAllitem.push_back(item);
  co_await next_frame();
}

// ==== Flight trails =============================================================================

GameObject* Makesupway::PlaceTrailCoin(Vec3 at) {
  return world().Instantiate(makeitemcoin, at, transform().rotation());
}

void Makesupway::PlaceItems(const ObjectTemplate* centre, const ObjectTemplate* left, const ObjectTemplate* right) {
  world().Instantiate(centre, tranformiteflybt, transform().rotation());
  world().Instantiate(left, tranformiteflyl, transform().rotation());
  world().Instantiate(right, tranformiteflyr, transform().rotation());
}

Sequence Makesupway::creacoinforitemfly(float tranformzst) {
  tranformiteflybt = {0.0f, kTrailHeight, tranformzst};
  tranformiteflyl = {kLeftLane, kTrailHeight, tranformzst};
  tranformiteflyr = {kRightLane, kTrailHeight, tranformzst};
  ObjectList trail;
  trail.reserve(3 * (kShortTrailRows - 1));  // room for the whole trail at once, not grown coin by coin
  co_await wait_seconds(kShortTrailWait);

  for (int row = 0; row < kShortTrailRows; ++row) {
    if (row + 1 < kShortTrailRows) {
      for (Vec3* head : {&tranformiteflybt, &tranformiteflyl, &tranformiteflyr}) {
        trail.push_back(PlaceTrailCoin(*head));
        head->z += kTrailStep;
      }
      co_await wait_seconds(kShortTrailWait);
    } else {
      switch (random().Range(0, 4)) {
        case 0: PlaceItems(makeitemhutcoin, makeitembaylong, makeitemx2coin); break;
        case 1: PlaceItems(makeitembaylong, makeitemx2coin, makeitemvan); break;
        case 2: PlaceItems(makeitemx2coin, makeitemvan, makeitembox); break;
        default: PlaceItems(makeitemvan, makeitembox, makeitemkey); break;
      }
    }
  }

  // The last row's three coins are the markers; each ends the flight once it is passed.
  const std::size_t last = trail.size() - 3;
  for (std::size_t i = last; i < trail.size(); ++i) {
    GameObject* marker = trail[i].get();
    if (!marker) continue;
    if (i == last)
      MarkTrailEnd(*marker, "coinend", kShortMarkerCentre, kShortMarkerSize);
    else
      marker->SetName("coinend");
  }
  ManagerAllcoin.insert(ManagerAllcoin.end(), trail.begin(), trail.end());
}

Sequence Makesupway::createcoinforitemflylong(float tranformzst) {
  const managerdata* profile = managerdata::manager.get();
  const int n = (profile ? profile->GetDataItemFly() : 0) * kLongTrailCoinsPerLevel + kLongTrailCoins;
  if (!AlowlcreatecoinforFly) co_return;
  AlowlcreatecoinforFly = false;

  tranformiteflybt = {0.0f, kTrailHeight, tranformzst};
  tranformiteflyl = {kLeftLane, kTrailHeight, tranformzst};
  tranformiteflyr = {kRightLane, kTrailHeight, tranformzst};
  Vec3 p = tranformiteflybt;
  ObjectList trail;
  trail.reserve(static_cast<std::size_t>(std::max(n, 0)));  // room for the whole trail at once, not grown coin by coin

  for (int i = 0; i < n; ++i) {
    const bool laneDraw = i > 0 && i % kLaneEvery == 0;
    if (laneDraw) {
      const int l = random().Range(0, 3);
      p = l == 2 ? tranformiteflyr : l == 1 ? tranformiteflybt : tranformiteflyl;
    }
    trail.push_back(PlaceTrailCoin(p));

    if (laneDraw) {
      GameObject* before = trail[static_cast<std::size_t>(i - 1)].get();
      GameObject* here = trail.back().get();
      if (before && here) {
        const float from = before->transform().position().x;
        const float to = here->transform().position().x;
        for (const Smoothing& s : kSmoothings) {
          if (from != s.from || to != s.to) continue;
          for (int k = 1; k <= s.coins; ++k) {
            GameObject* moved = trail[static_cast<std::size_t>(i - k)].get();
            if (!moved) continue;
            const float x = s.coins == 1 ? s.firstX : s.firstX + (s.to > s.from ? -kHalfLane : kHalfLane) * static_cast<float>(k - 1);
            moved->transform().SetPosition({x, p.y, p.z - kTrailStep * static_cast<float>(k)});
          }
          break;
        }
      }
    }

    for (Vec3* head : {&tranformiteflybt, &tranformiteflyl, &tranformiteflyr, &p}) head->z += kTrailStep;

    if (i == n - 1) {
      switch (random().Range(0, 4)) {
        case 0: PlaceItems(makeitemhutcoin, makeitemx2coin, makeitemx2coin); break;
        case 1: PlaceItems(makeitembox, makeitemx2coin, makeitemvan); break;
        case 2: PlaceItems(makeitemx2coin, makeitemvan, makeitembox); break;
        default: PlaceItems(makeitemvan, makeitembox, makeitemkey); break;
      }
    }
    co_await wait_seconds(kLongTrailWait);
  }

  if (GameObject* last = trail.empty() ? nullptr : trail.back().get()) {
    MarkTrailEnd(*last, "coinendtem2", kLongMarkerCentre, kLongMarkerSize);
    if (SphereCollider* sphere = last->GetComponent<SphereCollider>()) sphere->SetCenter(kLongMarkerSphereCentre);
    coinend = last;
  }
  ManagerAllcoin.insert(ManagerAllcoin.end(), trail.begin(), trail.end());
  AlowlcreatecoinforFly = true;
}

}  // namespace lr
