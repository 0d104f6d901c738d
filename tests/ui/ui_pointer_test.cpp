// Presses and clicks: which widget a tap reaches, who gets the pointer, disabled buttons,
// and the console's view of buttons and widgets.

#include <functional>

#include "engine/ui/ui_query.h"
#include "tests/ui/ui_fixture.h"

namespace lr::test {
namespace {

// What the game's swipe reader sees of each press.
struct PressWatcher : Component {
  int taken = 0;
  int free = 0;
  // The counts are right only if the interface has already decided about the press when components
  // get their frame. A press is counted once, in the frame it starts; the frames it is held add
  // nothing.
  void OnFrame() override {
    const Input& in = *services().input;
    if (in.pointer().pressed) ++(in.pointerTakenByUi() ? taken : free);
  }
};

using UiPointer = UiTest;

// Each case builds its own canvas, changes one thing and taps a point that both buttons cover.
TEST_F(UiPointer, TheTopmostOfTwoOverlappingButtonsTakesTheTap) {
  struct Case {
    const char* what;
    std::function<void(Button& top, GameObject& canvas)> setup;
    int bottomClicks;
    int topClicks;
  };
  const Case cases[] = {
      {"both shown", [](Button&, GameObject&) {}, 0, 1},
      {"top hidden", [](Button& top, GameObject&) { top.gameObject().SetActive(false); }, 1, 0},
      {"top not interactable covers", [](Button& top, GameObject&) { top.interactable = false; }, 0, 0},
      {"top component off", [](Button& top, GameObject&) { top.SetEnabled(false); }, 1, 0},
      {"panel drawn over both", [this](Button&, GameObject& canvas) {
         // Created after both buttons and so drawn above them. A panel is no button, yet it stops
         // the tap, and neither button may click.
         world.CreateObject("cover", &canvas).AddComponent<Panel>();  // fills the canvas
       }, 0, 0},
      {"panel that lets clicks through", [this](Button&, GameObject& canvas) {
         world.CreateObject("glass", &canvas).AddComponent<Panel>().blocksClicks = false;
       }, 0, 1},
      {"panel drawn inside the top button", [this](Button& top, GameObject&) {
         // The tap lands on the panel, which is a child of the button, and must be credited to the
         // button around it.
         world.CreateObject("face", &top.gameObject()).AddComponent<Panel>();
       }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& canvas = MakeCanvas().gameObject();
    // The buttons count into these locals, so the canvas has to be gone before the loop body ends.
    int bottom = 0, top = 0;
    // Covers 100..500 x 100..300, and the top one 300..700 x 150..350. The tap at (400, 200) lies
    // in both.
    MakeButton(canvas, "bottom", {100, 100}, {400, 200}, &bottom);
    Button& topButton = MakeButton(canvas, "top", {300, 150}, {400, 200}, &top);  // later: drawn on top
    c.setup(topButton, canvas);
    Frames(1);
    Tap({400, 200});
    EXPECT_EQ(bottom, c.bottomClicks);
    EXPECT_EQ(top, c.topClicks);
    world.Destroy(&canvas);
    // Lets the destruction take effect, so that the next case's tap can't meet this case's
    // widgets.
    Frames(1);
  }
}

TEST_F(UiPointer, PressTakesThePointerAndReleaseOnTheButtonClicks) {
  PressWatcher& game = world.CreateObject("game").AddComponent<PressWatcher>();
  GameObject& canvas = MakeCanvas().gameObject();
  int clicks = 0;
  Button& b = MakeButton(canvas, "play", {100, 100}, {200, 100}, &clicks);
  Frames(1);

  // Down and up are scripted in separate frames, so that the state between them can be checked.
  input.Script({{PointerAction::Down, {150, 150}}});
  Frames(1);
  EXPECT_TRUE(b.pressed());
  EXPECT_EQ(b.tint(), b.pressedTint);
  EXPECT_EQ(clicks, 0) << "a press alone does not click";
  EXPECT_TRUE(input.pointerTakenByUi());
  EXPECT_EQ(game.taken, 1) << "game input must see the press as the interface's";
  // Ten pixels from where it went down but still inside 100..300, so the release counts as a
  // click.
  input.Script({{PointerAction::Up, {160, 150}}});
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.pressed());

  Tap({700, 700});  // empty screen: the game's
  EXPECT_EQ(game.free, 1);
  EXPECT_EQ(clicks, 1);

  // The press starts on the button, so the interface takes it and the watcher's count rises to 2.
  // The release at x = 600 is outside, so the click count stays.
  Drag({150, 150}, {600, 150});  // slides off before the release
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(game.taken, 2);
}

// A button that is not interactable lets a press on it through to the game, although, as the
// overlap test shows, it still covers a button beneath it.
TEST_F(UiPointer, DisabledButtonDoesNothingAndLeavesThePointerToTheGame) {
  PressWatcher& game = world.CreateObject("game").AddComponent<PressWatcher>();
  GameObject& canvas = MakeCanvas().gameObject();
  int clicks = 0;
  Button& b = MakeButton(canvas, "headstart", {100, 100}, {200, 100}, &clicks);
  b.interactable = false;
  Frames(1);
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(game.free, 1);
  EXPECT_EQ(b.tint(), b.disabledTint);

  // Turned off between press and release: no click either.
  b.interactable = true;
  input.Script({{PointerAction::Down, {150, 150}}});
  Frames(1);
  // Interactable is looked at again on release; having been on at the press is not enough.
  b.interactable = false;
  input.Script({{PointerAction::Up, {150, 150}}});
  Frames(1);
  EXPECT_EQ(clicks, 0);

  // The press that came to nothing must leave no state behind: the next tap clicks exactly once.
  b.interactable = true;
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, ClickHandlerMayDestroyItsOwnButton) {
  GameObject& canvas = MakeCanvas().gameObject();
  int clicks = 0;
  Button& b = MakeButton(canvas, "close", {100, 100}, {200, 100}, &clicks);
  // Turns false once the object is destroyed, so it can be tested afterwards, when the reference b
  // must no longer be used.
  Ref<GameObject> object = &b.gameObject();
  // Replaces the handler MakeButton was given the counter for, so it has to count by itself. It
  // destroys the object that owns the very function being run.
  b.onClick = [this, &b, &clicks] {
    ++clicks;
    world.Destroy(&b.gameObject());
  };
  Frames(1);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(object);
  // Two more frames, in which a pointer still kept to the destroyed button would show up.
  Frames(2);
}

// One object for each status FindClickTarget can give here. All buttons share one counter, so the
// final count of 1 also shows that no other button was clicked.
TEST_F(UiPointer, ClickTargetsForTheConsole) {
  GameObject& canvas = MakeCanvas().gameObject();
  int clicks = 0;
  MakeButton(canvas, "Play_Btn", {100, 200}, {300, 100}, &clicks);
  MakeButton(canvas, "hiddenBtn", {100, 400}, {100, 100}, &clicks).gameObject().SetActive(false);
  MakeButton(canvas, "greyBtn", {100, 600}, {100, 100}, &clicks).interactable = false;
  // The screen is 1080 wide, so a button starting at x = 2000 lies wholly outside it.
  MakeButton(canvas, "farBtn", {2000, 100}, {100, 100}, &clicks);
  MakeButton(canvas, "underBtn", {600, 100}, {100, 100}, &clicks);
  // Covers 550..850 x 50..350 and so the whole of underBtn at 600..700 x 100..200. It becomes an
  // obstacle through the panel added to it below.
  Place(canvas, "cover", {0, 0}, {550, 50}, {300, 300}).pivot = {0, 0};
  world.Find("cover")->AddComponent<Panel>();
  Place(canvas, "cointxt", {0.5f, 0.5f}, {0, 0}, {300, 80}).gameObject().AddComponent<Label>().text = "42";
  world.CreateObject("plain");  // not a widget at all

  struct Case {
    const char* name;
    ClickStatus status;
  };
  for (const Case c : {Case{"Play_Btn", ClickStatus::Ok}, Case{"nothing", ClickStatus::Missing},
                       Case{"hiddenBtn", ClickStatus::Hidden}, Case{"cointxt", ClickStatus::NotAButton},
                       Case{"greyBtn", ClickStatus::Disabled}, Case{"farBtn", ClickStatus::OffScreen},
                       Case{"underBtn", ClickStatus::Covered}, Case{"plain", ClickStatus::NotAButton}}) {
    SCOPED_TRACE(c.name);
    const ClickTarget t = FindClickTarget(world, screen, c.name);
    EXPECT_EQ(t.status, c.status) << t.error;
    // The error text is filled for each failing status and empty only for Ok.
    EXPECT_EQ(t.error.empty(), c.status == ClickStatus::Ok);
  }

  // Found before the first frame has laid anything out, and a tap there clicks it.
  const ClickTarget play = FindClickTarget(world, screen, "Play_Btn");
  EXPECT_EQ(play.centre, Vec2(250, 250));
  input.Script(TapTrack(play.centre));
  // One frame for the press and one for the release.
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

// ReadWidget returns an optional whose fields are optional too. No frame runs, so the values come
// from the components as they were set.
TEST_F(UiPointer, ReadoutsOfWidgets) {
  GameObject& canvas = MakeCanvas().gameObject();
  GameObject& label = world.CreateObject("cointxt", &canvas);
  label.AddComponent<Label>().text = "0042";
  GameObject& filler = world.CreateObject("Filler", &canvas);
  filler.AddComponent<Image>().fillAmount = 0.99f;
  GameObject& bar = world.CreateObject("timerforkey", &canvas);
  Slider& slider = bar.AddComponent<Slider>();
  slider.SetMaxValue(100);
  slider.SetValue(130);  // held at the maximum
  GameObject& button = world.CreateObject("pause", &canvas);
  button.AddComponent<Button>().interactable = false;

  const auto text = ReadWidget(label);
  // An assertion that ends the test, because the next line dereferences both optionals.
  ASSERT_TRUE(text && text->text);
  EXPECT_EQ(*text->text, "0042");
  // These ask whether the fields are present, not what they hold: a label has no fill, value or
  // interactable state at all.
  EXPECT_FALSE(text->fill || text->value || text->interactable);
  const auto fill = ReadWidget(filler);
  ASSERT_TRUE(fill && fill->fill);
  EXPECT_FLOAT_EQ(*fill->fill, 0.99f);
  const auto value = ReadWidget(bar);
  ASSERT_TRUE(value && value->value && value->max);
  EXPECT_FLOAT_EQ(*value->value, 100.0f);
  EXPECT_FLOAT_EQ(*value->max, 100.0f);
  const auto pause = ReadWidget(button);
  ASSERT_TRUE(pause && pause->interactable);
  // The star matters: the field is present, as asserted above, and its value is false.
  EXPECT_FALSE(*pause->interactable);
  // An object without any interface component gives an empty result, not one with empty fields.
  EXPECT_FALSE(ReadWidget(world.CreateObject("runner")));
}

}  // namespace
}  // namespace lr::test
