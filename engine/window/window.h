#pragma once
// The game's window (SDL2): resizable, portrait by default, high-DPI aware, with an OpenGL
// ES 3.0 context the renderer draws with, straight into the window's own framebuffer (its
// depth buffer and, where the driver offers them, its samples for smooth edges). Each frame the app pumps the window's events
// (lifecycle, pointer, keys, gamepad: see window_events.h) before the frame and swaps after it.
//
//   auto window = Window::Create({}, &error);            // the context is current from here
//   window->Attach(world, input, screen);                // events reach the game; the screen takes the drawable size
//   while (window->PumpEvents()) { world.RunFrame(dt); window->SwapBuffers(); }

#include <functional>
#include <memory>
#include <string>

#include "platform/input.h"
#include "platform/world.h"

namespace lr {

struct WindowOptions {
  std::string title = "Lane Rush";
  int width = 540;             // window size in points (not pixels on a high-DPI screen)
  int height = 960;
  bool fullscreen = false;     // full screen on the desktop's mode
  bool vsync = true;
  int samples = 1;             // a pixel's samples in the window's framebuffer; 1: none
};

// Whether a window can be opened here (a display server, a video driver); *reason when not.
// When it can, SDL's video stays started for the window that follows. Called before the
// game starts any thread (it sets the environment for a moment).
bool DisplayAvailable(std::string* reason);

class EventRouter;

class Window {
 public:
  // ---- Life ---------------------------------------------------------------------------------
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);  // null and *error on failure
  ~Window();                                                 // closes the context, the window and SDL
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // ---- The game -----------------------------------------------------------------------------
  void Attach(World& world, Input& input, Screen& screen);   // routes events there; sets the screen size now
  void SetFramesPerSecond(float fps);                         // the game's frame rate, for the double tap

  // ---- Each frame ---------------------------------------------------------------------------
  bool PumpEvents();                                         // handles waiting events; false once the app should quit
  void SwapBuffers();                                        // shows the frame drawn

  // ---- State --------------------------------------------------------------------------------
  void ToggleFullscreen();
  bool fullscreen() const;
  bool vsync() const;                                        // the context took a swap interval (it may not wait)
  float refreshRate() const;                                 // the display's, in Hz; 0 when unknown
  int pixelWidth() const;                                    // the drawable size, in pixels
  int pixelHeight() const;
  bool MakeCurrent();                                        // the window's GL context, on this thread
  void ReleaseCurrent();                                     // no context current on this thread (another may take it)

  struct Impl;

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lr
