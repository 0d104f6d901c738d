// Keys over the interface: what takes the focus and in what order, the arrows going to the
// nearest widget on screen, Return and Escape pressing, sliders and strips moving by left
// and right; and with no menu up, the keys as the run's moves through the bindings.

#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"

namespace lr::test {
namespace {

// Drives the interface by key names and checks where the focus goes and what gets pressed. With a
// menu up, a key moves the focus ring, changes the focused widget or taps a button, and the tests
// read the focus order, the focused name and the click counters. With no menu up, a key becomes a
// scripted pointer track, which is compared frame by frame with the same track played into a
// separate Input. Keys are pushed first and take effect in the frames that follow, so each check
// depends on how many frames have run.
class UiFocus : public UiTest {
 protected:
  UiFocus() { canvas = &MakeCanvas().gameObject(); }

  // Names given in one call are all pushed before the first frame, so they arrive together;
  // successive key presses need a call each. Pressing a button takes more than one frame, as the
  // key turns into a tap, hence the calls with 3.
  void Keys(std::initializer_list<const char*> names, int frames = 1) {
    for (const char* name : names) input.PushKey(name);
    Frames(frames);
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const GameObject* o : ui.FocusOrder()) names.push_back(o->name());
    return names;
  }
  // An empty string means that nothing has the focus.
  std::string Focused() const { return ui.focused() ? ui.focused()->name() : ""; }
  // The pointer states a track gives, frame by frame.
  std::vector<PointerState> Track(int frames) {
    std::vector<PointerState> states;
    for (int i = 0; i < frames; ++i) {
      // The frame runs before the state is read, so the first entry belongs to the frame after the
      // call.
      Frames(1);
      states.push_back(input.pointer());
    }
    return states;
  }
  // Plays the track into an Input of its own, with no world or interface, one BeginFrame for each
  // frame. The result lines up with Track when that starts on the frame where the key's track
  // begins.
  static std::vector<PointerState> Expected(const std::vector<PointerEvent>& track, int frames) {
    Input expected;
    expected.Script(track);
    std::vector<PointerState> states;
    for (int i = 0; i < frames; ++i) {
      expected.BeginFrame();
      states.push_back(expected.pointer());
    }
    return states;
  }
  static void ExpectSame(const std::vector<PointerState>& a, const std::vector<PointerState>& b, const char* what) {
    // Stops this helper when the lengths differ, before the loop could index past the end of b.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].position, b[i].position) << what << " frame " << i;
      EXPECT_EQ(a[i].pressed, b[i].pressed) << what << " frame " << i;
      EXPECT_EQ(a[i].released, b[i].released) << what << " frame " << i;
    }
  }

  // Owned by the world; made in the constructor, so every test starts with an empty canvas.
  GameObject* canvas = nullptr;
  // One counter for each button a test makes; the buttons keep pointers into this array.
  int clicks[8] = {};
};

TEST_F(UiFocus, RowsFromTheTopThenLeftToRightOfWhatAPressWouldReach) {
  // Two rows whose centres are not quite level, given out of order.
  MakeButton(*canvas, "b_right", {700, 1400}, {200, 100}, &clicks[0]);
  // Centres at y = 1470 here and 1450 for the button before it: 20 apart, and still one row.
  MakeButton(*canvas, "a_left", {100, 1410}, {200, 120}, &clicks[1]);
  MakeButton(*canvas, "c_low", {400, 600}, {200, 100}, &clicks[2]);
  MakeButton(*canvas, "hidden", {400, 1000}, {200, 100}, &clicks[3]).gameObject().SetActive(false);
  MakeButton(*canvas, "off", {700, 1000}, {200, 100}, &clicks[4]).interactable = false;
  MakeButton(*canvas, "under", {100, 200}, {200, 100}, &clicks[5]);
  // The panel spans (50, 150) to (450, 450) and comes later among the siblings, so a press at the
  // button's centre, (200, 250), would land on the panel.
  Place(*canvas, "cover", {0, 0}, {50, 150}, {400, 300}).gameObject().AddComponent<Panel>();  // over "under"
  Slider& bar = Place(*canvas, "bar", {0, 0}, {100, 800}, {300, 60}).gameObject().AddComponent<Slider>();
  Place(*canvas, "volume", {0, 0}, {600, 800}, {300, 60}).gameObject().AddComponent<Slider>().interactable = true;
  (void)bar;  // a bar that only shows a value takes no focus
  // No frame has run yet: the order is worked out from the widgets as they stand.
  EXPECT_EQ(Order(), (std::vector<std::string>{"a_left", "b_right", "volume", "c_low"}));
}

TEST_F(UiFocus, ArrowsGoToTheNearestOnScreenAndReturnPresses) {
  //   [a]   [b]   [c]
  //      [wide d    ]
  MakeButton(*canvas, "a", {100, 1200}, {200, 100}, &clicks[0]);
  MakeButton(*canvas, "b", {450, 1200}, {200, 100}, &clicks[1]);
  MakeButton(*canvas, "c", {800, 1200}, {200, 100}, &clicks[2]);
  MakeButton(*canvas, "d", {300, 800}, {700, 120}, &clicks[3]);
  // Without this the ring would be expected on "a", the first in reading order.
  canvas->AddComponent<FocusGroup>().first = world.Find("b");
  Frames(1);
  EXPECT_EQ(Focused(), "") << "no ring before a key";
  Keys({"Right"});
  EXPECT_EQ(Focused(), "b") << "the first key shows the group's first; it moves with the next";
  const struct {
    const char* key;
    const char* to;
  } steps[] = {{"Right", "c"}, {"Right", "c"}, {"Down", "d"}, {"Up", "b"}, {"Pad Left", "a"}, {"Up", "a"}, {"Pad Down", "d"}};
  for (const auto& s : steps) {
    Keys({s.key});
    EXPECT_EQ(Focused(), s.to) << "after " << s.key;
  }
  Keys({"Return"}, 3);  // a tap at its centre, a frame later
  EXPECT_EQ(clicks[3], 1);
  Keys({"Pad A"}, 3);
  EXPECT_EQ(clicks[3], 2);
  Keys({"Space", "A"}, 3);
  EXPECT_EQ(clicks[3], 2) << "space and the bound letters do nothing on a menu";
  EXPECT_EQ(Focused(), "d");

  // The touch falls on "a", away from the focused "d", so the ring goes because of the touch
  // itself and not because of where it lands.
  input.Push({PointerAction::Down, {150, 1250}});
  input.Push({PointerAction::Up, {150, 1250}});
  Frames(1);
  EXPECT_EQ(Focused(), "") << "a finger: the ring goes";
}

TEST_F(UiFocus, TheRingFollowsWhenItsPanelGoesAndEscapePressesTheTopBack) {
  Widget& lower = Place(*canvas, "lower", {0, 0}, {0, 0}, {1080, 1920});
  lower.anchorMax = {1, 1};
  lower.gameObject().AddComponent<Panel>();
  Button& lowerBack = MakeButton(lower.gameObject(), "lowerback", {100, 1600}, {200, 100}, &clicks[0]);
  MakeButton(lower.gameObject(), "loweritem", {100, 1000}, {200, 100}, &clicks[1]);
  lower.gameObject().AddComponent<FocusGroup>().back = &lowerBack.gameObject();
  Widget& upper = Place(*canvas, "upper", {0, 0}, {0, 0}, {1080, 1920});
  upper.anchorMax = {1, 1};
  upper.gameObject().AddComponent<Panel>();
  Button& upperBack = MakeButton(upper.gameObject(), "upperback", {800, 1600}, {200, 100}, &clicks[2]);
  // Replaces the counting handler from MakeButton with one that also closes the button's own
  // panel, so the focused widget vanishes while the ring is on it.
  upperBack.onClick = [&] { ++clicks[2]; upper.gameObject().SetActive(false); };
  MakeButton(upper.gameObject(), "upperitem", {800, 1000}, {200, 100}, &clicks[3]);
  upper.gameObject().AddComponent<FocusGroup>().back = &upperBack.gameObject();
  Frames(1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"upperback", "upperitem"})) << "the lower panel is covered";
  Keys({"Down"});
  // The first Down only brings up the ring, on "upperback"; the second one moves it.
  Keys({"Down"});
  EXPECT_EQ(Focused(), "upperitem");
  // The ring is on "upperitem", yet the group's back button is the one pressed: Escape goes by the
  // group, not by the focus.
  Keys({"Escape"}, 3);
  EXPECT_EQ(clicks[2], 1) << "the upper panel's back";
  EXPECT_EQ(clicks[0], 0);
  Frames(1);
  EXPECT_EQ(Focused(), "lowerback") << "its panel went: the ring is on what is there now";
  Keys({"Pad B"}, 3);
  EXPECT_EQ(clicks[0], 1);
}

TEST_F(UiFocus, SlidersAndStripsMoveByLeftAndRight) {
  Slider& volume = Place(*canvas, "volume", {0, 0}, {300, 1200}, {400, 60}).gameObject().AddComponent<Slider>();
  volume.interactable = true;
  volume.SetMaxValue(100.0f);
  volume.SetValue(50.0f);
  std::vector<float> heard;
  // Attached after the starting value is set, so the list holds only the changes made by keys.
  volume.onValueChanged = [&](float v) { heard.push_back(v); };
  // A strip of ten items 200 apart in a window of 600.
  Widget& window = Place(*canvas, "strip", {0, 0}, {240, 600}, {600, 200});
  window.gameObject().AddComponent<Panel>();
  ScrollView& strip = window.gameObject().AddComponent<ScrollView>();
  strip.horizontal = true;
  strip.vertical = false;
  strip.snapSpacing = {200.0f, 0.0f};
  Widget& content = Place(window.gameObject(), "items", {0, 0.5f}, {0, 0}, {2000, 200});
  // With the pivot at the left edge, an anchored x of 0 shows the strip's start, and each item
  // further on is 200 less.
  content.pivot = {0, 0.5f};
  strip.content = &content.gameObject();
  Frames(1);

  Keys({"Right"});
  EXPECT_EQ(Focused(), "volume");
  EXPECT_FLOAT_EQ(volume.value(), 50.0f) << "the first key only shows the ring on a widget that moves too";
  Keys({"Right"});
  Keys({"Right"});
  Keys({"Left"});
  EXPECT_FLOAT_EQ(volume.value(), 60.0f);
  // One call for each key that moved the value, in steps of 10; the key that only brought up the
  // ring is not among them.
  EXPECT_EQ(heard, (std::vector<float>{60.0f, 70.0f, 60.0f}));
  volume.direction = SliderDirection::RightToLeft;  // it fills leftwards: the left key grows it
  Keys({"Left"});
  EXPECT_FLOAT_EQ(volume.value(), 70.0f);

  Keys({"Down"});
  EXPECT_EQ(Focused(), "strip");
  Keys({"Right"});
  // The second press comes one frame after the first and still adds a whole item. The 30 frames
  // let the movement settle before the position is read.
  Keys({"Right"}, 30);
  EXPECT_NEAR(content.anchoredPosition.x, -400.0f, 0.05f) << "two items on, and the snap keeps it there";
  Keys({"Left"}, 30);
  EXPECT_NEAR(content.anchoredPosition.x, -200.0f, 0.05f);
  // From one item in, three steps back would reach +400 if nothing held the content at 0.
  for (int i = 0; i < 3; ++i) Keys({"Left"});
  EXPECT_NEAR(content.anchoredPosition.x, 0.0f, 0.05f) << "held at the strip's start";
}

TEST_F(UiFocus, WithNoMenuUpTheKeysAreTheRunsMovesByTheBindings) {
  // The run's display: a pause button that the keys leave alone.
  Widget& run = Place(*canvas, "display", {0, 0}, {0, 0}, {1080, 1920});
  run.anchorMax = {1, 1};
  // Leaves the group's widgets out of the focus order, so the pause button does not count as a
  // menu and the keys are free for the run.
  run.gameObject().AddComponent<FocusGroup>().skip = true;
  MakeButton(run.gameObject(), "pause", {40, 1700}, {150, 150}, &clicks[0]);
  int pauses = 0;
  ui.onPause = [&] { ++pauses; };
  Frames(1);
  EXPECT_TRUE(Order().empty());

  const struct {
    const char* key;
    SwipeDirection direction;
  } swipes[] = {{"Left", SwipeDirection::Left}, {"A", SwipeDirection::Left},   {"Pad Right", SwipeDirection::Right},
                {"Up", SwipeDirection::Up},     {"S", SwipeDirection::Down}};
  for (const auto& s : swipes) {
    input.PushKey(s.key);
    Frames(1);  // the key is read; its track starts at the next frame
    ExpectSame(Track(5), Expected(SwipeTrack(s.direction, screen), 5), s.key);
  }
  input.PushKey("Space");
  Frames(1);
  // (540, 960) is the middle of the 1080 by 1920 screen, and 60 matches the fixture's frame
  // length, so both tracks have the same gap between the taps.
  ExpectSame(Track(10), Expected(DoubleTapTrack({540, 960}, kDoubleTapGapSeconds, 60.0f), 10), "the board");
  Keys({"Escape", "Pad Start"});
  // Both keys arrive in the same frame and each one counts.
  EXPECT_EQ(pauses, 2);
  Keys({"Return", "Q"}, 4);
  EXPECT_FALSE(input.pointer().held);
  EXPECT_EQ(clicks[0], 0) << "no hidden focus pressed the run's button";
  EXPECT_EQ(Focused(), "");

  // Rebound: J jumps, and Up no longer does.
  ASSERT_EQ(input.bindings().Bind({Control::Jump, 0}, "J"), BindResult::Ok);
  input.PushKey("J");
  Frames(1);
  ExpectSame(Track(5), Expected(SwipeTrack(SwipeDirection::Up, screen), 5), "J");
  Keys({"Up"});
  // No track is waiting or playing, so the key was ignored.
  EXPECT_FALSE(input.scripted());

  input.SetCapturingKeys(true);  // a "press a key" prompt: nothing moves
  Keys({"Left", "Escape"});
  EXPECT_FALSE(input.scripted());
  // Still 2 from before: Escape is held back from onPause as well while keys are being captured.
  EXPECT_EQ(pauses, 2);
}

}  // namespace
}  // namespace lr::test
