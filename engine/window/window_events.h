#pragma once
// What the window's events mean to the game, with no window needed: the app lifecycle for
// the components' hooks, mouse and touch as the primary pointer, keys and gamepad as the
// same swipe and tap tracks the console and the bot use, and resizes as the screen's size.
//
// Pointer positions become screen pixels with the origin bottom left and y up; a mouse drag
// or a finger's slide is a swipe. Keys and gamepad buttons reach the game by name
// (platform/controls.h): the interface moves a menu's focus with them, or the player's
// bindings make them moves; F11 toggles full screen here. The left stick pushes the d-pad's
// names, once a push: it must come back to rest before it pushes again.

#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/input.h"
#include "platform/world.h"

namespace lr {

// ---- Keys and buttons ---------------------------------------------------------------------------

const char* PadButtonName(SDL_GameControllerButton button);  // "Pad A", "Pad Up", ...; null for none
const char* PadDirectionName(SwipeDirection direction);      // the d-pad's names

// The left stick as swipes: past `fire` along one axis it swipes that way, then waits until
// the stick is back inside the dead zone.
class StickSwipes {
 public:
  static constexpr float kFire = 0.6f;
  static constexpr float kDeadZone = 0.25f;
  std::optional<SwipeDirection> Move(SDL_GameControllerAxis axis, Sint16 value);  // a swipe, when this move makes one

 private:
  float x_ = 0.0f, y_ = 0.0f;  // -1..1, y down as SDL reports it
  bool armed_ = true;
};

// ---- Events -----------------------------------------------------------------------------------

class EventRouter {
 public:
  EventRouter(World& world, Input& input, Screen& screen);

  // ---- Set by the window ----------------------------------------------------------------
  void SetSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);  // points and pixels; sets the Screen
  std::function<void()> onToggleFullscreen;  // F11
  std::function<void()> onResize;            // the window changed size: read it and call SetSize
  std::function<void(int deviceIndex)> onGamepadAdded;
  std::function<void(SDL_JoystickID id)> onGamepadRemoved;

  // ---- Events ---------------------------------------------------------------------------------
  void Handle(const SDL_Event& event);       // one event
  bool quitRequested() const { return quit_; }

  Vec2 ToPixels(float windowX, float windowY) const;         // window points (top left) to screen pixels
  Vec2 TouchToPixels(float normalisedX, float normalisedY) const;

 private:
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void Pause(bool paused);

  World& world_;
  Input& input_;
  Screen& screen_;
  int windowWidth_ = 1, windowHeight_ = 1;
  bool mouseHeld_ = false;
  std::optional<SDL_FingerID> finger_;
  StickSwipes stick_;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace lr
