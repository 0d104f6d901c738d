// A library preloaded into the windowed game by lr_start_bench (--preload): after the first
// SDL_GL_SwapWindow returns, it writes one line to standard error, so the end of the first
// drawn frame can be timed from outside without a change to the game.

#include <dlfcn.h>
#include <unistd.h>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static bool first = true;
  if (real) real(window);
  if (!first) return;
  first = false;
  static constexpr char kLine[] = "lanerush: first frame swapped\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
}
