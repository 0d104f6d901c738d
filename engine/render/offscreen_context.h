#pragma once
// An OpenGL ES 3 context with no window (EGL: Mesa's surfaceless platform, else a small
// pbuffer on the default display), for `--headless --render`, tests and benchmarks. The
// renderer draws into its own framebuffer, so the context needs no surface of its size.
// Several may live at once; each is current on the thread that made or last chose it.

#include <memory>
#include <string>

namespace lr {

class OffscreenContext {
 public:
  static std::unique_ptr<OffscreenContext> Create(std::string* error);  // made current; null and *error on failure
  ~OffscreenContext();                                                   // releases the context
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  bool MakeCurrent();                     // on this thread
  const std::string& renderer() const;    // GL_RENDERER, e.g. "llvmpipe (...)"
  const std::string& version() const;     // GL_VERSION

  struct Impl;

 private:
  explicit OffscreenContext(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lr
