#include "engine/window/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "engine/window/window_events.h"

namespace lr {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<EventRouter> router;
  float fps = 60.0f;
  Input* input = nullptr;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> gamepads;

  ~Impl() {
    for (auto& [id, pad] : gamepads) SDL_GameControllerClose(pad);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void UpdateSize() {
    if (!router) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    router->SetSize(w, h, pw, ph);
  }

  void OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (!gamepads.emplace(id, pad).second) SDL_GameControllerClose(pad);  // already open
    }
  }

  void CloseGamepad(SDL_JoystickID id) {
    if (auto it = gamepads.find(id); it != gamepads.end()) {
      SDL_GameControllerClose(it->second);
      gamepads.erase(it);
    }
  }
};

namespace {

// On X11 through EGL first: through GLX, SDL starts the driver for GLX (a second software GL
// screen and its threads) and makes and drops a context of its own to read the extensions
// before the game's. SDL picks its GL functions when its video starts, so the hint must come
// before that. SDL_VIDEO_X11_FORCE_EGL in the environment still decides where it is set.
void PreferEgl() { SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT); }

// SDL's video started, without the locale's compose table on X11: the game takes no typed
// text, and Xlib reads and parses that table (thousands of lines) when SDL opens the input
// method, most of starting the video. Only the video's start sees the setting: the processes
// the game opens (the browser) keep the player's own. Sets the environment: call it before
// any other thread runs.
bool StartVideoWithoutCompose() {
#if defined(__linux__) && !defined(__ANDROID__)
  const bool set = std::getenv("XCOMPOSEFILE") == nullptr && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (set) unsetenv("XCOMPOSEFILE");
  return started;
#else
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
#endif
}

// SDL's video started again, through GLX: where EGL opens no window.
bool RestartVideoWithGlx() {
  while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "0", SDL_HINT_OVERRIDE);
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

bool DisplayAvailable(std::string* reason) {
  std::string ignored;
  if (!reason) reason = &ignored;
#if defined(__linux__) && !defined(__ANDROID__)
  // Without a display server SDL may still find a console video driver; the game wants a desktop.
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    *reason = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
#endif
  PreferEgl();
  if (!StartVideoWithoutCompose()) {
    *reason = std::string("no display: ") + SDL_GetError();
    return false;
  }
  if (SDL_GetNumVideoDisplays() < 1) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *reason = "no display: the video driver reports no screens";
    return false;
  }
  return true;  // video stays up: starting it again for the window costs as much as the check

}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  PreferEgl();  // where the display check has not started the video already
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    *error = std::string("cannot start SDL: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const bool eglFirst = SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE);
  const auto open = [&](int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the renderer draws straight into the window
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(options.width, 1), std::max(options.height, 1), flags);
    if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context) return true;
    if (impl->window) SDL_DestroyWindow(impl->window);
    impl->window = nullptr;
    return false;
  };
  // With samples first; where the driver has no such framebuffer, the window opens without.
  const auto openEither = [&] { return open(std::max(options.samples, 1)) || (options.samples > 1 && open(1)); };
  if (!openEither() && eglFirst) {  // where EGL opens no window, GLX is asked the same
    SDL_GL_UnloadLibrary();
    if (RestartVideoWithGlx()) openEither();
  }
  if (!impl->context) {
    *error = std::string("cannot open a window with an OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  if (SDL_GL_MakeCurrent(impl->window, impl->context) != 0) {
    *error = std::string("cannot use the OpenGL ES context: ") + SDL_GetError();
    return nullptr;
  }
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive when there is one
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

void Window::Attach(World& world, Input& input, Screen& screen) {
  impl_->router = std::make_unique<EventRouter>(world, input, screen);
  EventRouter& router = *impl_->router;
  Impl& impl = *impl_;
  impl.input = &input;
  input.framesPerSecond = impl.fps;
  router.onToggleFullscreen = [this] { ToggleFullscreen(); };
  router.onResize = [&impl] { impl.UpdateSize(); };
  router.onGamepadAdded = [&impl](int index) { impl.OpenGamepad(index); };
  router.onGamepadRemoved = [&impl](SDL_JoystickID id) { impl.CloseGamepad(id); };
  impl.UpdateSize();
  float dpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(impl.window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) screen.dpi = dpi;
}


void Window::SetFramesPerSecond(float fps) {
  impl_->fps = fps;
  if (impl_->router) impl_->input->framesPerSecond = fps;
}

bool Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (impl_->router) {
      impl_->router->Handle(event);
    } else if (event.type == SDL_QUIT) {
      return false;
    }
  }
  return !(impl_->router && impl_->router->quitRequested());
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

void Window::ToggleFullscreen() {
  SDL_SetWindowFullscreen(impl_->window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  impl_->UpdateSize();
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool Window::vsync() const { return SDL_GL_GetSwapInterval() != 0; }

float Window::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0f;
  return static_cast<float>(mode.refresh_rate);
}

int Window::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

bool Window::MakeCurrent() { return SDL_GL_MakeCurrent(impl_->window, impl_->context) == 0; }

void Window::ReleaseCurrent() {
  SDL_GL_MakeCurrent(impl_->window, nullptr);
  SDL_TLSCleanup();  // SDL's own data for this thread, which a worker thread ending here would leave behind
}

}  // namespace lr
