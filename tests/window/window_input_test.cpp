// The window's events as the game hears them, fed by hand: no window, no display.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/window.h"
#include "engine/window/window_events.h"
#include "platform/services.h"
#include "platform/world.h"
#include "tests/render/render_fixture.h"

namespace lr {
namespace {

// Kept outside the watcher, so the test can read the calls without looking the component up in the
// world.
struct Heard {
  std::vector<std::string> lines;
};

// Writes down each lifecycle call as a word, in the order they arrive, so that one comparison
// checks order, number and argument together.
class LifecycleWatcher final : public Component {
 public:
  explicit LifecycleWatcher(Heard& heard) : heard_(heard) {}
  void OnAppFocus(bool focused) override { heard_.lines.push_back(focused ? "focus" : "blur"); }
  void OnAppPause(bool paused) override { heard_.lines.push_back(paused ? "pause" : "resume"); }
  void OnAppQuit() override { heard_.lines.push_back("quit"); }

 private:
  Heard& heard_;
};

// The event starts zeroed, here and in the helpers below, so fields a test doesn't set have known
// values.
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// For a size change data1 and data2 are the new width and height; the other window events used
// here leave them at 0.
SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

// SDL_Event is a union, so motion and button events must fill different members. Positions are in
// window points, with y growing downwards from the top.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    // SDL_TOUCH_MOUSEID here marks a mouse event that SDL made out of a touch.
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// Finger positions are shares of the window from 0 to 1, not points, and y grows downwards. The id
// tells one finger from another between down, motion and up.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The value runs from -32768 to 32767 with 0 at rest.
SDL_Event Stick(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event Button(SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

class WindowInputTest : public ::testing::Test {
 protected:
  // The world is given services before its pointers are filled in; they must be set before the
  // watcher is created and anything in the world runs.
  WindowInputTest() : world(services), router(world, input, screen) {
    test::ForgetDisplay();
    services.screen = &screen;
    services.input = &input;
    router.SetSize(540, 960, 1080, 1920);  // a high-DPI window: two pixels a point
    world.CreateObject("watcher").AddComponent<LifecycleWatcher>(heard);
  }

  // The pointer states of the next frames, as the game reads them.
  static std::vector<PointerState> Play(Input& from, int frames) {
    std::vector<PointerState> states;
    for (int i = 0; i < frames; ++i) {
      // Moves what the router has queued into the frame, so it must come before the state is read.
      // Each call uses up one frame.
      from.BeginFrame();
      states.push_back(from.pointer());
    }
    return states;
  }

  // Declared first and so destroyed last: the watcher in the world holds a reference to it. The
  // world and the router also refer to members above them, so the order of these fields matters.
  Heard heard;
  Screen screen;
  Input input;
  Services services;
  World world;
  EventRouter router;
};

// The window hands keys and buttons on by name; what they do is the interface's (ui tests).
std::vector<std::string> KeysOf(Input& input) {
  // Starts a new frame, so each call returns only the keys handled since the previous one, and a
  // second call in a row returns none.
  input.BeginFrame();
  return input.keys();
}

TEST_F(WindowInputTest, KeysAndButtonsReachTheGameByName) {
  router.Handle(Key(SDLK_LEFT));
  router.Handle(Key(SDLK_w));
  router.Handle(Key(SDLK_w, /*repeat=*/true));  // a held key presses once
  router.Handle(Key(SDLK_RETURN));
  router.Handle(Key(SDLK_ESCAPE));
  router.Handle(Key(SDLK_SPACE));
  router.Handle(Button(SDL_CONTROLLER_BUTTON_A));
  router.Handle(Button(SDL_CONTROLLER_BUTTON_START));
  router.Handle(Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  // Keyboard and pad go into one list in the order handled. W appears once although two events
  // came for it.
  EXPECT_EQ(KeysOf(input), (std::vector<std::string>{"Left", "W", "Return", "Escape", "Space", "Pad A", "Pad Start",
                                                     "Pad Down"}));
  EXPECT_TRUE(KeysOf(input).empty()) << "a frame's keys are that frame's only";
  EXPECT_FALSE(input.scripted()) << "no pointer track is made here";
}

TEST_F(WindowInputTest, F11TogglesFullScreenAndIsNotAGameKey) {
  int toggles = 0;
  router.onToggleFullscreen = [&] { ++toggles; };
  router.Handle(Key(SDLK_F11));
  EXPECT_EQ(toggles, 1);
  // The key is used up by the toggle and must not reach the game as well.
  EXPECT_TRUE(KeysOf(input).empty());
}

TEST_F(WindowInputTest, TheStickPushesTheDpadOncePerPush) {
  // The line lies somewhere between 12000, which gives nothing, and 30000, which fires.
  router.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 12000));  // inside the fire line: nothing yet
  EXPECT_TRUE(KeysOf(input).empty());
  router.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000));  // right
  router.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767));  // still pushed: no second push
  router.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000));  // nor sideways into up while not back at rest
  EXPECT_EQ(KeysOf(input), std::vector<std::string>{"Pad Right"});
  // One axis at rest is not enough, as y is still at -30000 here. Only after the next event are
  // both near the middle and the stick ready to fire again.
  router.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 1000));
  router.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, -2000));  // back at rest: armed again
  // The lowest value a Sint16 holds. It has no positive counterpart in that type, which matters to
  // code that takes its size.
  router.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // up (the stick's y grows downwards)
  EXPECT_EQ(KeysOf(input), std::vector<std::string>{"Pad Up"});
}

TEST_F(WindowInputTest, MouseDragsThePointerInPixelsFromTheBottomLeft) {
  router.Handle(Mouse(SDL_MOUSEMOTION, 10, 10));  // not held: no pointer move
  // Two pixels a point turn (270, 480) into 540 across and 960 down; counted from the bottom, 1920
  // - 960 gives 960 again.
  router.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
  std::vector<PointerState> s = Play(input, 1);
  EXPECT_TRUE(s[0].pressed);
  EXPECT_EQ(s[0].position, Vec2(540.0f, 960.0f));
  router.Handle(Mouse(SDL_MOUSEMOTION, 0, 0));
  s = Play(input, 1);
  EXPECT_TRUE(s[0].held);
  EXPECT_EQ(s[0].position, Vec2(0.0f, 1920.0f)) << "the window's top left is the screen's top left";
  router.Handle(Mouse(SDL_MOUSEMOTION, 400, 900, SDL_TOUCH_MOUSEID));  // a touch's mouse copy: ignored
  // The bottom right corner in points, (540, 960), is (1080, 0) in pixels: the full width, and no
  // height above the bottom.
  router.Handle(Mouse(SDL_MOUSEBUTTONUP, 540, 960));
  s = Play(input, 1);
  EXPECT_TRUE(s[0].released);
  EXPECT_EQ(s[0].position, Vec2(1080.0f, 0.0f));
}

TEST_F(WindowInputTest, TheFirstFingerIsThePointer) {
  // x is 0.25 * 1080 = 270. y is measured from the top, so (1 - 0.75) * 1920 = 480.
  router.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  router.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));  // a second finger: ignored
  std::vector<PointerState> s = Play(input, 1);
  EXPECT_TRUE(s[0].pressed);
  EXPECT_EQ(s[0].position, Vec2(270.0f, 480.0f));
  router.Handle(Finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f));
  // Lifting the second finger must not release the pointer, which still belongs to finger 7; the
  // state read below is still held.
  router.Handle(Finger(SDL_FINGERUP, 8, 0.5f, 0.5f));
  router.Handle(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
  s = Play(input, 1);
  EXPECT_TRUE(s[0].held);
  EXPECT_EQ(s[0].position, Vec2(270.0f, 960.0f)) << "a slide up the screen";
  router.Handle(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
  EXPECT_TRUE(Play(input, 1)[0].released);
}

TEST_F(WindowInputTest, LifecycleReachesTheComponents) {
  router.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  router.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  router.Handle(WindowEvent(SDL_WINDOWEVENT_HIDDEN));  // hidden as it minimises: still one pause
  router.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  // Restored and shown together give one resume, just as minimized and hidden give one pause.
  router.Handle(WindowEvent(SDL_WINDOWEVENT_SHOWN));
  router.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  SDL_Event background{};
  // Going to the background pauses without a change of focus, so the list gets a second "pause"
  // with no "blur" before it.
  background.type = SDL_APP_WILLENTERBACKGROUND;
  router.Handle(background);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(router.quitRequested());
  router.Handle(quit);
  // A repeated quit event must not tell the components twice: "quit" is expected once, at the end.
  router.Handle(quit);
  EXPECT_TRUE(router.quitRequested());
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause", "quit"}));
}

TEST_F(WindowInputTest, ResizingSetsTheScreenSize) {
  // With no onResize set, the event's own numbers become the screen size in pixels.
  router.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280));
  EXPECT_EQ(screen.width, 720);
  EXPECT_EQ(screen.height, 1280);
  bool asked = false;
  // Once set, the handler decides: the event says 400 x 800, but the screen ends up at the 800 x
  // 1600 pixels given to SetSize.
  router.onResize = [&] {
    asked = true;
    router.SetSize(400, 800, 800, 1600);  // the window reads its points and pixels
  };
  router.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 800));
  EXPECT_TRUE(asked);
  EXPECT_EQ(screen.width, 800);
  EXPECT_EQ(screen.height, 1600);
  // The new ratio of two applies at once: x is 400, and y is 1600 - 800 = 800 from the bottom.
  EXPECT_EQ(router.ToPixels(200.0f, 400.0f), Vec2(400.0f, 800.0f));
}

TEST(WindowTest, NoDisplayIsReportedWithAReason) {
  test::ForgetDisplay();
  // SDL takes its video driver from this variable, so one set by the test run could change the
  // answer. It is removed for the whole process and not put back, so later tests in the same
  // program run without it too.
  unsetenv("SDL_VIDEODRIVER");
  std::string reason;
  EXPECT_FALSE(DisplayAvailable(&reason));
  EXPECT_NE(reason.find("display"), std::string::npos) << reason;
}

}  // namespace
}  // namespace lr
