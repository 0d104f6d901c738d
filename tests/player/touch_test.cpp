// Touch input through the real pointer and the engine's input stage: swipes that start the
// runner's moves, the band of the screen they may start in, the moments they count, and the
// double tap that asks for a board.

#include <gtest/gtest.h>

#include <vector>

#include "tests/player/runner_world.h"

namespace lr::test {
namespace {

// What the runner was set doing: the moves the swipes start.
enum class Move { None, Jump, Roll, TowardPlusX, TowardMinusX };

const char* Name(Move m) {
  switch (m) {
    case Move::None: return "nothing";
    case Move::Jump: return "jump";
    case Move::Roll: return "roll";
    case Move::TowardPlusX: return "change toward +x";
    case Move::TowardMinusX: return "change toward -x";
  }
  return "?";
}

class TouchInput : public RunnerWorld {
 protected:
  void TearDown() override {
    Manageritem::van = Manageritem::baycoin = false;
    UImanager::getvan = true;
  }

  Vec2 centre() const { return {screen.width * 0.5f, screen.height * 0.5f}; }

  // Down at `from`, one move by `drag`, up: one event a frame.
  void Drag(Vec2 from, Vec2 drag) {
    Script({{PointerAction::Down, from}, {PointerAction::Move, from + drag}, {PointerAction::Up, from + drag}});
    Frames(5);
  }

  Move Seen() const {
    if (Bool("jump")) return Move::Jump;
    if (Bool("nam")) return Move::Roll;
    if (runner().lastvectoryx > 0.0f) return Move::TowardPlusX;
    if (runner().lastvectoryx < 0.0f) return Move::TowardMinusX;
    return Move::None;
  }

  SwipeControls& swipes() const { return *Obj("SwipeControls").GetComponent<SwipeControls>(); }
  input& taps() const { return *Obj("input").GetComponent<input>(); }
  // The second press came soon enough after the first for the board.
  bool SecondPressInTime() const { return taps().secontme - taps().lasttimer <= 0.2f; }
};

// The screen is 1080 wide: a swipe is longer than 1080 / 15 = 72 pixels.
TEST_F(TouchInput, EachDragDirectionStartsItsMove) {
  struct Row {
    const char* name;
    Vec2 drag;
    Move move;
  };
  const Row rows[] = {
      {"straight up", {0, 200}, Move::Jump},
      {"up, leaning right", {50, 200}, Move::Jump},
      {"up, leaning left", {-50, 200}, Move::Jump},
      {"right", {200, 0}, Move::TowardPlusX},
      {"right, a little up", {200, 50}, Move::TowardPlusX},
      {"right, a little down", {200, -50}, Move::TowardPlusX},
      {"left", {-200, 0}, Move::TowardMinusX},
      {"left, a little up", {-200, 50}, Move::TowardMinusX},
      {"left, a little down", {-200, -50}, Move::TowardMinusX},
      {"straight down", {0, -200}, Move::Roll},
      {"down, leaning right", {50, -200}, Move::Roll},
      {"down, leaning left", {-50, -200}, Move::Roll},
      {"45 degrees up right", {100, 100}, Move::None},
      {"45 degrees up left", {-100, 100}, Move::None},
      {"45 degrees down right", {100, -100}, Move::None},
      {"45 degrees down left", {-100, -100}, Move::None},
      {"short", {60, 0}, Move::None},
      {"exactly the length", {72, 0}, Move::None},
      {"just past the length", {73, 0}, Move::TowardPlusX},
      {"just past, straight down", {0, -73}, Move::Roll},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartRun();
    Drag(centre(), row.drag);
    EXPECT_STREQ(Name(Seen()), Name(row.move));
    EXPECT_EQ(SwipePlayed(), row.move != Move::None);
  }
}

TEST_F(TouchInput, ASwipeActsOnceWhileTheFingerIsStillDown) {
  StartRun();
  const Vec2 from = centre();
  Script({{PointerAction::Down, from}, {PointerAction::Move, from + Vec2(40, 0)}});
  Frames(3);
  EXPECT_FALSE(SwipePlayed()) << "not long enough yet";
  Script({{PointerAction::Move, from + Vec2(100, 0)}});
  Frames(1);
  EXPECT_TRUE(SwipePlayed()) << "the change starts as the drag passes the length";
  EXPECT_EQ(swipes().iTouchStateFlag, 0);

  // The same finger goes on up the screen: no second swipe from it.
  Script({{PointerAction::Move, from + Vec2(100, 400)}, {}, {PointerAction::Up, from + Vec2(100, 400)}});
  Seconds(0.5f);
  EXPECT_EQ(Seen(), Move::TowardPlusX);
  EXPECT_FALSE(Bool("jump"));
  EXPECT_EQ(at().x, 2.5f) << "one lane";
}

TEST_F(TouchInput, OnlyTouchesBetweenTheBottomRowAndTheTopEighthCount) {
  struct Row {
    const char* name;
    int height;  // of the screen
    float y;     // of the touch-down
    Vec2 drag;
    Move move;
  };
  const Row rows[] = {
      {"top eighth", 1920, 1800.0f, {0, -300}, Move::None},
      {"first row of the top eighth", 1920, 1680.0f, {0, -300}, Move::None},
      {"last row below it", 1920, 1679.0f, {0, -300}, Move::Roll},
      {"bottom row", 1920, 0.0f, {0, 300}, Move::None},
      {"one above the bottom row", 1920, 1.0f, {0, 300}, Move::Jump},
      // 1001 / 8 is 125 in whole pixels, so the band ends at 876, not at 875.875.
      {"odd height, below the whole-pixel top", 1001, 875.9f, {0, -300}, Move::Roll},
      {"odd height, on the whole-pixel top", 1001, 876.0f, {0, -300}, Move::None},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    screen.height = row.height;
    StartRun();
    Drag({540.0f, row.y}, row.drag);
    EXPECT_STREQ(Name(Seen()), Name(row.move));
  }
}

TEST_F(TouchInput, NoSwipeCountsWhilePausedOutsideARunBeforeZOneOrWhileTheRunIsSlow) {
  struct Row {
    const char* name;
    bool paused, playing, uiTookIt;
    float z, speed;
    Move move;
  };
  const Row rows[] = {
      {"a run at full speed", false, true, false, 20.0f, 15.0f, Move::Jump},
      {"paused", true, true, false, 20.0f, 15.0f, Move::None},
      {"in the menu", false, false, false, 20.0f, 15.0f, Move::None},
      {"not yet past z = 1", false, true, false, -5.0f, 15.0f, Move::None},
      {"the first moments of a run", false, true, false, 20.0f, 5.0f, Move::None},
      {"just above the slow speed", false, true, false, 20.0f, 10.5f, Move::Jump},
      {"the press went to a button", false, true, true, 20.0f, 15.0f, Move::None},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartRun({0.0f, 0.8f, row.z});
    Playermuving::isplay = row.playing;
    Playermuving::speedmuving = row.speed;
    GameManager::instance->isPause = row.paused;
    button->on = row.uiTookIt;
    Drag(centre(), {0, 200});
    EXPECT_STREQ(Name(Seen()), Name(row.move));
    EXPECT_EQ(SwipePlayed(), row.move != Move::None);
    button->on = false;
  }
}

TEST_F(TouchInput, ASlowRunRefusesASideSwipeToo) {
  StartRun();
  Playermuving::speedmuving = 5.0f;
  Drag(centre(), {200, 0});
  Frames(20);
  EXPECT_EQ(Seen(), Move::None);
  EXPECT_EQ(at().x, 0.0f);
}

TEST_F(TouchInput, TwoSwipesRightCrossFromTheLeftLaneToTheRightOneInAboutAThirdOfASecond) {
  StartRun({-2.5f, 0.8f, 20.0f});
  std::vector<PointerEvent> track = SwipeTrack(SwipeDirection::Right, screen);
  const std::vector<PointerEvent> second = SwipeTrack(SwipeDirection::Right, screen);
  track.insert(track.end(), second.begin(), second.end());
  Script(track);
  int first = 0, there = 0;
  for (int frame = 1; frame <= 60 && !there; ++frame) {
    Frames(1);
    if (!first && SwipePlayed()) first = frame;
    if (at().x == 2.5f) there = frame;
  }
  ASSERT_GT(first, 0);
  ASSERT_GT(there, 0) << "x " << at().x;
  // Two lanes at 15 take 1/3 s; each change ends at the first of its checks (0.02 s of game
  // time, at most two frames apart here) that finds its lane covered.
  const float seconds = (there - first) * kGameFrame;
  EXPECT_GE(seconds, 1.0f / 3.0f);
  EXPECT_LE(seconds, 0.45f);
  Frames(10);
  EXPECT_EQ(at().x, 2.5f);
}

// ---- Double tap ------------------------------------------------------------------------------

TEST_F(TouchInput, AQuickDoubleTapIsInTimeAndTheWatchRearmsASecondLater) {
  StartRun();
  Script(DoubleTapTrack(centre(), 0.1f, 60.0f));
  Frames(8);
  EXPECT_EQ(taps().alow, 1);
  EXPECT_EQ(taps().alow1, 1);
  ASSERT_GT(taps().secontme, 0.0f) << "the second press was seen";
  EXPECT_NEAR(taps().secontme - taps().lasttimer, 0.1f, 0.02f);
  EXPECT_TRUE(SecondPressInTime());
  EXPECT_FALSE(SwipePlayed()) << "taps are no swipes";

  Seconds(0.9f);
  EXPECT_EQ(taps().alow, 1);
  Seconds(0.15f);
  EXPECT_EQ(taps().alow, 0);
  EXPECT_EQ(taps().alow1, 0);
}

TEST_F(TouchInput, ASlowDoubleTapLocksTheBoardOutForAboutASecond) {
  StartRun();
  const Vec2 point = centre();
  Script(DoubleTapTrack(point, 0.3f, 60.0f));
  Frames(20);
  const float first = taps().lasttimer;
  EXPECT_NEAR(taps().secontme - first, 0.3f, 0.02f);
  EXPECT_FALSE(SecondPressInTime());

  // A quick tap after the slow one is still measured from the first press.
  Script({{}, {}, {}, {}, {PointerAction::Down, point}, {PointerAction::Up, point}});
  Frames(7);
  EXPECT_EQ(taps().lasttimer, first);
  EXPECT_NEAR(taps().secontme - first, 0.4f, 0.03f);
  EXPECT_FALSE(SecondPressInTime());

  // A second after the last press the watch is armed again and a quick double tap counts.
  Seconds(1.1f);
  EXPECT_EQ(taps().alow, 0);
  Script(DoubleTapTrack(point, 0.1f, 60.0f));
  Frames(10);
  EXPECT_GT(taps().lasttimer, first + 1.0f);
  EXPECT_TRUE(SecondPressInTime());
}

TEST_F(TouchInput, ATapCountsOnceAsWhatItIs) {
  StartRun();
  // After a release whose press was not watched (the board could not be used then), a single
  // tap is still a single tap.
  UImanager::getvan = false;
  Script({{PointerAction::Down, centre()}});
  Frames(2);
  UImanager::getvan = true;
  Script({{PointerAction::Up, centre()}, {}, {PointerAction::Down, centre()}, {PointerAction::Up, centre()}});
  Frames(5);
  EXPECT_EQ(taps().alow, 1);
  EXPECT_EQ(taps().alow1, 1);
  EXPECT_EQ(taps().secontme, 0.0f) << "no second press";

  // A click whose press and release reach the same frame is one tap; a second one makes two.
  StartRun();
  pointerInput.Push({PointerAction::Down, centre()});
  pointerInput.Push({PointerAction::Up, centre()});
  Frames(1);
  EXPECT_EQ(taps().alow, 1);
  EXPECT_EQ(taps().alow1, 1);
  EXPECT_EQ(taps().secontme, 0.0f);
  Frames(5);
  pointerInput.Push({PointerAction::Down, centre()});
  pointerInput.Push({PointerAction::Up, centre()});
  Frames(1);
  EXPECT_GT(taps().secontme, 0.0f);
  EXPECT_TRUE(SecondPressInTime());
}

TEST_F(TouchInput, NoDoubleTapOnABoardInAFlightHighUpOrWhileTheBoardIsHeldBack) {
  struct Row {
    const char* name;
    bool board, jetpack, getvan;
    float y, timeScale;
    bool watched;  // the presses are seen
  };
  const Row rows[] = {
      {"running", false, false, true, 0.8f, 1.0f, true},
      {"a board in use", true, false, true, 0.8f, 1.0f, false},
      {"jetpack flight", false, true, true, 0.8f, 1.0f, false},
      {"at height 11", false, false, true, 11.0f, 1.0f, false},
      {"just below height 11", false, false, true, 10.9f, 1.0f, true},
      {"after a revive", false, false, false, 0.8f, 1.0f, false},
      {"time stopped", false, false, true, 0.8f, 0.0f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartRun();
    Manageritem::van = row.board;
    Manageritem::baycoin = row.jetpack;
    UImanager::getvan = row.getvan;
    runner().rb->SetUseGravity(false);  // stays at its height
    Place({0.0f, row.y, at().z});
    world->time().timeScale = row.timeScale;
    const float clock = taps().delaytimerforitemvan;
    Script(DoubleTapTrack(centre(), 0.1f, 60.0f));
    Frames(8);
    EXPECT_EQ(taps().alow == 1, row.watched);
    EXPECT_EQ(taps().secontme > 0.0f, row.watched);
    if (row.board) {
      EXPECT_EQ(taps().delaytimerforitemvan, clock) << "not even the clock runs on a board";
    }
    world->time().timeScale = 1.0f;
    Manageritem::van = Manageritem::baycoin = false;
    UImanager::getvan = true;
  }
}

}  // namespace
}  // namespace lr::test
