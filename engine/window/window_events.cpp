/*
 * Turns SDL events into the game's own input and app notices. Handle is the entry: mouse and
 * finger events become pointer actions in drawable pixels with y up, while keys, pad buttons and
 * stick pushes become named key presses. Window and app events go to the world as focus, pause and
 * quit. SetSize must follow each size change, because the pointer conversions use the sizes it
 * stores. Fullscreen, exact resizing and opening gamepads are left to callbacks, which may be
 * unset.
 */
#include "engine/window/window_events.h"

#include <algorithm>
#include <cmath>

namespace lr {

// Null for a button without a name here; Handle then pushes no key.
const char* PadButtonName(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "Pad A";
    case SDL_CONTROLLER_BUTTON_B: return "Pad B";
    case SDL_CONTROLLER_BUTTON_X: return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y: return "Pad Y";
    case SDL_CONTROLLER_BUTTON_BACK: return "Pad Back";
    case SDL_CONTROLLER_BUTTON_START: return "Pad Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Pad L3";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Pad R3";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Pad Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Pad Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Pad Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Pad Right";
    default: return nullptr;
  }
}

// The same names as the d-pad's buttons, so a key handler serves both and cannot tell them apart.
const char* PadDirectionName(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::Up: return "Pad Up";
    case SwipeDirection::Down: return "Pad Down";
    case SwipeDirection::Left: return "Pad Left";
    case SwipeDirection::Right: return "Pad Right";
  }
  return "";
}

// Turns stick positions into single swipes: one push past kFire gives one direction, and nothing
// more comes until the stick has returned to the centre.
std::optional<SwipeDirection> StickSwipes::Move(SDL_GameControllerAxis axis, Sint16 value) {
  // Sint16 reaches -32768, which would come out just below -1.
  const float v = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
  // Each event carries one axis, so the other keeps its last value. Axes other than the left
  // stick's leave the state untouched.
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) x_ = v;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY) y_ = v;
  else return std::nullopt;
  // Both axes must be inside the dead zone to arm again, so rolling the stick from right to up
  // without centring gives no second swipe. The event that arms it never fires.
  if (!armed_) {
    if (std::fabs(x_) < kDeadZone && std::fabs(y_) < kDeadZone) armed_ = true;
    return std::nullopt;
  }
  if (std::max(std::fabs(x_), std::fabs(y_)) < kFire) return std::nullopt;
  armed_ = false;
  // The longer axis wins and a tie goes sideways: x 0.9 with y -0.8 is Right.
  if (std::fabs(x_) >= std::fabs(y_)) return x_ > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
  return y_ > 0.0f ? SwipeDirection::Down : SwipeDirection::Up;  // the stick's y grows downwards
}

EventRouter::EventRouter(World& world, Input& input, Screen& screen) : world_(world), input_(input), screen_(screen) {
  // Until SetSize is called, window points and pixels are taken as the same size.
  windowWidth_ = std::max(screen.width, 1);
  windowHeight_ = std::max(screen.height, 1);
}

void EventRouter::SetSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // ToPixels divides by the window size, so it stays at least 1; the drawable may be 0.
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  screen_.width = std::max(pixelWidth, 0);
  screen_.height = std::max(pixelHeight, 0);
}

// Scales points to pixels and flips y to count from the bottom: in a 540x960 window with a
// 1080x1920 drawable, (100, 200) becomes (200, 1520).
Vec2 EventRouter::ToPixels(float windowX, float windowY) const {
  const float sx = static_cast<float>(screen_.width) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(screen_.height) / static_cast<float>(windowHeight_);
  return {windowX * sx, static_cast<float>(screen_.height) - windowY * sy};
}

// SDL gives touches as shares of the window, so only the drawable size is needed; y is flipped
// here too.
Vec2 EventRouter::TouchToPixels(float normalisedX, float normalisedY) const {
  return {normalisedX * static_cast<float>(screen_.width), (1.0f - normalisedY) * static_cast<float>(screen_.height)};
}

void EventRouter::Pause(bool paused) {
  if (paused == paused_) return;  // minimise then hide, or restore then show: one notice each way
  paused_ = paused;
  world_.SendAppPause(paused);
}

void EventRouter::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: world_.SendAppFocus(true); return;
    case SDL_WINDOWEVENT_FOCUS_LOST: world_.SendAppFocus(false); return;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: Pause(true); return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: Pause(false); return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The callback can ask for window and drawable sizes separately. The event has just the
      // window's, so without a callback one point counts as one pixel.
      if (onResize) onResize();
      else SetSize(event.data1, event.data2, event.data1, event.data2);
      return;
    default: return;
  }
}

void EventRouter::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      // The world hears of quitting once, however many quit events arrive.
      if (!quit_) world_.SendAppQuit();
      quit_ = true;
      return;
    case SDL_APP_WILLENTERBACKGROUND: Pause(true); return;
    case SDL_APP_DIDENTERFOREGROUND: Pause(false); return;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return;

    // Mouse: the left button drags the pointer. Touches also arrive as mouse events; the
    // finger events below serve them, so those copies are left out.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      // Motion and release count only after a left press seen here, so hovering sends nothing.
      mouseHeld_ = true;
      input_.Push({PointerAction::Down, ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
      input_.Push({PointerAction::Move, ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseHeld_) return;
      mouseHeld_ = false;
      input_.Push({PointerAction::Up, ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      return;

    // Touch: the first finger down is the pointer until it lifts; other fingers are ignored.
    case SDL_FINGERDOWN:
      if (finger_) return;
      finger_ = event.tfinger.fingerId;
      input_.Push({PointerAction::Down, TouchToPixels(event.tfinger.x, event.tfinger.y)});
      return;
    case SDL_FINGERMOTION:
      // An empty finger_ equals no id, so motion without an accepted press is dropped as well.
      if (finger_ != event.tfinger.fingerId) return;
      input_.Push({PointerAction::Move, TouchToPixels(event.tfinger.x, event.tfinger.y)});
      return;
    case SDL_FINGERUP:
      if (finger_ != event.tfinger.fingerId) return;
      // Frees the pointer for the next finger that lands; one already resting on the screen does
      // not take over.
      finger_.reset();
      input_.Push({PointerAction::Up, TouchToPixels(event.tfinger.x, event.tfinger.y)});
      return;

    case SDL_KEYDOWN:
      if (event.key.repeat) return;  // a held key presses once
      // F11 is kept from the game's keys, even when no callback is set.
      if (event.key.keysym.sym == SDLK_F11) {
        if (onToggleFullscreen) onToggleFullscreen();
        return;
      }
      if (event.key.keysym.sym != SDLK_UNKNOWN) input_.PushKey(SDL_GetKeyName(event.key.keysym.sym));
      return;

    case SDL_CONTROLLERDEVICEADDED:
      // SDL's `which` is a device index here but a joystick instance id on removal, so the two
      // callbacks take different numbers.
      if (onGamepadAdded) onGamepadAdded(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (onGamepadRemoved) onGamepadRemoved(event.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const char* name = PadButtonName(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
        input_.PushKey(name);
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto push = stick_.Move(static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value))
        input_.PushKey(PadDirectionName(*push));
      return;
    default: return;
  }
}

}  // namespace lr
