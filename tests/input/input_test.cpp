// The primary pointer as the game reads it frame by frame, and the tracks that keys,
// gamepad, console and bot turn into pointer moves.

#include <gtest/gtest.h>

#include "platform/input.h"

namespace lr {
namespace {

// Steps Input one BeginFrame at a time and checks the pointer and keys each frame shows, then the
// tracks that stand for swipes and taps. Scripted events are handed out one per frame, while
// pushed events wait and all apply at the next BeginFrame. A press or release shows for a single
// frame and held spans the frames between. Keys also last one frame, and during a replay only the
// recorded ones get through.
TEST(PointerTest, PressHoldAndReleaseEachShowForOneFrame) {
  Input input;
  // The empty entry is a frame without an event: the pointer stays held at x 15.
  input.Script({{PointerAction::Down, {10, 20}}, {PointerAction::Move, {15, 20}}, {}, {PointerAction::Up, {30, 20}}});
  struct Frame {
    bool pressed, held, released;
    float x;
  };
  // The fifth frame runs past the end of the script: released drops back to false and the position
  // stays at 30.
  const Frame expected[] = {{true, true, false, 10}, {false, true, false, 15}, {false, true, false, 15},
                            {false, false, true, 30}, {false, false, false, 30}};
  for (const Frame& e : expected) {
    input.BeginFrame();
    const PointerState& p = input.pointer();
    EXPECT_EQ(p.pressed, e.pressed);
    EXPECT_EQ(p.held, e.held);
    EXPECT_EQ(p.released, e.released);
    EXPECT_EQ(p.position.x, e.x);
  }
  EXPECT_FALSE(input.scripted());
}

TEST(PointerTest, WindowEventsApplyAtTheNextFrameAndRepeatedDownsPressOnce) {
  Input input;
  input.Push({PointerAction::Down, {1, 1}});
  // Both downs fall into one frame, so they make one press, at the later position.
  input.Push({PointerAction::Down, {2, 2}});
  EXPECT_FALSE(input.pointer().held);
  input.BeginFrame();
  EXPECT_TRUE(input.pointer().pressed);
  EXPECT_EQ(input.pointer().position, Vec2(2, 2));
  input.Push({PointerAction::Up, {2, 2}});
  input.Push({PointerAction::Up, {2, 2}});
  input.BeginFrame();
  EXPECT_TRUE(input.pointer().released);
  EXPECT_FALSE(input.pointer().held);
}

TEST(PointerTest, TheInterfaceKeepsAPressUntilItsReleaseHasBeenSeen) {
  Input input;
  input.Script(TapTrack({5, 5}));
  input.BeginFrame();
  // The claim is made on the press frame and has to outlast the release, or the game would take
  // the release for its own.
  input.TakePointerForUi();
  input.BeginFrame();  // the release frame still belongs to the interface
  EXPECT_TRUE(input.pointer().released);
  EXPECT_TRUE(input.pointerTakenByUi());
  input.BeginFrame();
  EXPECT_FALSE(input.pointerTakenByUi());
}

TEST(PointerTracksTest, ASwipeIsAFifthOfTheWidthFromTheCentreReleasedOnTheFourthFrame) {
  const Screen screen{1000, 2000};
  struct Case {
    SwipeDirection direction;
    Vec2 end;
  };
  // Screen y grows upwards, so up ends at 1200. The distance is 1000 / 5 = 200 on both axes; a
  // fifth of the height would be 400.
  const Case cases[] = {{SwipeDirection::Up, {500, 1200}},
                        {SwipeDirection::Down, {500, 800}},
                        {SwipeDirection::Left, {300, 1000}},
                        {SwipeDirection::Right, {700, 1000}}};
  for (const Case& c : cases) {
    const std::vector<PointerEvent> track = SwipeTrack(c.direction, screen);
    ASSERT_EQ(track.size(), 4u);
    EXPECT_EQ(track[0].action, PointerAction::Down);
    EXPECT_EQ(track[0].position, Vec2(500, 1000));
    EXPECT_EQ(track[1].action, PointerAction::Move);
    EXPECT_EQ(track[2].position, c.end);
    EXPECT_EQ(track[3].action, PointerAction::Up);
    EXPECT_EQ(track[3].position, c.end);
  }
}

TEST(PointerTracksTest, ADoubleTapPressesTwiceTheGapApart) {
  const std::vector<PointerEvent> track = DoubleTapTrack({50, 60}, 0.1f, 60.0f);
  std::vector<std::size_t> downs;
  for (std::size_t i = 0; i < track.size(); ++i)
    if (track[i].action == PointerAction::Down) downs.push_back(i);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[1] - downs[0], 6u);  // 0.1 s at 60 frames a second
  EXPECT_EQ(track.back().action, PointerAction::Up);
  // At a low frame rate the two taps still do not merge.
  const std::vector<PointerEvent> slow = DoubleTapTrack({0, 0}, 0.1f, 5.0f);
  // At 5 frames a second 0.1 s is half a frame, so the gap is held at two entries to leave room
  // for the release between the presses.
  EXPECT_EQ(slow[1].action, PointerAction::Up);
  EXPECT_EQ(slow[2].action, PointerAction::Down);
}

TEST(ReplayInputTest, AReplayHandsEachFrameItsRecordedKeysAndDropsWhatElseComes) {
  Input input;
  input.SetReplaying(true);
  input.ReplayKeys({"Down", "Pad A"});
  // This key is dropped, not queued: it shows neither beside the recorded keys nor in the frame
  // after, nor once replaying ends.
  input.PushKey("Up");  // the window's or the console's: not the recording's
  input.BeginFrame();
  EXPECT_EQ(input.keys(), (std::vector<std::string>{"Down", "Pad A"}));
  input.BeginFrame();
  EXPECT_TRUE(input.keys().empty()) << "a frame's keys are pressed once";

  input.SetReplaying(false);
  input.PushKey("Up");
  input.BeginFrame();
  EXPECT_EQ(input.keys(), (std::vector<std::string>{"Up"}));
}

}  // namespace
}  // namespace lr
