// A library preloaded into the windowed game by lr_start_bench (--preload): after the first
// SDL_GL_SwapWindow returns, it writes one line to standard error, so the end of the first
// drawn frame can be timed from outside without a change to the game.
//
// With LR_FIRST_SWAP_SHOT=FILE in the environment it also writes what the X server shows
// after that swap (the whole screen, the window where it stands) as a binary PPM: the first
// frame as a player sees it, to hold one build's first frame against another's.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#ifdef LR_FIRST_SWAP_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

struct SDL_Window;

namespace {

#ifdef LR_FIRST_SWAP_X11
unsigned char Channel(unsigned long pixel, unsigned long mask) {
  return mask ? static_cast<unsigned char>((pixel & mask) >> __builtin_ctzl(mask)) : 0;
}

bool WriteScreen(const char* path) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const int screen = DefaultScreen(display);
  const int w = DisplayWidth(display, screen), h = DisplayHeight(display, screen);
  XImage* image = XGetImage(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  bool written = false;
  if (image) {
    if (std::FILE* out = std::fopen(path, "wb")) {
      std::fprintf(out, "P6\n%d %d\n255\n", w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const unsigned long pixel = XGetPixel(image, x, y);
          const unsigned char rgb[3] = {Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                                        Channel(pixel, image->blue_mask)};
          std::fwrite(rgb, 1, 3, out);
        }
      written = std::fclose(out) == 0;
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return written;
}
#endif

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static bool first = true;
  if (real) real(window);
  if (!first) return;
  first = false;
  static constexpr char kLine[] = "lanerush: first frame swapped\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
#ifdef LR_FIRST_SWAP_X11
  if (const char* shot = std::getenv("LR_FIRST_SWAP_SHOT"); shot && *shot && !WriteScreen(shot))
    std::fprintf(stderr, "lr_first_swap: cannot write the screen to %s\n", shot);
#endif
}
