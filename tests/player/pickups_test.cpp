// The runner's pickups under physics: coins and items by tag, how long each power-up lasts,
// the jetpack and long flights with their rises and ends, the board, the magnet's pull and the
// trail end markers.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "chaser_camera/Perencamera.h"
#include "player/input.h"
#include "tests/player/run_world.h"

namespace lr::test {
namespace {

// Two routes lead to the runner's trigger handler here. Pickup puts a sphere on the track for the
// run to carry the runner into, while Take calls the handler at once with an object out of reach.
// The tests then let frames or seconds pass and read the outcome from static flags, the animator,
// the scene's props and the runner's body. Those flags outlive a scene, so the fixture resets them
// around each test, and tests that loop over different items also call ResetRunStatics before each
// case.
class RunnerPickups : public RunWorld {
 protected:
  // Hands the runner a pickup as its trigger would, from an object well off the track.
  GameObject& Take(const char* tag, const char* name = nullptr) {
    // At x = 100 the 0.6 sphere cannot touch the runner, so physics does not fire the same trigger
    // a second time.
    GameObject& item = Pickup(tag, {100.0f, 0.0f, at().z}, name);
    // The handler runs inside this call, so a test may check its immediate effects on the next
    // line without stepping the world.
    runner().OnTriggerEnter(*item.GetComponent<Collider>());
    return item;
  }
  // Height of the runner's origin above its model's: 1.0 on foot, 0.7 on a board.
  float ModelDrop() const { return at().y - runner().playermodol->transform().position().y; }
};

TEST_F(RunnerPickups, EachCoinCountsOneAndTwoUnderDoubleCoins) {
  for (const bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "double coins" : "plain");
    StartRun();
    // The counter is static, so it is cleared by hand; otherwise the first pass's 3 coins could be
    // added to the second's 6.
    UImanager::coin = 0;
    Manageritem::x2coin = doubled;
    for (const float z : {25.0f, 27.0f, 29.0f}) Pickup("coin", {0.0f, 0.8f, z});
    Pickup("coin", {2.5f, 0.8f, 27.0f});  // another lane
    Seconds(1.0f);
    EXPECT_EQ(UImanager::coin, doubled ? 6 : 3);
    EXPECT_EQ(Count("coin"), 1);
    // Count searches the whole hierarchy, while the loop below looks only at the runner's direct
    // children. Both giving 3 means that no effect was left behind on the track.
    EXPECT_EQ(Count(kPickupEffect), 3);
    int carried = 0;
    for (int i = 0; i < runner().gameObject().childCount(); ++i)
      carried += runner().gameObject().child(i)->name() == kPickupEffect;
    EXPECT_EQ(carried, 3) << "the pickup effects go with the runner";
  }
}

TEST_F(RunnerPickups, EachItemTakesEffectAndGoes) {
  struct Case {
    const char* tag;
    std::function<void()> check;
  };
  // The profile exists only once a scene is loaded, so the lambda loads one before reading the key
  // count. That count is the baseline for the key case, which holds as long as no other case adds
  // a key.
  const int keys = [&] {
    LoadScene();
    return managerdata::manager->getkey();
  }();
  const Case cases[] = {
      {"iteamgiay",
       [this] {
         EXPECT_TRUE(Manageritem::giay);
         EXPECT_TRUE(Bool("rungiay"));
         EXPECT_EQ(shape().height, kLowShape.height);
         EXPECT_TRUE(Shown("giayleft") && Shown("giayrigh"));
       }},
      {"x2coin", [] { EXPECT_TRUE(Manageritem::x2coin); }},
      {"namcham",
       [this] {
         EXPECT_TRUE(Manageritem::hutcoin);
         EXPECT_EQ(IKanimation::iklegth, 1.0f);
         EXPECT_TRUE(Obj("magnet").activeSelf());
       }},
      {"key", [keys] { EXPECT_EQ(managerdata::manager->getkey(), keys + 1); }},
      {"hopqua", [] { EXPECT_TRUE(Manageritem::box); }},
      {"van",
       [this] {
         EXPECT_TRUE(Manageritem::van);
         EXPECT_TRUE(BoardsShown());
         EXPECT_TRUE(Bool("van"));
         EXPECT_EQ(Boards(), 0) << "one more board, used at once";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    ResetRunStatics();
    StartRun();
    // OwnBoards passes savevan the difference from the present count. Starting at 0, the board
    // case goes up to 1 on pickup and back to 0 on use.
    OwnBoards(0);
    Pickup(c.tag, {0.0f, 0.8f, 25.0f});
    Seconds(0.5f);
    // Count goes by object name, and Pickup names an object after its tag when it is given no
    // name.
    EXPECT_EQ(Count(c.tag), 0) << "taken";
    EXPECT_TRUE(Obj("itemeffct").activeSelf()) << "the pickup flash";
    c.check();
    // The item was taken somewhere in the first half second, so by now the flash has had between
    // 0.6 and 1.1 s to end.
    Seconds(0.6f);
    EXPECT_FALSE(Obj("itemeffct").activeSelf()) << "the flash is over";
  }
}

TEST_F(RunnerPickups, PowerUpsLastTenSecondsAndThreeMorePerLevel) {
  struct Case {
    const char* tag;
    // Points at the static flag itself, so the loop reads its current value at each check.
    bool* flag;
    int (managerdata::*level_)() const;
    void (managerdata::*upgrade)(int);
    int level;
    const char* prop;  // shown while it lasts
  };
  const Case cases[] = {
      {"namcham", &Manageritem::hutcoin, &managerdata::GetDataItemMagnet, &managerdata::SaveDataItemMagnet, 0, "magnet"},
      {"namcham", &Manageritem::hutcoin, &managerdata::GetDataItemMagnet, &managerdata::SaveDataItemMagnet, 1, "magnet"},
      {"iteamgiay", &Manageritem::giay, &managerdata::GetDataItemGiay, &managerdata::SaveDataItemGiay, 0, "giayleft"},
      {"x2coin", &Manageritem::x2coin, &managerdata::GetDataItemX2, &managerdata::SaveDataItemX2, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at level " + std::to_string(c.level));
    ResetRunStatics();
    // Loading leaves the game in the menu, so nothing carries the runner forward while the
    // power-up runs out.
    LoadScene({0.0f, 0.8f, 20.0f});
    // The upgrade functions add levels to what is stored. Passing the difference reaches the
    // wanted level whatever the profile held, as when the second magnet case goes from 0 to 1.
    managerdata& profile = *managerdata::manager;
    (profile.*c.upgrade)(c.level - (profile.*c.level_)());
    // Getvalueslider gives the lifetime in tenths of a second, so 100 would mean 10 s. The
    // expected time follows that function rather than a number fixed here.
    const float lifetime = static_cast<float>(UImanager::Getvalueslider(c.level)) * 0.1f;
    Take(c.tag);
    // The two checks bracket the end: for a 10 s lifetime they fall at 9.9 s and 10.1 s.
    Seconds(lifetime - 0.1f);
    EXPECT_TRUE(*c.flag);
    // A case without a prop passes here on the flag alone.
    EXPECT_TRUE(!c.prop || Obj(c.prop).activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(*c.flag);
    EXPECT_TRUE(!c.prop || !Obj(c.prop).activeSelf());
  }
  EXPECT_EQ(IKanimation::iklegth, 0.0f) << "the magnet's hand is free";
  EXPECT_FALSE(Bool("rungiay"));
}

TEST_F(RunnerPickups, ASecondMagnetGivesAFullNewLifetimeAfterAFifthOfASecond) {
  LoadScene({0.0f, 0.8f, 20.0f});
  Take("namcham");
  Seconds(5.0f);
  Take("namcham");
  // The flag drops within the pickup call itself, so the pull pauses until the second magnet
  // starts about 0.2 s later.
  EXPECT_FALSE(Manageritem::hutcoin) << "handed over";
  Seconds(0.12f);
  EXPECT_FALSE(Obj("magnet").activeSelf()) << "the first magnet has ended";
  Seconds(0.12f);
  EXPECT_TRUE(Manageritem::hutcoin);
  EXPECT_TRUE(Obj("magnet").activeSelf());
  Seconds(9.8f);  // 15.04 s from the first: past what was left plus a lifetime
  EXPECT_TRUE(Manageritem::hutcoin);
  // The second magnet starts at about 5.2 s and ends at about 15.2 s, between the checks at 15.04
  // s and 15.34 s. Had its lifetime counted from the pickup at 5.0 s, the earlier check would
  // already fail.
  Seconds(0.3f);
  EXPECT_FALSE(Manageritem::hutcoin);
  EXPECT_FALSE(Obj("magnet").activeSelf());
}

TEST_F(RunnerPickups, AJetpackRisesToFlightHeightAndTheTrailsLastCoinBringsItDown) {
  StartRun();
  // Set after the run has started, so the 0 expected below has to come from the jetpack.
  emty::die = 1;
  Pickup("bay", {0.0f, 0.8f, 25.0f});
  // Going frame by frame stops on the first frame of the flight, before the rise changes what is
  // checked below. The limit of 30 frames turns a missed pickup into a failure instead of an
  // endless loop.
  for (int frame = 0; frame < 30 && !Manageritem::baycoin; ++frame) Frames(1);
  ASSERT_TRUE(Manageritem::baycoin);
  EXPECT_FALSE(runner().allowcall);
  EXPECT_EQ(IKanimation::iklegth, 1.0f);
  EXPECT_EQ(IKanimation::iklegth1, 1.0f);
  EXPECT_TRUE(Bool("bay"));
  EXPECT_TRUE(Shown("baycao"));
  EXPECT_FALSE(Shown("Rightcheck"));
  // The capsule is off only for the climb; it is expected back on at flight height, with gravity
  // still off.
  EXPECT_FALSE(CapsuleOn());
  EXPECT_FALSE(Gravity());
  EXPECT_EQ(runner().rb->mass(), 0.0f);
  EXPECT_EQ(emty::die, 0) << "the chaser drops out";
  EXPECT_FALSE(ChaserShown());
  EXPECT_EQ(Camerafolow::speed, 4.0f);
  EXPECT_EQ(Perencamera::heightDamping, 1.0f);

  const float y0 = at().y;
  Seconds(1.0f);
  EXPECT_NEAR(at().y - y0, 7.0f, 0.2f) << "7 units a second";
  // allowcall is false during the flight, so the item is refused and stays in the scene instead of
  // being used up.
  GameObject& second = Take("bay");
  EXPECT_FALSE(second.destroyed()) << "no second jetpack during a flight";
  // From 0.8 to 14.9 at 7 units a second takes about 2.01 s, and 2.2 s have now passed. The exact
  // comparison holds because the height is set to 14.9 rather than approached.
  Seconds(1.2f);
  EXPECT_EQ(at().y, 14.9f);
  EXPECT_TRUE(CapsuleOn());
  Seconds(1.0f);
  EXPECT_EQ(Camerafolow::speed, 1.0f);
  EXPECT_EQ(at().y, 14.9f) << "flying level";
  EXPECT_TRUE(Manageritem::baycoin);

  // The tag makes it a coin and the name makes it the end of the trail. Gravity, mass and controls
  // return within this call, but baycoin stays set until the runner is down.
  Take("coin", "coinend");
  EXPECT_TRUE(Gravity());
  EXPECT_EQ(runner().rb->mass(), 1.0f);
  EXPECT_FALSE(Shown("baycao"));
  EXPECT_TRUE(Shown("Rightcheck"));
  EXPECT_TRUE(runner().delayleftright);
  EXPECT_EQ(IKanimation::iklegth, 0.0f);
  Seconds(0.9f);
  EXPECT_FALSE(runner().allowcall);
  Seconds(0.2f);
  EXPECT_TRUE(runner().allowcall) << "a jetpack may come again a second after the trail's end";
  EXPECT_TRUE(Manageritem::baycoin) << "still coming down";
  // The flight is over only once the runner is low and falling.
  bool landedHigh = false;
  // The flag is watched every frame because height and speed must be read on the frame where it
  // clears; a later look would find the runner already lower.
  for (int frame = 0; frame < 240 && Manageritem::baycoin; ++frame) {
    Frames(1);
    if (!Manageritem::baycoin && (at().y > 4.1f || velocity().y >= -1.0f)) landedHigh = true;
  }
  EXPECT_FALSE(Manageritem::baycoin);
  EXPECT_FALSE(landedHigh);
}

TEST_F(RunnerPickups, ALongFlightRunsAtThirtyAndReturnsToFifteen) {
  StartRun();
  // Resuming at 15 and not at this 16 shows that the flight's end sets a fixed speed instead of
  // restoring the earlier one.
  Playermuving::speedmuving = 16.0f;  // a first run's speed
  Take("bay");
  // Half a second of jetpack climb at 7 units a second lifts the runner from 0.8 to 4.3, where the
  // long flight takes over.
  Seconds(0.5f);
  Take("baycao");
  EXPECT_FALSE(Manageritem::baycoin) << "the jetpack flight gives way";
  EXPECT_FALSE(Shown("baycao"));
  EXPECT_TRUE(Manageritem::baylongcoin);
  EXPECT_EQ(Playermuving::speedmuving, 30.0f);
  EXPECT_TRUE(Shown("baycaodai1"));
  EXPECT_TRUE(Bool("flylong"));
  EXPECT_EQ(Perencamera::heightDamping, 100.0f);

  // The remaining 10.6 units at 20 a second take 0.53 s, so the climb is over before this check.
  Seconds(0.75f);
  EXPECT_EQ(at().y, 14.9f) << "20 units a second from 4.3";
  EXPECT_EQ(Perencamera::heightDamping, 2.0f);
  const float z = at().z;
  Seconds(2.0f);
  // The tolerance covers one physics step, which is 0.6 units at this speed.
  EXPECT_NEAR(at().z - z, 60.0f, 0.7f);
  // The flight's timer: 10 s at level 0, full for 3 s more, then the flight ends.
  Seconds(10.5f);
  // Still flying 13.25 s after the pickup, and over by 13.75 s. This fixture has no generator and
  // so no trail, which leaves the timer to end the flight.
  EXPECT_TRUE(Manageritem::baylongcoin);
  EXPECT_EQ(Playermuving::speedmuving, 30.0f);
  Seconds(0.5f);
  EXPECT_FALSE(Manageritem::baylongcoin);
  EXPECT_EQ(Playermuving::speedmuving, 15.0f);
  EXPECT_TRUE(Gravity());
  EXPECT_FALSE(Shown("baycaodai1"));
  EXPECT_TRUE(runner().allowcall);
  Seconds(1.5f);
  EXPECT_LT(at().y, 1.0f) << "down on the track";
}

TEST_F(RunnerPickups, ABoardIsUsedOnlyWhenOwnedAndAFlightDropsIt) {
  StartRun();
  OwnBoards(0);
  // Starts the board sequence directly; with none owned it must change nothing.
  runner().StartSequence(runner().delayfordestroiitemmain());
  Frames(2);
  EXPECT_FALSE(Manageritem::van);
  EXPECT_FALSE(BoardsShown());

  OwnBoards(2);
  input& taps = *Obj("input").GetComponent<input>();
  taps.StartSequence(taps.inthevanite());  // a double tap
  Frames(3);
  EXPECT_TRUE(Manageritem::van);
  // Use takes one board from the two owned.
  EXPECT_EQ(Boards(), 1);
  EXPECT_TRUE(BoardsShown());
  EXPECT_NEAR(ModelDrop(), 0.7f, 1e-4f) << "the model rides 0.3 up";
  Seconds(29.8f);
  EXPECT_TRUE(Manageritem::van);
  Seconds(0.3f);
  EXPECT_FALSE(Manageritem::van) << "30 s";
  EXPECT_FALSE(BoardsShown());
  EXPECT_FALSE(Bool("van"));

  runner().StartSequence(runner().delayfordestroiitemmain());
  Frames(2);
  ASSERT_TRUE(Manageritem::van);
  Take("baycao");
  EXPECT_FALSE(Manageritem::van);
  EXPECT_FALSE(BoardsShown());
  // The last board was spent when it was started, and losing it to the flight does not give it
  // back.
  EXPECT_EQ(Boards(), 0);
}

// The markers stand in the next lane, so only their passing can end the flight.
TEST_F(RunnerPickups, ATrailEndMarkerBehindTheRunnerEndsTheFlight) {
  struct Case {
    const char* item;
    const char* marker;
    bool* flight;
  };
  // Each kind of flight has its own marker name.
  const Case cases[] = {
      {"bay", "coinend", &Manageritem::baycoin},
      {"baycao", "coinendtem2", &Manageritem::baylongcoin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    ResetRunStatics();
    StartRun();
    Take(c.item);
    // Long enough for either climb: about 2.01 s at 7 units a second, or 0.71 s at 20.
    Seconds(2.5f);
    ASSERT_EQ(at().y, 14.9f);
    GameObject& marker = TrailCoin({2.5f, 14.5f, at().z + 20.0f}, c.marker);
    // Copied now because the marker object is destroyed once the runner has passed it.
    const float markerZ = marker.transform().position().z;
    while (at().z < markerZ - 1.0f) Frames(1);
    EXPECT_TRUE(*c.flight);
    EXPECT_FALSE(Gravity());
    // From at most 1 unit short of the marker, 0.2 s carries the runner 3 units at speed 15 or 6
    // at speed 30, well past it.
    Seconds(0.2f);
    EXPECT_EQ(Count(c.marker), 0) << "gone once passed";
    EXPECT_TRUE(Gravity()) << "the flight is over";
    EXPECT_TRUE(runner().delayleftright);
    if (c.flight == &Manageritem::baylongcoin) {
      EXPECT_EQ(Playermuving::speedmuving, 15.0f);
    }
    Seconds(3.0f);
    EXPECT_FALSE(*c.flight);
    EXPECT_LT(at().y, 1.0f);
    EXPECT_EQ(UImanager::coin, 0) << "never collected";
  }
}

TEST_F(RunnerPickups, TheMagnetPullsNearCoinsTwiceAsFastAlongTheTrack) {
  LoadScene({0.0f, 0.8f, 20.0f});
  // About 4.6 units from the runner at (0, 0.8, 20), so within the magnet's reach.
  GameObject& near = TrailCoin({2.0f, 1.8f, 24.0f});
  GameObject& ahead = TrailCoin({0.0f, 0.8f, 27.5f});  // more than 7 ahead
  GameObject& far = TrailCoin({0.0f, 9.9f, 20.0f});    // 9.1 away
  GameObject& marker = TrailCoin({1.0f, 0.8f, 22.0f}, "coinend");
  const auto where = [](const GameObject& o) { return o.transform().position(); };
  Frames(2);
  EXPECT_EQ(where(near), Vec3(2.0f, 1.8f, 24.0f)) << "no magnet, no pull";

  // Setting the flag directly gives the pull without the timer or the prop of a real pickup.
  Manageritem::hutcoin = true;
  const Vec3 before = where(near);
  Frames(1);
  // The pull works on each axis separately: x and y close by one step a frame and z by two,
  // instead of moving along the straight line to the runner.
  const float step = 10.0f * kGameFrame;
  EXPECT_NEAR(where(near).z, before.z - 2.0f * step, 1e-4f);
  EXPECT_NEAR(where(near).x, before.x - step, 1e-4f);
  EXPECT_NEAR(where(near).y, before.y - step, 1e-4f);
  EXPECT_EQ(where(ahead), Vec3(0.0f, 0.8f, 27.5f));
  EXPECT_EQ(where(far), Vec3(0.0f, 9.9f, 20.0f));
  EXPECT_EQ(where(marker), Vec3(1.0f, 0.8f, 22.0f)) << "markers are not pulled";

  // In a long flight the pull grows by 30 % a frame.
  Manageritem::baylongcoin = true;
  Frames(2);
  // Two frames of growth take the speed from 10 to 13 and then to 16.9.
  EXPECT_NEAR(near.GetComponent<Chekdestroi>()->speed, 10.0f * 1.3f * 1.3f, 1e-4f);
}

TEST_F(RunnerPickups, CameraZonesSetTheRigHeight) {
  StartRun();
  Perencamera& rig = *Perencamera::managerscen;
  GameObject& backmap = Take("backmap");
  EXPECT_EQ(rig.height, 1.0f);
  // The zone never overlaps the runner, so leaving it has to be sent by hand. Zones are not used
  // up on entry as items are, which keeps this reference usable.
  runner().OnTriggerLeave(*backmap.GetComponent<Collider>());
  EXPECT_EQ(rig.height, 3.0f);
  GameObject& dowleft = Take("dowleft");
  EXPECT_EQ(rig.height, 0.0f);
  runner().OnTriggerLeave(*dowleft.GetComponent<Collider>());
  EXPECT_EQ(rig.height, 3.0f);
  Take("down");
  EXPECT_TRUE(Bool("jump"));
}

// ---- Flights along their trails -------------------------------------------------------------

class RunnerFlightsOnTrack : public RunnerPickups {
 protected:
  // AddToScene reads the flag while the scene is being built, so it has to be set before StartRun.
  RunnerFlightsOnTrack() { withTrack = true; }
};

// The runner keeps to the centre lane: it takes the centre coins of the trail, its end coin
// among them, and the markers of the other lanes go as it passes them.
TEST_F(RunnerFlightsOnTrack, AJetpacksTrailIsCollectedAndItsEndCoinBringsTheRunnerDown) {
  StartRun();
  Pickup("bay", {0.0f, 0.8f, 25.0f});
  Seconds(1.0f);
  ASSERT_TRUE(Manageritem::baycoin);
  // 19 rows in 3 lanes give 57. The three end markers of the last row carry the coin tag too and
  // are part of that number.
  EXPECT_EQ(Tagged("coin"), 57);
  EXPECT_EQ(Count("coinend"), 3);
  for (int frame = 0; frame < 400 && UImanager::coin < 19; ++frame) Frames(1);
  EXPECT_EQ(UImanager::coin, 19) << "the centre lane of 19 rows";
  EXPECT_TRUE(Gravity() && runner().delayleftright) << "the end coin ends the flight";
  // The trail starts 40 units past the pickup, and its 19 rows have 18 gaps of 2 units, which
  // makes 36.
  EXPECT_NEAR(at().z, 25.0f + 40.0f + 36.0f, 1.5f);
  Seconds(0.3f);
  EXPECT_EQ(Count("coinend"), 0) << "the side lanes' markers go once passed";
}

TEST_F(RunnerFlightsOnTrack, ALongFlightEndsAtTheEndOfItsTrailBeforeItsTimer) {
  StartRun();
  Pickup("baycao", {0.0f, 0.8f, 25.0f});
  Seconds(0.5f);
  ASSERT_TRUE(Manageritem::baylongcoin);
  Seconds(3.0f);
  const GameObject* marker = generator().coinend.get();
  ASSERT_TRUE(marker) << "150 coins laid, the last one the marker";
  const float end = marker->transform().position().z;
  // The trail starts 50 units past the pickup, and 150 coins have 149 gaps of 2 units, which makes
  // 298.
  EXPECT_NEAR(end, 25.0f + 50.0f + 298.0f, 1e-3f);
  float landedAt = 0.0f;
  for (int frame = 0; frame < 900 && Manageritem::baylongcoin; ++frame) {
    Frames(1);
    // Overwritten each frame, so it ends up as the position on the frame where the flight's flag
    // cleared.
    landedAt = at().z;
  }
  EXPECT_FALSE(Manageritem::baylongcoin);
  EXPECT_NEAR(landedAt, end, 2.0f) << "ended by the trail's end, well before its timer";
  EXPECT_EQ(Playermuving::speedmuving, 15.0f);
  EXPECT_GT(UImanager::coin, 0);
}

}  // namespace
}  // namespace lr::test
